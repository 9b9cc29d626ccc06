#include "app/cli/CliOptions.h"

#include <charconv>

namespace Orlix::cli {

std::optional<CliOptions> CliOptions::Parse(const std::vector<std::string>& args,
                                            const std::set<std::string, std::less<>>& valueOptions,
                                            const std::set<std::string, std::less<>>& flags,
                                            std::string& error) {
    CliOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // "--name=value" is the same as "--name value", as in the game's own options.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            const std::string name = arg.substr(0, eq);
            if (valueOptions.count(name) == 0) {
                error = flags.count(name) != 0 ? name + " takes no value" : "unknown argument '" + arg + "'";
                return std::nullopt;
            }
            if (!options.m_Values.emplace(name, arg.substr(eq + 1)).second) {
                error = name + " given twice";
                return std::nullopt;
            }
            continue;
        }
        if (flags.count(arg) != 0) {
            if (!options.m_Flags.insert(arg).second) {
                error = arg + " given twice";
                return std::nullopt;
            }
        } else if (valueOptions.count(arg) != 0) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            if (!options.m_Values.emplace(arg, args[i + 1]).second) {
                error = arg + " given twice";
                return std::nullopt;
            }
            ++i;
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

std::optional<std::int32_t> CliOptions::Int(std::string_view name, std::int32_t min, std::int32_t max,
                                            std::string& error) const {
    const auto it = m_Values.find(name);
    if (it == m_Values.end()) {
        error = std::string(name) + " is required";
        return std::nullopt;
    }
    const std::string& text = it->second;
    std::int32_t value = 0;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || code != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        error = std::string(name) + " must be a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not '" + text + "'";
        return std::nullopt;
    }
    return value;
}

}  // namespace Orlix::cli
