// The geolocation stand-in's table: which country an address belongs to, by the longest matching
// address prefix, with a default country for loopback callers (a game on the same machine).
//
// The table is a JSON file: {"default": {country}, "prefixes": [{"prefix": "81.2.", country...}]}
// where a country is {"countryCode": "GB", "countryName": "United Kingdom", "region": "England"}.
#pragma once

#include <string>
#include <vector>

namespace server {

struct GeoCountry {
    std::string countryCode;
    std::string countryName;
    std::string region;
};

class GeoTable {
public:
    // An empty table: loopback and everything else answer no country.
    GeoTable() = default;
    // Reads the file; throws std::runtime_error naming the file and what is wrong with it.
    static GeoTable Load(const std::string& path);
    // Parses the table's text; throws std::runtime_error when it is not the expected shape.
    static GeoTable Parse(const std::string& text);

    // The country of `address`: the default for loopback, the longest prefix match otherwise, and an
    // empty record when nothing matches.
    GeoCountry Lookup(const std::string& address) const;
    // The answer of the /json/ endpoint for `address`, as JSON text.
    std::string AnswerFor(const std::string& address) const;

private:
    struct Entry {
        std::string prefix;
        GeoCountry country;
    };
    GeoCountry m_Default;
    std::vector<Entry> m_Entries;
};

}  // namespace server
