#include "sdk/SdkSettings.h"

#include <mutex>

#include "platform/AssetPaths.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

namespace sdk {

namespace {

// Reads one member when present; false with `error` set when it has the wrong kind.
template <class T>
bool Read(const nlohmann::json& section, const char* name, T& out, const std::string& path,
          std::string& error) {
    // A missing member is no error: `out` keeps the default it already holds.
    const auto it = section.find(name);
    if (it == section.end()) {
        return true;
    }
    // The kind is checked before get, which would throw on some mismatches and silently convert
    // others, such as true to the number 1.
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        ok = it->is_string();
    } else if constexpr (std::is_integral_v<T>) {
        // 2 passes here, but 2.0 does not, as it is stored as a floating-point number.
        ok = it->is_number_integer();
    } else {
        // Numbers must be from 0 up to but not including 3600; -1 and 3600 are refused with the
        // same message as a wrong kind. Whole numbers such as 2 are accepted.
        ok = it->is_number() && it->template get<double>() >= 0.0 && it->template get<double>() < 3600.0;
    }
    if (!ok) {
        error = path + "." + name + ": wrong kind of value";
        return false;
    }
    out = it->template get<T>();
    return true;
}

// Guards g_settings, which is empty until first use and again after SetSettings(nullopt).
std::mutex g_mutex;
std::optional<SdkSettings> g_settings;

}  // namespace

std::optional<SdkSettings> SdkSettings::Load(const std::filesystem::path& path, std::string& error) {
    const auto document = platform::LoadJsonFile(path);
    if (!document) {
        error = document.error();
        return std::nullopt;
    }
    SdkSettings s;
    const std::string file = path.string() + ": ";
    // A section that is absent or not an object reads as an empty one, so all its fields keep
    // their defaults. The empty object is static because the lambda returns a reference.
    auto section = [&](const char* name) -> const nlohmann::json& {
        static const nlohmann::json empty = nlohmann::json::object();
        const auto it = document->find(name);
        return it != document->end() && it->is_object() ? *it : empty;
    };
    const auto& pa = section("productAnalytics");
    const auto& so = section("social");
    const auto& at = section("attribution");
    const auto& co = section("consent");
    const auto& re = section("review");
    const auto& ad = section("advertisingId");
    // The chain stops at the first bad field, so `error` names that one, and the partly filled
    // settings are discarded.
    const bool ok =
        Read(pa, "latencySeconds", s.productAnalytics.latencySeconds, file + "productAnalytics", error) &&
        Read(pa, "fail", s.productAnalytics.fail, file + "productAnalytics", error) &&
        Read(pa, "failStatus", s.productAnalytics.failStatus, file + "productAnalytics", error) &&
        Read(so, "latencySeconds", s.social.latencySeconds, file + "social", error) &&
        Read(so, "fail", s.social.fail, file + "social", error) &&
        Read(so, "alreadyInitialized", s.social.alreadyInitialized, file + "social", error) &&
        Read(so, "version", s.social.version, file + "social", error) &&
        Read(at, "latencySeconds", s.attribution.latencySeconds, file + "attribution", error) &&
        Read(at, "fail", s.attribution.fail, file + "attribution", error) &&
        Read(co, "latencySeconds", s.consent.latencySeconds, file + "consent", error) &&
        Read(co, "fail", s.consent.fail, file + "consent", error) &&
        Read(co, "consentDialogState", s.consent.consentDialogState, file + "consent", error) &&
        Read(re, "latencySeconds", s.review.latencySeconds, file + "review", error) &&
        Read(re, "fail", s.review.fail, file + "review", error) &&
        Read(ad, "latencySeconds", s.advertisingId.latencySeconds, file + "advertisingId", error) &&
        Read(ad, "trackingAuthorized", s.advertisingId.trackingAuthorized, file + "advertisingId", error);
    if (!ok) {
        return std::nullopt;
    }
    // Copied whole without checking its members; anything but an object leaves the empty default.
    if (const auto it = document->find("adNetwork"); it != document->end() && it->is_object()) {
        s.adNetwork = *it;
    }
    return s;
}

SdkSettings SdkSettings::WithoutLatency() const {
    SdkSettings copy = *this;
    // A new section with a latency must be added to this list, or its delay stays in the copy.
    for (float* latency : {&copy.productAnalytics.latencySeconds, &copy.social.latencySeconds,
                           &copy.attribution.latencySeconds, &copy.consent.latencySeconds,
                           &copy.review.latencySeconds, &copy.advertisingId.latencySeconds}) {
        *latency = 0.0f;
    }
    return copy;
}

const SdkSettings& Settings() {
    std::lock_guard lock(g_mutex);
    if (!g_settings) {
        std::string error;
        g_settings = SdkSettings::Load(platform::AssetPath("config/sdk.json"), error);
        if (!g_settings) {
            platform::LogError("SDK stand-in settings not loaded, every stand-in answers at once: " + error);
            // Storing the defaults means the failure is logged once and the file is not tried
            // again until SetSettings(nullopt) clears them.
            g_settings = SdkSettings{};
        }
    }
    return *g_settings;
}

void SetSettings(std::optional<SdkSettings> settings) {
    std::lock_guard lock(g_mutex);
    g_settings = std::move(settings);
}

}  // namespace sdk
