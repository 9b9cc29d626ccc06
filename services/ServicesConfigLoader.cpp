#include "services/ServicesConfigLoader.h"

#include "platform/AssetPaths.h"
#include "platform/AtomicFile.h"
#include "platform/HandOff.h"
#include "platform/JsonFile.h"

namespace Orlix {

platform::Result<ServicesConfig> ServicesConfigLoader::Parse(std::string_view text,
                                                             std::string_view sourceName) {
    const std::string source(sourceName);
    const auto document = platform::ParseJson(text);
    if (!document) {
        return platform::Fail(source + ": " + document.error());
    }
    if (!document->is_object()) {
        return platform::Fail(source + ": expected an object");
    }
    for (const char* required :
         {"bundleVersion", "abTestConfigs", "emailSupport", "reviewUrl", "privacyPolicyUrl"}) {
        if (!document->contains(required)) {
            return platform::Fail(source + ": " + required + ": missing");
        }
    }
    ServicesConfig config;
    std::string fieldError;
    const platform::OrderedJson ordered = platform::OrderedJson::parse(document->dump());
    if (!platform::FromJsonValue(ordered, config, fieldError, "")) {
        return platform::Fail(source + ": " + fieldError);
    }
    std::vector<std::string> testKeys;
    for (const ABTestConfig& test : config.abTestConfigs) {
        testKeys.push_back(test.KeyName);
    }
    const auto rows = document->find("abTestTable");
    auto table =
        Orlix::ABTestTable::Read(rows != document->end() ? *rows : nlohmann::json(), testKeys, source);
    if (!table) {
        return platform::Fail(table.error());
    }
    config.abTestTable = std::move(*table);
    for (const auto& [field, address] : {std::pair{"reviewUrl", &config.reviewUrl},
                                         std::pair{"privacyPolicyUrl", &config.privacyPolicyUrl}}) {
        if (!platform::IsHttpsAddress(*address)) {
            return platform::Fail(source + ": " + field + ": expected an https: address");
        }
    }
    if (!platform::IsMailAddress(config.emailSupport)) {
        return platform::Fail(source + ": emailSupport: expected an e-mail address");
    }
    return config;
}

platform::Result<ServicesConfig> ServicesConfigLoader::LoadFile(const std::filesystem::path& path) {
    const auto text = platform::ReadWholeFile(path);
    if (!text) {
        return platform::Fail(path.string() + ": cannot be read");
    }
    return Parse(*text, path.string());
}

platform::Result<ServicesConfig> ServicesConfigLoader::LoadDefault() {
    return LoadFile(platform::AssetPath(kAssetPath));
}

}  // namespace Orlix
