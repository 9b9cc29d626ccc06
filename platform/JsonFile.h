// Reading JSON text and JSON files without exceptions: the one place where designer files and stored
// texts are parsed, so every caller reports a bad document the same way.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// The parsed document, or the reason it is not one (position of the syntax error included).
Result<nlohmann::json> ParseJson(std::string_view text);

// Reads and parses a whole file; the error names the file and the cause (missing, unreadable, bad JSON).
Result<nlohmann::json> LoadJsonFile(const std::filesystem::path& path);

// Compact text of a document; text that is not valid UTF-8 is replaced by U+FFFD instead of throwing.
std::string DumpJson(const nlohmann::json& document, int indent = -1);

}  // namespace platform
