// Reads back what a JsonLinesLog wrote: every line of a file, oldest rotated file first.
//
// A line that is not a JSON object (a truncated last line after a crash, a hand edit) is counted and
// skipped, never fatal; blank lines are ignored.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

struct JsonLines {
    std::vector<nlohmann::json> lines;
    int badLines = 0;
    // Files that exist and could not be opened, with the reason.
    std::vector<std::string> errors;
};

// The lines of one file, appended to `out`; a missing file adds nothing.
void ReadJsonLinesFile(const std::filesystem::path& path, JsonLines& out);

// The lines of `path` and of its rotated files ("path.N" down to "path.1", then `path`), so that the
// lines come in the order they were written.
JsonLines ReadJsonLinesWithRotations(const std::filesystem::path& path, int keepFiles = 3);

}  // namespace sdk
