#include "online/OnlineConfig.h"

#include <algorithm>
#include <cctype>

#include "platform/AssetPaths.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

namespace Orlix {
namespace {

bool IsHttpAddress(const std::string& text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

bool IsReservedWord(const std::string& text) {
    return text.size() == 9 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::islower(c) != 0; });
}

void ReadField(const nlohmann::json& root, const char* name, std::string& field,
               bool (*isValid)(const std::string&), const std::filesystem::path& path) {
    if (!root.contains(name)) {
        return;
    }
    const nlohmann::json& value = root.at(name);
    if (value.is_string() && isValid(value.get<std::string>())) {
        field = value.get<std::string>();
        return;
    }
    platform::LogError(path.string() + ": bad field \"" + name + "\", using " + field);
}

}  // namespace

OnlineConfig OnlineConfig::Load(const std::filesystem::path& path) {
    OnlineConfig config;
    std::string error;
    const auto root = platform::LoadJsonFile(path, error);
    if (!root || !root->is_object()) {
        platform::LogError((root ? path.string() + ": not a JSON object" : error) +
                           "; using the local server");
        return config;
    }
    ReadField(*root, "gameApiServer", config.gameApiServer, IsHttpAddress, path);
    ReadField(*root, "geolocationUrl", config.geolocationUrl, IsHttpAddress, path);
    ReadField(*root, "logViewerCode", config.logViewerCode, IsReservedWord, path);
    while (config.gameApiServer.ends_with('/')) {
        config.gameApiServer.pop_back();
    }
    return config;
}

namespace {

OnlineConfig& Current() {
    static OnlineConfig config = OnlineConfig::Load(platform::AssetPath("config/online.json"));
    return config;
}

}  // namespace

const OnlineConfig& OnlineConfig::Get() {
    return Current();
}

void OnlineConfig::Set(OnlineConfig config) {
    Current() = std::move(config);
}

}  // namespace Orlix
