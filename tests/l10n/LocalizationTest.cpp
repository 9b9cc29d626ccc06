/*
 * Checks how labels get their translated text and whether the shipped term tables are complete.
 * The store holds one table per language, and the wrapper holds the current language and a list of
 * labels with the fragments they were written from. A switch takes two calls in order:
 * ChangeLanguage picks the table, then LocalizeAll writes the labels again from their fragments.
 * Both sides are shared by the whole process, so the fixture clears them around each test. The
 * table tests at the end load files into a store of their own and leave the shared one alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "l10n/LocalizationStore.h"
#include "l10n/LocalizationWrapper.h"
#include "platform/AssetPaths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Orlix::LocalizationStore;
using Orlix::LocalizationWrapper;

class LocalizationTest : public ::testing::Test {
protected:
    // The reset comes first, as it would wipe the tables set here. "Cool" is left out of the
    // French table on purpose: the missing-term test relies on that gap.
    void SetUp() override {
        LocalizationStore::Instance().Reset();
        LocalizationWrapper::Clear();
        LocalizationStore::Instance().SetTable("English",
                                               {{"LEVEL", "LEVEL"}, {"Next", "Next"}, {"Cool", "Cool"}});
        LocalizationStore::Instance().SetTable("French", {{"LEVEL", "NIVEAU"}, {"Next", "Suivant"}});
    }
    // Runs before the fixture's members are destroyed, so the wrapper forgets the labels while
    // m_Scene still owns them.
    void TearDown() override {
        LocalizationStore::Instance().Reset();
        LocalizationWrapper::Clear();
    }
    // The scene owns the label; the pointer is good for as long as the fixture lives.
    engine::Text* NewLabel(const std::string& name) {
        return m_Scene.CreateObject(name)->AddComponent<engine::Text>();
    }
    engine::Scene m_Scene{nullptr};
};

// The arguments come as term, suffix, prefix, but the text reads prefix, term, suffix. Only the
// term is looked up again after the switch: "LEVEL" turns into "NIVEAU" while "Next: " and " 7"
// stay.
TEST_F(LocalizationTest, ComposesPrefixTermSuffixInThatOrderAndNeverTranslatesPlainParts) {
    engine::Text* title = NewLabel("Title");
    LocalizationWrapper::Translation(title, "LEVEL", " 7", "Next: ");
    EXPECT_EQ(title->text(), "Next: LEVEL 7");
    LocalizationWrapper::ChangeLanguage("French");
    LocalizationWrapper::LocalizeAll(true);
    EXPECT_EQ(title->text(), "Next: NIVEAU 7");
}

TEST_F(LocalizationTest, ATermsValueGoesWhereEachTranslationPutsItAndStaysUntranslated) {
    LocalizationStore::Instance().SetTable("English", {{"LEVEL {0} FINISHED!", "LEVEL {0} FINISHED!"}});
    LocalizationStore::Instance().SetTable("Japanese", {{"LEVEL {0} FINISHED!", "レベル{0}クリア！"}});
    engine::Text* title = NewLabel("Title");
    engine::Text* odd = NewLabel("Odd");
    // The term is looked up with its {0} still in place and the value is filled in afterwards.
    // Filling first would search for "LEVEL 12 FINISHED!", which no table has.
    LocalizationWrapper::Translation(title, {{"LEVEL {0} FINISHED!", true, "12"}});
    // A value that itself reads "{0}" is written once, not filled again.
    LocalizationWrapper::Translation(odd, {{"{0} and {0}", false, "{0}"}});
    EXPECT_EQ(title->text(), "LEVEL 12 FINISHED!");
    EXPECT_EQ(odd->text(), "{0} and {0}");
    LocalizationWrapper::ChangeLanguage("Japanese");
    LocalizationWrapper::LocalizeAll(false);
    EXPECT_EQ(title->text(), "レベル12クリア！");
}

// A label written twice keeps its place in the list and gets new fragments. With a second entry,
// the next LocalizeAll would also write the old "LEVEL" text into the same label.
TEST_F(LocalizationTest, RewritingALabelKeepsOneEntryWithTheNewFragments) {
    engine::Text* first = NewLabel("First");
    engine::Text* second = NewLabel("Second");
    LocalizationWrapper::Translation(first, "LEVEL");
    LocalizationWrapper::Translation(second, {{"Next", true}, {" >", false}});
    LocalizationWrapper::Translation(first, "Next", " 2");
    ASSERT_EQ(LocalizationWrapper::ListTextTransInfo().size(), 2u);
    EXPECT_EQ(LocalizationWrapper::ListTextTransInfo()[0].textTrans.Get(), first);

    LocalizationWrapper::ChangeLanguage("French");
    LocalizationWrapper::LocalizeAll(false);
    EXPECT_EQ(first->text(), "Suivant 2");
    EXPECT_EQ(second->text(), "Suivant >");
}

// Labels given to the store are kept apart from the wrapper's list, which is why the list can be
// empty at the end while the managed label still follows the language.
TEST_F(LocalizationTest, StoreLabelsFollowTheLanguageAndDestroyedLabelsAreDropped) {
    engine::Text* managed = NewLabel("Caption");
    {
        // This scene ends with the block and takes its label along, so the wrapper is left with an
        // entry whose text no longer exists. LocalizeAll has to drop it, not write to it.
        engine::Scene other(nullptr);
        LocalizationWrapper::Translation(other.CreateObject("Gone")->AddComponent<engine::Text>(), "LEVEL");
    }
    LocalizationStore::Instance().Manage(managed, "Next");

    LocalizationWrapper::ChangeLanguage("French");
    LocalizationWrapper::LocalizeAll(false);
    EXPECT_EQ(managed->text(), "Suivant");
    EXPECT_TRUE(LocalizationWrapper::ListTextTransInfo().empty());
}

// A language without a table leaves the current one in place. Three lookups give two warnings, one
// for "Cool" and one for "Not a term", because the repeated "Cool" stays silent. A term that
// English lacks as well is shown as it is.
TEST_F(LocalizationTest, UnknownLanguageIsIgnoredAndAMissingTermWarnsOnceAndShowsEnglish) {
    LocalizationWrapper::ChangeLanguage("Klingon");
    EXPECT_EQ(LocalizationWrapper::CurrentLanguage(), "English");

    LocalizationWrapper::ChangeLanguage("French");
    // Capturing starts after the language changes, so whatever those calls log can't disturb the
    // count.
    testing_support::LogCapture log;
    EXPECT_EQ(LocalizationWrapper::GetTranslation("Cool"), "Cool");
    EXPECT_EQ(LocalizationWrapper::GetTranslation("Cool"), "Cool");
    EXPECT_EQ(LocalizationWrapper::GetTranslation("Not a term"), "Not a term");
    const auto warnings = log.Of(platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("French"), std::string::npos);
    EXPECT_NE(warnings[0].find("Cool"), std::string::npos);
}

// LoadTables returns its errors, so an empty list means that every table was read.
TEST(TermTables, EveryTermOfTheEnglishTableIsTranslatedInEveryLanguage) {
    LocalizationStore store;
    ASSERT_TRUE(store.LoadTables(platform::AssetPath("l10n")).empty());
    const auto* english = store.Table("English");
    ASSERT_NE(english, nullptr);
    // Words that are the same in a language (loan words, names, "OK").
    const std::set<std::pair<std::string, std::string>> sameAsEnglish = {
        {"French", "OK"},       {"French", "Bravo"},  {"French", "Vibration"}, {"French", "paris"},
        {"French", "village"},  {"French", "violet"}, {"German", "LEVEL"},     {"German", "OK"},
        {"German", "Cool"},     {"German", "Bravo"},  {"German", "SHOP"},      {"German", "Vibration"},
        {"German", "x10 Gold"}, {"German", "Start"},  {"German", "baby"},      {"German", "paris"},
        {"French", "Tubes"},    {"German", "Shop"},   {"German", "AD"},        {"Japanese", "OK"},
        {"French", "CODE"},     {"German", "CODE"},   {"French", "{0} s"},     {"German", "{0} s"}};
    for (const std::string& language : LocalizationStore::ShippedLanguages()) {
        const auto* table = store.Table(language);
        ASSERT_NE(table, nullptr) << language;
        for (const auto& [term, english_text] : *english) {
            const auto it = table->find(term);
            // Has to stop the test, because the next lines read through the iterator.
            ASSERT_NE(it, table->end()) << language << " lacks \"" << term << "\"";
            EXPECT_FALSE(it->second.empty()) << language << " \"" << term << "\"";
            // A text equal to the English one passes only if its language and term are listed
            // above. A new term that is rightly the same in some language needs its own pair
            // there.
            if (language != "English" && !sameAsEnglish.contains({language, term})) {
                EXPECT_NE(it->second, english_text) << language << " leaves \"" << term << "\" in English";
            }
        }
        // Each English term has been found by now, so equal sizes prove that the table has no
        // extra ones.
        EXPECT_EQ(table->size(), english->size()) << language << " has terms English lacks";
    }
}

// Every language first gets a valid table, then three are spoiled in different ways: German has a
// number where a text belongs, Korean is not JSON, and French is missing.
TEST(TermTables, AMissingOrMalformedTableIsReportedWithItsFile) {
    testing_support::TempDir dir;
    for (const std::string& language : LocalizationStore::ShippedLanguages()) {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before LoadTables reads them. Opening a file again below replaces its content.
        std::ofstream(dir / (language + ".json")) << R"({"terms": {"LEVEL": "x"}})";
    }
    std::ofstream(dir / "German.json") << R"({"terms": {"LEVEL": 3}})";
    std::ofstream(dir / "Korean.json") << "{ not json";
    std::filesystem::remove(dir / "French.json");

    LocalizationStore store;
    const std::vector<std::string> errors = store.LoadTables(dir.Path());
    ASSERT_EQ(errors.size(), 3u);
    for (const char* file : {"French.json", "German.json", "Korean.json"}) {
        // Looks through all the errors, so the test doesn't depend on their order.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [file](const std::string& e) {
            return e.find(file) != std::string::npos;
        })) << file;
    }
    // One bad table doesn't stop the others from loading, and a rejected one isn't registered as a
    // language.
    EXPECT_TRUE(store.HasLanguage("Japanese"));
    EXPECT_FALSE(store.HasLanguage("German"));
}

}  // namespace
