// Reading JSON text and JSON files without exceptions: the one place where designer files and stored
// texts are parsed, so every caller reports a bad document the same way.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The parsed document, or nullopt with `error` saying why (position of the syntax error included).
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

// Reads and parses a whole file; `error` names the file and the cause (missing, unreadable, bad JSON).
std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& path, std::string& error);

// Compact text of a document; text that is not valid UTF-8 is replaced by U+FFFD instead of throwing.
std::string DumpJson(const nlohmann::json& document, int indent = -1);

}  // namespace platform
