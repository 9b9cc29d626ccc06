/*
 * Turns a geolocation answer into a stored country record, and that record into a world region.
 * The constructor parses the embedded table into an ordered list of regions. RequestInfo starts a
 * routine on the host that sends the HTTP request, waits for the answer and stores the parsed
 * record. GetRegion works from the two together: it is computed anew on each call, so it follows
 * the last record read. The routines use members of this object, so the destructor stops them.
 */
#include "online/UserLocationIP.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "online/OnlineConfig.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "player/IJsonService.h"

namespace Orlix {
namespace {

// Region name -> country code -> country name. Written with single quotes, as the table has always
// been kept; the names hold no apostrophe. Order matters: the first region that lists a code wins.
constexpr const char* COUNTRY_REGION_DB = R"({
'gdpr': {'ch': 'switzerland', 'ee': 'estonia', 'cz': 'czech republic', 'at': 'austria', 'ie': 'ireland',
  'gr': 'greece', 'nl': 'netherlands', 'pt': 'portugal', 'lv': 'latvia', 'lt': 'lithuania',
  'lu': 'luxembourg', 'es': 'spain', 'it': 'italy', 'ro': 'romania', 'pl': 'poland', 'be': 'belgium',
  'fr': 'france', 'bg': 'bulgaria', 'dk': 'denmark', 'hr': 'croatia', 'de': 'germany', 'hu': 'hungary',
  'fi': 'finland', 'cy': 'cyprus', 'sk': 'slovakia', 'mt': 'malta', 'si': 'slovenia', 'se': 'sweden',
  'gb': 'united kingdom'},
'europe': {'va': 'vatican city', 'ch': 'switzerland', 'ad': 'andorra', 'ee': 'estonia', 'is': 'iceland',
  'am': 'armenia', 'al': 'albania', 'cz': 'czech republic', 'ge': 'georgia', 'at': 'austria',
  'ie': 'ireland', 'gi': 'gibraltar', 'gr': 'greece', 'nl': 'netherlands', 'pt': 'portugal',
  'no': 'norway', 'lv': 'latvia', 'lt': 'lithuania', 'lu': 'luxembourg', 'es': 'spain', 'it': 'italy',
  'ro': 'romania', 'pl': 'poland', 'be': 'belgium', 'fr': 'france', 'bg': 'bulgaria', 'dk': 'denmark',
  'hr': 'croatia', 'de': 'germany', 'hu': 'hungary', 'ba': 'bosnia and herzegovina', 'fi': 'finland',
  'by': 'belarus', 'fo': 'faroe islands', 'mc': 'monaco', 'cy': 'cyprus', 'mk': 'macedonia',
  'sk': 'slovakia', 'mt': 'malta', 'si': 'slovenia', 'sm': 'san marino', 'se': 'sweden',
  'gb': 'united kingdom'},
'oceania': {'ck': 'cook islands', 'pw': 'palau', 'tv': 'tuvalu', 'na': 'nauru', 'ki': 'kiribati',
  'mh': 'marshall islands', 'nu': 'niue', 'to': 'tonga', 'nz': 'new zealand', 'au': 'australia',
  'vu': 'vanuatu', 'sb': 'solomon islands', 'ws': 'samoa', 'fj': 'fiji', 'fm': 'micronesia'},
'africa': {'gw': 'guinea-bissau', 'zm': 'zambia', 'ci': 'ivory coast', 'eh': 'western sahara',
  'gq': 'equatorial guinea', 'eg': 'egypt', 'cg': 'congo', 'cf': 'central african republic', 'ao': 'angola',
  'ga': 'gabon', 'et': 'ethiopia', 'gn': 'guinea', 'gm': 'gambia', 'zw': 'zimbabwe', 'cv': 'cape verde',
  'gh': 'ghana', 'rw': 'rwanda', 'tz': 'tanzania', 'cm': 'cameroon', 'na': 'namibia', 'ne': 'niger',
  'ng': 'nigeria', 'tn': 'tunisia', 'lr': 'liberia', 'ls': 'lesotho', 'tg': 'togo', 'td': 'chad',
  'er': 'eritrea', 'ly': 'libya', 'bf': 'burkina faso', 'dj': 'djibouti', 'sl': 'sierra leone',
  'bi': 'burundi', 'bj': 'benin', 'za': 'south africa', 'bw': 'botswana', 'dz': 'algeria',
  'sz': 'swaziland', 'mg': 'madagascar', 'ma': 'morocco', 'ke': 'kenya', 'ml': 'mali', 'km': 'comoros',
  'st': 'sao tome and principe', 'mu': 'mauritius', 'mw': 'malawi', 'so': 'somalia', 'sn': 'senegal',
  'mr': 'mauritania', 'sc': 'seychelles', 'ug': 'uganda', 'sd': 'sudan', 'mz': 'mozambique'},
'asia': {'mn': 'mongolia', 'cn': 'china', 'af': 'afghanistan', 'am': 'armenia', 'vn': 'vietnam',
  'ge': 'georgia', 'in': 'india', 'az': 'azerbaijan', 'id': 'indonesia', 'ru': 'russia', 'la': 'laos',
  'tw': 'taiwan', 'tr': 'turkey', 'lk': 'sri lanka', 'tm': 'turkmenistan', 'tj': 'tajikistan',
  'pg': 'papua new guinea', 'th': 'thailand', 'np': 'nepal', 'pk': 'pakistan', 'ph': 'philippines',
  'bd': 'bangladesh', 'ua': 'ukraine', 'bn': 'brunei', 'jp': 'japan', 'bt': 'bhutan', 'hk': 'hong kong',
  'kg': 'kyrgyzstan', 'uz': 'uzbekistan', 'mm': 'myanmar', 'sg': 'singapore', 'mo': 'macau',
  'kh': 'cambodia', 'kr': 'south korea', 'mv': 'maldives', 'kz': 'kazakhstan', 'my': 'malaysia'},
'north america': {'gt': 'guatemala', 'ag': 'antigua and barbuda', 'vg': 'british virgin islands',
  'ai': 'anguilla', 'vi': 'us virgin islands', 'ca': 'canada', 'gd': 'grenada', 'aw': 'aruba',
  'cr': 'costa rica', 'cu': 'cuba', 'pr': 'puerto rico', 'ni': 'nicaragua', 'tt': 'trinidad and tobago',
  'gp': 'guadeloupe', 'pa': 'panama', 'do': 'dominican republic', 'dm': 'dominica', 'bb': 'barbados',
  'ht': 'haiti', 'jm': 'jamaica', 'hn': 'honduras', 'bs': 'bahamas', 'bz': 'belize',
  'sx': 'sint maarten', 'sv': 'el salvador', 'us': 'united states', 'mq': 'martinique',
  'ms': 'montserrat', 'ky': 'cayman islands', 'mx': 'mexico'},
'south america': {'gd': 'grenada', 'py': 'paraguay', 'co': 'colombia', 've': 'venezuela', 'cl': 'chile',
  'sr': 'suriname', 'bo': 'bolivia', 'ec': 'ecuador', 'gf': 'french guiana', 'ar': 'argentina',
  'gy': 'guyana', 'br': 'brazil', 'pe': 'peru', 'uy': 'uruguay', 'fk': 'falkland islands'},
'middle east': {'om': 'oman', 'lb': 'lebanon', 'iq': 'iraq', 'ye': 'yemen', 'ir': 'iran', 'bh': 'bahrain',
  'sy': 'syria', 'qa': 'qatar', 'jo': 'jordan', 'kw': 'kuwait', 'il': 'israel',
  'ae': 'united arab emirates', 'sa': 'saudi arabia'}
})";

