// The banner strip's text: the creative's theme named in the player's language.
#include <gtest/gtest.h>

#include "ads/BannerView.h"
#include "l10n/LocalizationStore.h"

namespace ads_test {
namespace {

// The theme's name goes into the {0} of a translated sentence, so each language decides where it
// stands. "NightV1" finds the entry "night": the version ending is dropped and the case ignored.
// An empty creative name gives the text without a theme.
TEST(BannerViewText, NamesTheThemeInThePlayersLanguageWhereTheLanguagePutsIt) {
    Orlix::LocalizationStore& store = Orlix::LocalizationStore::Instance();
    // The store is shared by the whole process, so it is emptied here and again at the end.
    store.Reset();
    store.SetTable("English", {{BannerView::kTextTheme, BannerView::kTextTheme},
                               {BannerView::kTextNoTheme, BannerView::kTextNoTheme},
                               {"night", "Night"},
                               {"paris", "Paris"}});
    store.SetTable("Japanese", {{BannerView::kTextTheme, "Orlix Pourで{0}テーマを試そう"},
                                {BannerView::kTextNoTheme, "毎週新しいテーマ"},
                                {"night", "夜"},
                                {"paris", "パリ"}});
    EXPECT_EQ(BannerView::Text("Paris"), "Try the Paris theme in Orlix Pour");
    EXPECT_EQ(BannerView::Text("NightV1"), "Try the Night theme in Orlix Pour");
    ASSERT_TRUE(store.SetCurrentLanguage("Japanese"));
    EXPECT_EQ(BannerView::Text("NightV1"), "Orlix Pourで夜テーマを試そう");
    EXPECT_EQ(BannerView::Text(""), "毎週新しいテーマ");
    store.Reset();
}

}  // namespace
}  // namespace ads_test
