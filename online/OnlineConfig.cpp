/*
 * Reads the online settings from a JSON file, checks them and keeps one copy for the whole run.
 * Load only builds and validates a value; LoadDefault and Set put one into the shared holder
 * behind Current, and Get returns it, loading the default file if the holder is still empty.
 * Calling LoadDefault early lets the caller handle a bad file, whereas Get ends the process.
 */
#include "online/OnlineConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/AssetPaths.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

namespace Orlix {
namespace {

bool IsHttpAddress(const std::string& text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

// Lower case is required because the typed code is lower-cased before it is compared; a capital
// here could never match.
bool IsReservedWord(const std::string& text) {
    return text.size() == 9 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::islower(c) != 0; });
}

// An absent member is a success and leaves the default in `field`. A present one must be a valid
// string, so null or a number is an error, and `field` then stays unchanged.
bool ReadField(const nlohmann::json& root, const char* name, std::string& field,
               bool (*isValid)(const std::string&), const char* expected, const std::string& source,
               std::string& error) {
    if (!root.contains(name)) {
        return true;
    }
    const nlohmann::json& value = root.at(name);
    if (value.is_string() && isValid(value.get<std::string>())) {
        field = value.get<std::string>();
        return true;
    }
    error = source + ": " + name + ": expected " + expected;
    return false;
}

}  // namespace

std::optional<OnlineConfig> OnlineConfig::Load(const std::filesystem::path& path, std::string& error) {
    OnlineConfig config;
    const std::string source = path.string();
    const auto root = platform::LoadJsonFile(path);
    if (!root) {
        error = root.error();
        return std::nullopt;
    }
    if (!root->is_object()) {
        error = source + ": expected an object";
        return std::nullopt;
    }
    constexpr const char* kAddress = "an http: or https: address";
    // Checking stops at the first bad field, so `error` names that one only.
    if (!ReadField(*root, "gameApiServer", config.gameApiServer, IsHttpAddress, kAddress, source, error) ||
        !ReadField(*root, "geolocationUrl", config.geolocationUrl, IsHttpAddress, kAddress, source, error) ||
        !ReadField(*root, "logViewerCode", config.logViewerCode, IsReservedWord, "nine lower-case letters",
                   source, error)) {
        return std::nullopt;
    }
    while (config.gameApiServer.ends_with('/')) {
        config.gameApiServer.pop_back();
    }
    return config;
}

namespace {

// Empty until the first successful load or Set. As a function-local static it is created on first
// use, whatever the order in which other globals are initialised.
std::optional<OnlineConfig>& Current() {
    static std::optional<OnlineConfig> config;
    return config;
}

}  // namespace

bool OnlineConfig::LoadDefault(std::string& error) {
    auto loaded = Load(platform::AssetPath(kAssetPath), error);
    if (!loaded) {
        return false;
    }
    // Reached only after a successful load, so a failed one leaves an earlier configuration in
    // place.
    Current() = std::move(*loaded);
    return true;
}

const OnlineConfig& OnlineConfig::Get() {
    if (!Current()) {
        if (std::string error; !LoadDefault(error)) {
            platform::LogError("online configuration not loaded: " + error);
            // Pushes out buffered output before exit starts to run static destructors.
            std::fflush(nullptr);
            std::exit(1);
        }
    }
    return *Current();
}

// The value is stored without Load's checks or slash trimming. A reference obtained from Get
// earlier sees the new values.
void OnlineConfig::Set(OnlineConfig config) {
    Current() = std::move(config);
}

}  // namespace Orlix
