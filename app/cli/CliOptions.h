// The "--name value" and "--flag" arguments of one orlix-pour-cli command, checked against what it accepts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace Orlix::cli {

class CliOptions {
public:
    // "--name value" and "--name=value" both give a value option. Fails for an unknown option, a
    // value option without its value, an option given twice, or a stray argument.
    static platform::Result<CliOptions> Parse(const std::vector<std::string>& args,
                                              const std::set<std::string, std::less<>>& valueOptions,
                                              const std::set<std::string, std::less<>>& flags);

    bool HasFlag(std::string_view flag) const { return m_Flags.count(std::string(flag)) != 0; }
    bool HasValue(std::string_view name) const { return m_Values.count(std::string(name)) != 0; }
    // The option's value as given; empty when it is missing.
    std::string Text(std::string_view name) const {
        const auto it = m_Values.find(name);
        return it != m_Values.end() ? it->second : std::string();
    }
    // The option's value as a whole decimal number within [min, max]; fails when it is missing or out
    // of range.
    platform::Result<std::int32_t> Int(std::string_view name, std::int32_t min, std::int32_t max) const;

private:
    std::map<std::string, std::string, std::less<>> m_Values;
    std::set<std::string, std::less<>> m_Flags;
};

}  // namespace Orlix::cli
