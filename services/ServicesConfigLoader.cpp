/*
 * Turns the service configuration's JSON text into a checked ServicesConfig. LoadDefault resolves
 * the asset path and goes through LoadFile to Parse, which checks in turn the syntax, the required
 * members, the field types, the A/B table and the addresses. The first failure ends the parse with
 * an error text and no configuration, so a half-filled one is not handed out.
 */
#include "services/ServicesConfigLoader.h"

#include <fstream>
#include <sstream>

#include "platform/AssetPaths.h"
#include "platform/HandOff.h"
#include "platform/JsonFile.h"

std::optional<ServicesConfig> ServicesConfigLoader::Parse(std::string_view text, std::string_view sourceName,
                                                          std::string& error) {
    const std::string source(sourceName);
    const auto document = platform::ParseJson(text);
    if (!document) {
        error = source + ": " + document.error();
        return std::nullopt;
    }
    if (!document->is_object()) {
        error = source + ": expected an object";
        return std::nullopt;
    }
    for (const char* required :
         {"bundleVersion", "abTestConfigs", "emailSupport", "reviewUrl", "privacyPolicyUrl"}) {
        // Tests presence alone; a member of the wrong type is left to the conversion below.
        if (!document->contains(required)) {
            error = source + ": " + required + ": missing";
            return std::nullopt;
        }
    }
    ServicesConfig config;
    std::string fieldError;
    // The conversion works on OrderedJson, so the parsed document is written out and parsed again
    // into that type.
    const platform::OrderedJson ordered = platform::OrderedJson::parse(document->dump());
    if (!platform::FromJsonValue(ordered, config, fieldError, "")) {
        error = source + ": " + fieldError;
        return std::nullopt;
    }
    std::vector<std::string> testKeys;
    for (const ABTestConfig& test : config.abTestConfigs) {
        testKeys.push_back(test.KeyName);
    }
    // abTestTable is not among the members FromJsonValue converts, so it is read here, after the
    // test keys its rows are checked against are known. An absent table is passed on as JSON null.
    const auto rows = document->find("abTestTable");
    auto table =
        Orlix::ABTestTable::Read(rows != document->end() ? *rows : nlohmann::json(), testKeys, source);
    if (!table) {
        error = table.error();
        return std::nullopt;
    }
    config.abTestTable = std::move(*table);
    for (const auto& [field, address] : {std::pair{"reviewUrl", &config.reviewUrl},
                                         std::pair{"privacyPolicyUrl", &config.privacyPolicyUrl}}) {
        if (!platform::IsHttpsAddress(*address)) {
            error = source + ": " + field + ": expected an https: address";
            return std::nullopt;
        }
    }
    if (!platform::IsMailAddress(config.emailSupport)) {
        error = source + ": emailSupport: expected an e-mail address";
        return std::nullopt;
    }
    return config;
}

std::optional<ServicesConfig> ServicesConfigLoader::LoadFile(const std::filesystem::path& path,
                                                             std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string(), error);
}

std::optional<ServicesConfig> ServicesConfigLoader::LoadDefault(std::string& error) {
    return LoadFile(platform::AssetPath(kAssetPath), error);
}
