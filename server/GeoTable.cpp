/*
 * Builds a default country and a list of prefix entries from JSON, then answers addresses from
 * them. Load passes the file's text to Parse, and AnswerFor wraps the result of Lookup as JSON.
 * Lookups change nothing, so several threads may share one finished table.
 */
#include "server/GeoTable.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace server {
namespace {

// A missing field becomes an empty string. A field that is not a string makes the JSON library
// throw, which Parse translates.
GeoCountry ReadCountry(const nlohmann::json& value) {
    if (!value.is_object()) {
        throw std::runtime_error("a country must be an object");
    }
    GeoCountry country;
    country.countryCode = value.value("countryCode", "");
    country.countryName = value.value("countryName", "");
    country.region = value.value("region", "");
    return country;
}

// The last form is IPv4 loopback mapped into IPv6, as a dual-stack socket reports it.
bool IsLoopback(const std::string& address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

}  // namespace

GeoTable GeoTable::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read the geolocation table " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return Parse(text.str());
    } catch (const std::exception& error) {
        // Parse does not know the path, so it is added to the message here.
        throw std::runtime_error("geolocation table " + path + ": " + error.what());
    }
}

GeoTable GeoTable::Parse(const std::string& text) {
    GeoTable table;
    try {
        const nlohmann::json root = nlohmann::json::parse(text);
        if (!root.is_object()) {
            throw std::runtime_error("the table must be an object");
        }
        if (root.contains("default")) {
            table.m_Default = ReadCountry(root.at("default"));
        }
        if (root.contains("prefixes")) {
            for (const auto& entry : root.at("prefixes")) {
                const std::string prefix = entry.at("prefix").get<std::string>();
                if (prefix.empty()) {
                    throw std::runtime_error("an empty prefix would match every address");
                }
                // An entry holds the country's fields beside its prefix, so the same reader serves
                // it and the default.
                table.m_Entries.push_back({prefix, ReadCountry(entry)});
            }
        }
    } catch (const nlohmann::json::exception& error) {
        // Converts the library's exceptions so that callers need to handle only
        // std::runtime_error.
        throw std::runtime_error(error.what());
    }
    return table;
}

GeoCountry GeoTable::Lookup(const std::string& address) const {
    // Tested first, so a loopback address never reaches the prefixes, even if one of them would
    // match.
    if (IsLoopback(address)) {
        return m_Default;
    }
    const Entry* best = nullptr;
    for (const Entry& entry : m_Entries) {
        // Prefixes are compared as plain text: "81.2" would also match an address that starts with
        // 81.20, which the closing dot in "81.2." prevents. With both "81." and "81.2." in the
        // table the longer wins in either order; between equal prefixes the first one stays.
        if (address.starts_with(entry.prefix) &&
            (best == nullptr || entry.prefix.size() > best->prefix.size())) {
            best = &entry;
        }
    }
    return best != nullptr ? best->country : GeoCountry{};
}

std::string GeoTable::AnswerFor(const std::string& address) const {
    const GeoCountry country = Lookup(address);
    return nlohmann::json{{"ipAddress", address},
                          {"countryCode", country.countryCode},
                          {"countryName", country.countryName},
                          {"region", country.region}}
        .dump();
}

}  // namespace server