// The table's codes are lower case, so a code must pass through here before it is looked up. The
// lambda takes unsigned char because tolower is undefined for negative values, which a plain char
// may hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Builds m_RegionDB once; nothing changes it afterwards. The regions are appended in the order
// items() yields them, and GetRegion depends on that order.
UserLocationIP::UserLocationIP(engine::Behaviour& host, IJsonService& json)
    : m_Coroutiner(&host), m_Jsoner(json) {
    std::string text = COUNTRY_REGION_DB;
    // JSON strings need double quotes. The swap touches every apostrophe in the text, so one
    // inside a country name would end its string early and make the whole table unreadable.
    std::replace(text.begin(), text.end(), '\'', '"');
    std::string error;
    const auto table = m_Jsoner.Read(text, error);
    if (!table || !table->is_object()) {
        // With an empty table GetRegion answers "" for any country, and IsRegionGDPR is therefore
        // false; the lookup itself still works.
        platform::LogError("region table unreadable: " + error);
        return;
    }
    for (const auto& [region, countries] : table->items()) {
        std::map<std::string, std::string> codes;
        for (const auto& [code, name] : countries.items()) {
            // A name that is not a string is kept as an empty one, so its code still counts for
            // the region: GetRegion tests only the key.
            codes.emplace(code, name.is_string() ? name.get<std::string>() : std::string());
        }
        // A vector rather than a map keyed by region: sorted keys would put "europe" before
        // "gdpr", and a code listed in both, such as "ch", would then answer "europe".
        m_RegionDB.emplace_back(region, std::move(codes));
    }
}

