/*
 * Sorts a command's arguments into values and flags in one pass and stops at the first that does
 * not fit, so the caller gets either the full set or one error text. Parse checks names, repeats
 * and missing values; what a value holds is checked only when the command asks Int for it.
 */
#include "app/cli/CliOptions.h"

#include <charconv>

namespace Orlix::cli {

platform::Result<CliOptions> CliOptions::Parse(const std::vector<std::string>& args,
                                               const std::set<std::string, std::less<>>& valueOptions,
                                               const std::set<std::string, std::less<>>& flags) {
    CliOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // "--name=value" is the same as "--name value", as in the game's own options.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            const std::string name = arg.substr(0, eq);
            if (valueOptions.count(name) == 0) {
                return platform::Fail(flags.count(name) != 0 ? name + " takes no value"
                                                             : "unknown argument '" + arg + "'");
            }
            // Only the first "=" splits: "--name=a=b" stores "a=b", and "--name=" stores an empty
            // value.
            if (!options.m_Values.emplace(name, arg.substr(eq + 1)).second) {
                return platform::Fail(name + " given twice");
            }
            continue;
        }
        if (flags.count(arg) != 0) {
            if (!options.m_Flags.insert(arg).second) {
                return platform::Fail(arg + " given twice");
            }
        } else if (valueOptions.count(arg) != 0) {
            if (i + 1 >= args.size()) {
                return platform::Fail(arg + " needs a value");
            }
            // The next argument is taken whatever it looks like, so "--seed -5" gives a negative
            // number and "--seed --raw" stores "--raw" as the seed's text.
            if (!options.m_Values.emplace(arg, args[i + 1]).second) {
                return platform::Fail(arg + " given twice");
            }
            ++i;
        } else {
            return platform::Fail("unknown argument '" + arg + "'");
        }
    }
    return options;
}

platform::Result<std::int32_t> CliOptions::Int(std::string_view name, std::int32_t min,
                                               std::int32_t max) const {
    const auto it = m_Values.find(name);
    if (it == m_Values.end()) {
        return platform::Fail(std::string(name) + " is required");
    }
    const std::string& text = it->second;
    std::int32_t value = 0;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12x" stops short of the end, "+5" does not parse, and a
    // number too large for 32 bits sets an error code.
    if (text.empty() || code != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        return platform::Fail(std::string(name) + " must be a whole number from " + std::to_string(min) +
                              " to " + std::to_string(max) + ", not '" + text + "'");
    }
    return value;
}

}  // namespace Orlix::cli
