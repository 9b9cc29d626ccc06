/*
 * Checks how the game's language is chosen and which choices reach the player's record. The first
 * test reads the language from the process environment, with a guard object that restores the
 * variables after each case. The others start the whole game: with a given device language, with a
 * click in the language popup, and with a language set for the run. They compare the text on the
 * labels with the language in the record, because the two may differ: a run language changes the
 * labels but not the record.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "l10n/LocalizationWrapper.h"
#include "platform/DeviceFacts.h"
#include "tests/support/GameTestApp.h"
#include "ui/GamePlayUIGroup.h"
#include "ui/PopupLanguage.h"

using namespace Orlix;

namespace {

using platform::SystemLanguage;
using testing_support::GameTestApp;

// Sets or clears the three locale variables for one test and puts back what was there.
class LocaleEnvironment {
public:
    // All three old values are saved before the first one is changed. They go in the order of
    // kNames, which lets the destructor match them by index.
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // The value is copied into a string because the pointer from getenv may become invalid
            // once setenv or unsetenv runs.
            m_Saved.emplace_back(old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        }
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // A variable that was absent is removed again instead of being left behind as an empty string.
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < 3; ++i) {
            Set(kNames[i], m_Saved[i] ? m_Saved[i]->c_str() : nullptr);
        }
    }

private:
    // Null removes the variable and "" sets it to an empty value. The Korean case needs that
    // difference, as it checks a variable that is present but empty.
    static void Set(const char* name, const char* value) {
        if (value != nullptr) {
            // The 1 makes setenv replace an existing value; with 0 the machine's own locale would
            // stay in force.
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // An empty optional means the variable was not set, which is not the same as a saved "".
    std::vector<std::optional<std::string>> m_Saved;
};

// LC_ALL goes before LC_MESSAGES, and that before LANG. The search stops at the first non-empty
// value even if it names no language: "C" gives English although LANG asks for French. A locale
// the game has no match for gives Unknown, while no locale at all gives English.
TEST(SystemLanguageChoice, TheFirstSetLocaleVariableNamesTheLanguage) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", SystemLanguage::French},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", SystemLanguage::German},
        {"ja_JP.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", SystemLanguage::Japanese},
        {"", "ko_KR.UTF-8", "fr_FR", SystemLanguage::Korean},  // an empty variable counts as unset
        {nullptr, nullptr, "pt_BR.UTF-8", SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
        {"C", nullptr, "fr_FR.UTF-8", SystemLanguage::English},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the variables hold while Language() reads them and
        // are restored before the next case.
        LocaleEnvironment env(c.all, c.messages, c.lang);
        EXPECT_EQ(platform::DesktopDeviceFacts().Language(), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

std::string LevelTitle(GameTestApp& app) {
    return app.UI().gamePlayUIGroup.Get()->levelTxt.Get()->text();
}

// A device language without a table falls back to English, and the record then holds English, not
// the device's language. Each case builds a new app, since only a start without a record consults
// the device.
TEST(FirstStartLanguage, ASupportedDeviceLanguageIsShownAndRecorded) {
    struct Case {
        SystemLanguage device;
        std::vector<std::pair<std::string, std::string>> overrides;
        std::string title;
        SystemLanguage recorded;
    };
    const std::vector<Case> cases = {
        {SystemLanguage::French, {}, "NIVEAU 1", SystemLanguage::French},
        {SystemLanguage::Korean, {}, "레벨 1", SystemLanguage::Korean},
        {SystemLanguage::Unknown, {}, "LEVEL 1", SystemLanguage::English},
        {SystemLanguage::ChineseTraditional, {}, "LEVEL 1", SystemLanguage::English},
    };
    for (const Case& c : cases) {
        GameTestApp::Options options;
        options.deviceLanguage = c.device;
        options.overrides = c.overrides;
        GameTestApp app(options);
        EXPECT_EQ(LevelTitle(app), c.title) << platform::LanguageName(c.device);
        EXPECT_EQ(app.Player().currentLanguage, c.recorded) << platform::LanguageName(c.device);
    }
}

// The three labels cover a title composed with a number, the popup itself and a button in a group
// this test never opens.
TEST(LanguagePopup, AClickSwitchesEveryTextOnScreenAndSavesTheChoice) {
    GameTestApp app;
    auto* popup = app.UI().GetPopup<PopupLanguage>();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    app.Frames(1);
    app.Tap("UICanvas/GroupPopup/PopupLanguage/BtnJapanese");

    EXPECT_EQ(LevelTitle(app), "レベル 1");
    EXPECT_EQ(app.Find("UICanvas/GroupPopup/PopupLanguage/Title")->GetComponent<engine::Text>()->text(),
              "言語");
    EXPECT_EQ(app.Find("UICanvas/GameOverGroupOld/NextBtn/Label")->GetComponent<engine::Text>()->text(),
              "次へ");
    EXPECT_EQ(app.Player().currentLanguage, SystemLanguage::Japanese);
    // Read back from the store, so a choice kept only in memory would fail here.
    EXPECT_EQ(app.StoredRecord().currentLanguage, SystemLanguage::Japanese);

    // Opening again marks the recorded language's button, and only that one.
    popup->Hide();
    popup->Show();
    int selected = 0;
    for (const auto& handle : popup->listBtnLanguage) {
        const bool isSelected =
            handle->btn->gameObject()->GetComponent<engine::Image>()->sprite() == popup->selectSprite;
        selected += isSelected ? 1 : 0;
        EXPECT_EQ(isSelected, handle->languageName == SystemLanguage::Japanese);
    }
    // The loop alone would pass with an empty list or without a Japanese button; the count rules
    // that out.
    EXPECT_EQ(selected, 1);
}

// The run language is set before the app is built, so the labels are already German when the scene
// starts. The record keeps English, so the next start without the option isn't affected.
TEST(RunLanguage, TheCommandLineLanguageIsShownWithoutBeingRecorded) {
    Orlix::LocalizationWrapper::SetRunLanguage("German");
    GameTestApp app;
    EXPECT_EQ(app.Find("UICanvas/GameOverGroupOld/NextBtn/Label")->GetComponent<engine::Text>()->text(),
              "Weiter");
    EXPECT_EQ(app.Player().currentLanguage, SystemLanguage::English);
}

}  // namespace