UserLocationIP::~UserLocationIP() {
    // The host is reached through a handle and may be gone by now, in which case there is nothing
    // to stop the routines on.
    if (engine::Behaviour* host = m_Coroutiner.Get()) {
        for (engine::RoutineHandle handle : m_Lookups) {
            host->StopRoutine(handle);
        }
    }
}

// Each call starts a lookup of its own, even while another is waiting, so every caller's callback
// belongs to its own request. With overlapping lookups the record read last is the one that stays.
// Without a host the callback hears false before this method returns.
void UserLocationIP::RequestInfo(std::function<void(bool)> callback) {
    engine::Behaviour* host = m_Coroutiner.Get();
    if (host == nullptr) {
        platform::LogWarning("Error get location info: no host to run the request");
        if (callback) {
            callback(false);
        }
        return;
    }
    // The callback moves into the routine's parameter and lives in its frame across the wait. The
    // handle is kept for the destructor.
    m_Lookups.push_back(host->StartRoutine(Lookup(std::move(callback))));
}

// Sends the request, suspends until the answer is in, then stores the record and reports. The
// result is true only when the request succeeded and its body could be read as a CountryInfoIP.
engine::Routine UserLocationIP::Lookup(std::function<void(bool)> callback) {
    // Shared with the HTTP callback, which may run after this routine was stopped and its frame
    // destroyed. The callback holds its own reference and captures neither the frame nor this
    // object, so a late answer is written to live memory and dropped.
    auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
    platform::Http().Get(OnlineConfig::Get().geolocationUrl,
                         [answer](const platform::HttpResponse& response) { *answer = response; });
    // The optional is empty until the response arrives, so holding a value is the signal that ends
    // the wait; a failed request must therefore deliver a response too.
    engine::WaitUntil answered{[answer] { return answer->has_value(); }};
    co_await answered;
    const platform::HttpResponse& response = **answer;
    bool ok = false;
    if (!response.isOk) {
        platform::Log("Error get location info: " + response.error);
    } else {
        platform::Log(response.body);
        // The record is replaced as a whole and only after a successful read, so an unreadable
        // body leaves the earlier country in place and reports false.
        if (auto info = m_Jsoner.FromJson<CountryInfoIP>(response.body)) {
            m_Info = std::move(*info);
            m_IsHasInfo = true;
            ok = true;
        }
    }
    // Called last, so a callback that asks for the country or region already sees the new record.
    // An empty std::function would throw if called.
    if (callback) {
        callback(ok);
    }
}

// Returns the first region whose codes hold the stored country. "CH" becomes "ch" and is found in
// "gdpr" before "europe" is tried; "NO" is not in "gdpr" and answers "europe". The result is ""
// while no country code is stored, and for a code no region lists.
std::string UserLocationIP::GetRegion() {
    if (m_Info.countryCode.empty()) {
        return "";
    }
    const std::string code = Lower(m_Info.countryCode);
    for (const auto& [region, codes] : m_RegionDB) {
        if (codes.contains(code)) {
            return region;
        }
    }
    return "";
}

std::vector<std::string> UserLocationIP::RegionNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_RegionDB) {
        names.push_back(entry.first);
    }
    return names;
}

}  // namespace Orlix
