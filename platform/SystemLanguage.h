// The device-language values of the engine layer, with their names and the mapping from locale codes.
//
// The numbers are stored (the player record keeps the chosen language as an int), so they never change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class SystemLanguage : int {
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Japanese = 22,
    Korean = 23,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// "English", "French", ... (the localisation store knows languages by these names); "Unknown" for
// Unknown and for values outside the enumeration.
std::string LanguageName(SystemLanguage language);

// Accepts a name as LanguageName writes it (any case) or a POSIX locale such as "fr", "de_DE.UTF-8",
// "zh_TW"; nullopt for text that is neither. A well-formed locale of another language gives Unknown.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text);

}  // namespace platform
