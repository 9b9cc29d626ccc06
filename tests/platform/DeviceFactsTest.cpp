/*
 * Checks how text becomes a language or a screen size, and how device facts stack up: a partial
 * override lies on top of the installed facts. The installed facts and the override are
 * process-wide, so the layering test clears the override and installs null before it ends.
 */
#include <gtest/gtest.h>

#include "platform/DeviceFacts.h"

using platform::SystemLanguage;

TEST(SystemLanguage, ParsesNamesAndLocales) {
    // An empty optional means the text holds no usable language code, while Unknown means a
    // well-formed code that maps to no listed language. That is why "x" and "pt_BR" expect
    // different answers.
    const std::vector<std::pair<std::string, std::optional<SystemLanguage>>> cases = {
        {"French", SystemLanguage::French},
        {"korean", SystemLanguage::Korean},
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"ja_JP", SystemLanguage::Japanese},
        {"en_GB.UTF-8@euro", SystemLanguage::English},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"pt_BR", SystemLanguage::Unknown},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"12_34", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(platform::ParseSystemLanguage(text), expected) << text;
    }
    EXPECT_EQ(platform::LanguageName(SystemLanguage::German), "German");
    EXPECT_EQ(platform::LanguageName(static_cast<SystemLanguage>(999)), "Unknown");
}

TEST(DeviceFacts, OverrideLayersOverTheInstalledFacts) {
    auto fixed = std::make_unique<platform::FixedDeviceFacts>();
    fixed->language = SystemLanguage::Japanese;
    fixed->screenWidth = 720;
    platform::SetDeviceFacts(std::move(fixed));

    platform::DeviceFactsOverride tall;
    tall.screenHeight = 1600;
    platform::OverrideDeviceFacts(tall);
    platform::DeviceFactsOverride korean;
    korean.language = SystemLanguage::Korean;
    // Overrides merge field by field: this one sets only the language, so the height of 1600 from
    // the earlier override survives and the width of 720 still shows through from the installed
    // facts.
    platform::OverrideDeviceFacts(korean);
    // The reference is taken once and read again after each later change, so it must stay valid
    // and show the current layers.
    const auto& facts = platform::DeviceFacts();
    EXPECT_EQ(facts.Language(), SystemLanguage::Korean);
    EXPECT_EQ(facts.ScreenWidth(), 720);
    EXPECT_EQ(facts.ScreenHeight(), 1600);
    EXPECT_EQ(facts.PlatformName(), "Linux");

    platform::ClearDeviceFactsOverride();
    EXPECT_EQ(facts.Language(), SystemLanguage::Japanese);
    platform::SetDeviceFacts(nullptr);
    EXPECT_EQ(facts.ScreenWidth(), 1080);
}

TEST(DeviceFacts, ParsesScreenSizes) {
    EXPECT_EQ(platform::ParseScreenSize("1080x1920"), (std::pair{1080, 1920}));
    // Both numbers must be positive and the pattern must cover the whole text, so a zero width, a
    // trailing x or a leading space is refused.
    for (const char* bad : {"1080", "0x10", "10x", "x10", "10x-5", "10x10x", " 10x10"}) {
        EXPECT_EQ(platform::ParseScreenSize(bad), std::nullopt) << bad;
    }
}
