/*
 * Parses JSON-lines files back into memory, one object per line. The rotated files and the current
 * one go through the same per-file function, which appends to a shared result, so the order of
 * calls is the order of the lines.
 */
#include "sdk/JsonLinesReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace sdk {

void ReadJsonLinesFile(const std::filesystem::path& path, JsonLines& out) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.errors.push_back(path.string() + ": " + std::strerror(errno));
        return;
    }
    std::string text;
    while (std::getline(in, text)) {
        // Binary mode leaves a '\r' at the end of CRLF lines, so it counts as blank too.
        if (text.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        // Parsing without exceptions marks bad text as discarded; valid JSON that is not an
        // object, such as 42, is counted as bad as well.
        if (line.is_discarded() || !line.is_object()) {
            ++out.badLines;
            continue;
        }
        out.lines.push_back(std::move(line));
    }
}

JsonLines ReadJsonLinesWithRotations(const std::filesystem::path& path, int keepFiles) {
    JsonLines out;
    // A keepFiles of 0 reads only the current file.
    for (int n = keepFiles; n >= 1; --n) {
        std::filesystem::path rotated = path;
        rotated += ".";
        rotated += std::to_string(n);
        ReadJsonLinesFile(rotated, out);
    }
    ReadJsonLinesFile(path, out);
    return out;
}

}  // namespace sdk
