/*
 * Reads the online settings from JSON, checks each field and keeps one configuration for the whole
 * program. Load builds a separate object, LoadDefault puts it in the shared slot only on success,
 * and Get fills that slot on demand. Set overwrites the same slot, so a configuration set before
 * the first Get keeps the file from being read.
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

// Gives the check the plain function-pointer signature that ReadField takes, as does
// IsTimeCheckName.
bool IsAddress(const std::string& text) {
    return OnlineConfig::IsHttpAddress(text);
}

bool IsTimeCheckName(const std::string& text) {
    return OnlineConfig::ParseTimeCheckType(text).has_value();
}

// Lower case is required because the typed code is lower-cased before the comparison; a word with
// a capital could never match.
bool IsReservedWord(const std::string& text) {
    return text.size() == 9 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::islower(c) != 0; });
}

// Writes to the field only when the value is valid. An absent member succeeds and keeps the
// default, whereas an explicit null is an error.
platform::Result<void> ReadField(const nlohmann::json& root, const char* name, std::string& field,
                                 bool (*isValid)(const std::string&), const char* expected,
                                 const std::string& source) {
    if (!root.contains(name)) {
        return platform::Ok();
    }
    const nlohmann::json& value = root.at(name);
    if (value.is_string() && isValid(value.get<std::string>())) {
        field = value.get<std::string>();
        return platform::Ok();
    }
    return platform::Fail(source + ": " + name + ": expected " + expected);
}

}  // namespace

bool OnlineConfig::IsHttpAddress(std::string_view text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

std::optional<TimeCheckType> OnlineConfig::ParseTimeCheckType(std::string_view name) {
    if (name == "AllOffline") {
        return TimeCheckType::AllOffline;
    }
    if (name == "AllOnline") {
        return TimeCheckType::AllOnline;
    }
    if (name == "Mix") {
        return TimeCheckType::Mix;
    }
    return std::nullopt;
}

platform::Result<OnlineConfig> OnlineConfig::Load(const std::filesystem::path& path) {
    OnlineConfig config;
    const std::string source = path.string();
    const auto root = platform::LoadJsonFile(path);
    if (!root) {
        return platform::Fail(root.error());
    }
    if (!root->is_object()) {
        return platform::Fail(source + ": expected an object");
    }
    constexpr const char* kAddress = "an http: or https: address";
    std::string timeCheck;
    // The braced list is evaluated in order and in full before the loop starts, so with several
    // bad fields the first one listed is reported.
    for (auto read :
         {ReadField(*root, "gameApiServer", config.gameApiServer, IsAddress, kAddress, source),
          ReadField(*root, "geolocationUrl", config.geolocationUrl, IsAddress, kAddress, source),
          ReadField(*root, "timeServerUrl", config.timeServerUrl, IsAddress, kAddress, source),
          ReadField(*root, "timeCheckType", timeCheck, IsTimeCheckName, "AllOffline, AllOnline or Mix", source),
          ReadField(*root, "logViewerCode", config.logViewerCode, IsReservedWord, "nine lower-case letters",
                    source)}) {
        if (!read) {
            return platform::Fail(read.error());
        }
    }
    // An absent name leaves the text empty, which parses to nullopt; a wrong name has already
    // failed above.
    config.timeCheckType = ParseTimeCheckType(timeCheck);
    while (config.gameApiServer.ends_with('/')) {
        config.gameApiServer.pop_back();
    }
    return config;
}

namespace {

// A function-local static is built on first call, so it is ready even for use during static
// initialisation.
std::optional<OnlineConfig>& Current() {
    static std::optional<OnlineConfig> config;
    return config;
}

}  // namespace

platform::Result<void> OnlineConfig::LoadDefault() {
    auto loaded = Load(platform::AssetPath(kAssetPath));
    if (!loaded) {
        return platform::Fail(loaded.error());
    }
    Current() = std::move(*loaded);
    return platform::Ok();
}

// The reference points into the shared slot, so a later Set or LoadDefault changes what its holder
// sees.
const OnlineConfig& OnlineConfig::Get() {
    if (!Current()) {
        if (const auto loaded = LoadDefault(); !loaded) {
            platform::LogError("online configuration not loaded: " + loaded.error());
            std::fflush(nullptr);
            std::exit(1);
        }
    }
    return *Current();
}

void OnlineConfig::Set(OnlineConfig config) {
    Current() = std::move(config);
}

}  // namespace Orlix
