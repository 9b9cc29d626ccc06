/*
 * Turns JSON parsing exceptions into Result errors. LoadJsonFile passes a read error on unchanged
 * and puts the path in front of a parse error from ParseJson, which knows no file.
 */
#include "platform/JsonFile.h"

#include "platform/AtomicFile.h"

namespace platform {

Result<nlohmann::json> ParseJson(std::string_view text) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return Fail(e.what());
    }
}

Result<nlohmann::json> LoadJsonFile(const std::filesystem::path& path) {
    auto text = ReadWholeFile(path);
    if (!text) {
        return Fail(text.error());
    }
    auto document = ParseJson(*text);
    if (!document) {
        return Fail(path.string() + " is not valid JSON: " + document.error());
    }
    return document;
}

std::string DumpJson(const nlohmann::json& document, int indent) {
    return document.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
