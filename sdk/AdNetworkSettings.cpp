/*
 * Turns a JSON section into checked settings. Parse chains the Reader's checks with &&, so the
 * first failure stops the rest and its message becomes the error result. The checks write straight
 * into the settings being built, which are returned only when the whole chain has passed. A member
 * that is read must be present: the struct's defaults do not fill in for it.
 */
#include "sdk/AdNetworkSettings.h"

namespace sdk {

namespace {

using json = nlohmann::json;

// Keeps references to the caller's file name and error text, so both must outlive it. Paths are
// empty or start with a dot, because Fail puts them directly behind "adNetwork".
class Reader {
public:
    Reader(const std::string& file, std::string& error) : m_File(file), m_Error(error) {}

    const json* Object(const json& parent, const std::string& path, const char* key) {
        const auto it = parent.find(key);
        if (it == parent.end() || !it->is_object()) {
            return Fail(path + "." + key, "is missing or not an object");
        }
        return &*it;
    }

    bool Number(const json& parent, const std::string& path, const char* key, float& out, float min,
                float max = 1e9f) {
        const auto it = parent.find(key);
        if (it == parent.end() || !it->is_number()) {
            Fail(path + "." + key, "is missing or not a number");
            return false;
        }
        const double value = it->get<double>();
        // The negated form also refuses NaN, which fails both comparisons. Both bounds are allowed
        // values, and the check runs on the double before it is narrowed to float.
        if (!(value >= min && value <= max)) {
            Fail(path + "." + key, "is out of range [" + Text(min) + ", " + Text(max) + "]");
            return false;
        }
        out = static_cast<float>(value);
        return true;
    }

    bool Bool(const json& parent, const std::string& path, const char* key, bool& out) {
        const auto it = parent.find(key);
        if (it == parent.end() || !it->is_boolean()) {
            Fail(path + "." + key, "is missing or not true/false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    bool String(const json& parent, const std::string& path, const char* key, std::string& out) {
        const auto it = parent.find(key);
        if (it == parent.end() || !it->is_string()) {
            Fail(path + "." + key, "is missing or not a string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    bool Seed(const json& parent, const std::string& path, std::uint32_t& out) {
        const auto it = parent.find("seed");
        // The type test comes first because get would throw on a text or an object. 4294967295
        // passes; 4294967296, -1 and 7.0 are refused, the last because it is stored as a float.
        if (it == parent.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 ||
            it->get<std::int64_t>() > 0xFFFFFFFFll) {
            Fail(path + ".seed", "is missing or not an integer in [0, 4294967295]");
            return false;
        }
        out = static_cast<std::uint32_t>(it->get<std::int64_t>());
        return true;
    }

    // Equal ends are accepted and give a fixed value; min 2 with max 1 is refused, naming the
    // range rather than one end. On failure the outputs may already be overwritten.
    bool Range(const json& parent, const std::string& path, const char* key, float& min, float& max) {
        const json* range = Object(parent, path, key);
        const std::string at = path + "." + key;
        if (range == nullptr || !Number(*range, at, "min", min, 0.0f) ||
            !Number(*range, at, "max", max, 0.0f)) {
            return false;
        }
        if (max < min) {
            Fail(at, "has max below min");
            return false;
        }
        return true;
    }

    bool Unit(const json& units, const std::string& path, const char* key, bool fullScreen,
              AdNetworkSettings::Unit& out) {
        const json* unit = Object(units, path, key);
        const std::string at = path + "." + key;
        if (unit == nullptr || !Number(*unit, at, "fillRate", out.fillRate, 0.0f, 1.0f) ||
            !Range(*unit, at, "ecpm", out.ecpmMin, out.ecpmMax)) {
            return false;
        }
        // Without fullScreen the two times are not looked up, so they keep their defaults and the
        // section need not hold them.
        return !fullScreen || (Number(*unit, at, "countdownSeconds", out.countdownSeconds, 0.0f, 3600.0f) &&
                               Number(*unit, at, "closeAfterSeconds", out.closeAfterSeconds, 0.0f, 3600.0f));
    }

    // Keeps the first message only. It returns a null pointer so that Object can fail in a single
    // return statement. Path ".units.banner" with key "fillRate" reads
    // "adNetwork.units.banner.fillRate".
    std::nullptr_t Fail(const std::string& field, const std::string& what) {
        if (m_Error.empty()) {
            m_Error = m_File + ": adNetwork" + field + " " + what;
        }
        return nullptr;
    }

private:
    static std::string Text(float value) {
        std::string text = std::to_string(value);
        // Six decimals are trimmed from the right: "0.100000" becomes "0.1" and "10.000000"
        // becomes "10.", whose point goes next. The point stops the trimming, so the zero of 10
        // survives.
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    const std::string& m_File;
    std::string& m_Error;
};

}  // namespace

AdNetworkSettings AdNetworkSettings::WithoutLatency() const {
    AdNetworkSettings copy = *this;
    copy.latencyMinSeconds = 0.0f;
    copy.latencyMaxSeconds = 0.0f;
    return copy;
}

platform::Result<AdNetworkSettings> AdNetworkSettings::Parse(const nlohmann::json& section,
                                                             const std::string& file) {
    std::string error;
    Reader reader(file, error);
    // An empty object gets the same message as a missing section.
    if (!section.is_object() || section.empty()) {
        reader.Fail("", "is missing or not an object");
        return platform::Fail(error);
    }
    AdNetworkSettings s;
    const json* units = nullptr;
    // The order matters: units is assigned inside the chain and tested for null before the three
    // Unit calls dereference it.
    const bool ok = reader.Seed(section, "", s.seed) &&
                    reader.Range(section, "", "latencySeconds", s.latencyMinSeconds, s.latencyMaxSeconds) &&
                    reader.Number(section, "", "loadTimeoutSeconds", s.loadTimeoutSeconds, 0.0f) &&
                    reader.Number(section, "", "bannerRefreshSeconds", s.bannerRefreshSeconds, 1.0f) &&
                    reader.Number(section, "", "bannerHeightDp", s.bannerHeightDp, 0.0f, 1000.0f) &&
                    reader.Number(section, "", "screenDensity", s.screenDensity, 0.1f, 10.0f) &&
                    reader.Bool(section, "", "networkReachable", s.networkReachable) &&
                    reader.String(section, "", "countryCode", s.countryCode) &&
                    (units = reader.Object(section, "", "units")) != nullptr &&
                    reader.Unit(*units, ".units", "banner", false, s.banner) &&
                    reader.Unit(*units, ".units", "interstitial", true, s.interstitial) &&
                    reader.Unit(*units, ".units", "rewarded", true, s.rewarded);
    if (!ok) {
        return platform::Fail(error);
    }
    return s;
}

}  // namespace sdk
