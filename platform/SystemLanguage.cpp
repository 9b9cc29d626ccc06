/*
 * Turns language values into names and text back into values, with one table serving both
 * directions. Parsing tries the table's names first, ignoring case, and only then splits the text
 * as a locale code, so a full name is never cut up as one.
 */
#include "platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::pair<SystemLanguage, std::string_view>, 9> kNames{{
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Unknown, "Unknown"},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::string LanguageName(SystemLanguage language) {
    for (const auto& [value, name] : kNames) {
        if (value == language) {
            return std::string(name);
        }
    }
    return "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text) {
    const std::string lower = Lower(text);
    for (const auto& [value, name] : kNames) {
        if (lower == Lower(name)) {
            return value;
        }
    }
    // POSIX locale: language[_territory][.codeset][@modifier].
    const std::size_t end = lower.find_first_of("_.@-");
    // "de_DE.UTF-8" is "de_de.utf-8" by now, so end is 2 and language is "de". Without a separator
    // end is npos and substr keeps the whole text.
    const std::string language = lower.substr(0, end);
    // "c" and "posix" fail on length and give nullopt, while a code such as "es" passes and falls
    // through to Unknown.
    if (language.size() < 2 || language.size() > 3 ||
        !std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isalpha(c); })) {
        return std::nullopt;
    }
    // Only '_' or '-' starts a territory, so "zh.UTF-8" has none. A separator at the very end is
    // fine: substr from the text's size gives an empty string.
    const std::string territory = (end != std::string::npos && (lower[end] == '_' || lower[end] == '-'))
                                      ? lower.substr(end + 1, 2)
                                      : "";
    if (language == "en") {
        return SystemLanguage::English;
    }
    if (language == "fr") {
        return SystemLanguage::French;
    }
    if (language == "de") {
        return SystemLanguage::German;
    }
    if (language == "ja") {
        return SystemLanguage::Japanese;
    }
    if (language == "ko") {
        return SystemLanguage::Korean;
    }
    if (language == "zh") {
        if (territory == "tw" || territory == "hk" || territory == "mo") {
            return SystemLanguage::ChineseTraditional;
        }
        // Plain "zh" stays Chinese, while "zh_CN" becomes ChineseSimplified.
        return territory.empty() ? SystemLanguage::Chinese : SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Unknown;
}

}  // namespace platform
