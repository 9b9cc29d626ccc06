// The shared core of every designer-file reader: walks a parsed JSON document and keeps the first
// error, named by the file and the member's path ("config/game_config.json: levels[2].tubes: missing").
//
// Loaders derive their own typed readers from it (their ranges and messages are their files'
// own); they all report through Fail, so a bad file is always named the same way. After the first
// error the reader keeps that one; Ok() says whether there was none.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class JsonReader {
public:
    explicit JsonReader(std::string_view source) : m_Source(source) {}

    bool Ok() const { return m_Error.empty(); }
    // "source: path: message" of the first failure, or empty.
    const std::string& Error() const { return m_Error; }
    // Records the failure unless an earlier one is kept.
    void Fail(const std::string& path, const std::string& message) {
        if (m_Error.empty()) {
            m_Error = m_Source + ": " + path + ": " + message;
        }
    }

    // "parent.key" (just "key" at the top) and "parent[i]".
    static std::string Join(const std::string& parent, std::string_view key) {
        return parent.empty() ? std::string(key) : parent + "." + std::string(key);
    }
    static std::string Index(const std::string& parent, std::size_t i) {
        return parent + "[" + std::to_string(i) + "]";
    }

    // The member, or null; a missing required member is the failure "missing".
    const nlohmann::json* Member(const nlohmann::json& object, const std::string& parent,
                                 std::string_view key, bool required) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) {
                Fail(Join(parent, key), "missing");
            }
            return nullptr;
        }
        return &*it;
    }

private:
    std::string m_Source;
    std::string m_Error;
};

}  // namespace platform
