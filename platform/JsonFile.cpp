#include "platform/JsonFile.h"

#include "platform/AtomicFile.h"

namespace platform {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
    error.clear();
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& path, std::string& error) {
    bool missing = false;
    const auto text = ReadWholeFile(path, error, missing);
    if (missing) {
        error = path.string() + " does not exist";
        return std::nullopt;
    }
    if (!text) {
        return std::nullopt;
    }
    auto document = ParseJson(*text, error);
    if (!document) {
        error = path.string() + " is not valid JSON: " + error;
    }
    return document;
}

std::string DumpJson(const nlohmann::json& document, int indent) {
    return document.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
