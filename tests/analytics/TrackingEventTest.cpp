/*
 * Checks the name, value and parameters that each analytics event reports. Events hold no level of
 * their own: GetParams looks up the shared PlayerSecret and Game objects in Pool at call time. The
 * fixture therefore puts new objects in the pool around each test, and tests change those objects
 * to steer what the events return.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "analytics/CheatEvents.h"
#include "analytics/LevelEvents.h"
#include "config/Game.h"
#include "framework/Pool.h"
#include "player/PlayerSecret.h"

namespace {

using namespace Orlix::TrackingEvent;

class TrackingEventTest : public ::testing::Test {
protected:
    // Pool is global, so fresh objects go in before each test and again afterwards; otherwise a
    // level or move count set here would leak into later tests.
    void SetUp() override {
        Orlix::Pool::Set(std::make_shared<Orlix::PlayerSecret>());
        // Orlix::Game is the pooled game state. The unqualified Game used further down is the
        // event class from TrackingEvent, so the prefix matters.
        Orlix::Pool::Set(std::make_shared<Orlix::Game>());
    }
    void TearDown() override {
        Orlix::Pool::Set(std::make_shared<Orlix::PlayerSecret>());
        Orlix::Pool::Set(std::make_shared<Orlix::Game>());
    }
    // Works only for events that have parameters. A missing key makes at() throw, and a value
    // stored as anything but int makes any_cast throw, so the parameter's type is checked too.
    static int IntParam(const AnalyticEvent& evt, const std::string& key) {
        const auto params = evt.GetParams();
        return std::any_cast<int>(params->at(key));
    }
};

TEST_F(TrackingEventTest, EveryClassCarriesItsCatalogueNameValueOneAndTheLevelMap) {
    const std::vector<std::pair<std::unique_ptr<AnalyticEvent>, std::string>> events = [] {
        std::vector<std::pair<std::unique_ptr<AnalyticEvent>, std::string>> v;
        // The raw pointer goes straight into a unique_ptr, so the vector owns every event and
        // frees it.
        auto add = [&v](AnalyticEvent* evt, const char* name) { v.emplace_back(evt, name); };
        add(new PlayLevel, "play_level");
        add(new PlayLevelFirstTime, "play_level_first_time");
        add(new ReplayLevel, "replay_level");
        add(new ShowFullAdAtLevel, "show_full_ad_at_level");
        add(new ShowRewardAdUndo, "show_reward_ad_undo");
        add(new ShowRewardAdAddTube, "show_reward_ad_add_tube");
        add(new ShowRewardAdAtLevel, "show_reward_ad_at_level");
        add(new HintUseUndo, "hint_use_undo");
        add(new HintBuyTube, "hint_buy_tube");
        add(new HintUseGold, "hint_use_gold");
        add(new BonusLevelPlay, "btn_bonus_level_play");
        add(new BonusLevelSkip, "btn_bonus_level_skip");
        add(new BonusLevelQuit, "btn_bonus_level_quit");
        add(new PopupRatingShow, "popup_rating_show");
        add(new PopupRatingClickLoveIt, "popup_rating_click_love_it");
        add(new PopupRatingClickNoThank, "popup_rating_click_no_thank");
        add(new BuyRandomBall, "buy_random_ball");
        add(new BuyRandomTube, "buy_random_tube");
        add(new BuyRandomTheme, "buy_random_theme");
        add(new ShowRewardAdRandomBall, "show_reward_ad_random_ball");
        add(new ShowRewardAdRandomTheme, "show_reward_ad_random_theme");
        return v;
    }();
    // Set after the events are built, yet they must report it. The stored level counts from zero
    // and the reported one from one, so 6 is sent as 7.
    Orlix::Pool::Get<Orlix::PlayerSecret>()->level = 6;
    for (const auto& [evt, name] : events) {
        SCOPED_TRACE(name);
        EXPECT_EQ(evt->Name(), name);
        EXPECT_EQ(evt->GetValue(), 1.0f);
        const auto params = evt->GetParams();
        ASSERT_TRUE(params.has_value());
        EXPECT_EQ(params->size(), 1u);
        EXPECT_EQ(IntParam(*evt, "level"), 7);
    }
}

TEST_F(TrackingEventTest, ParametersAreReadWhenPushedNotWhenMade) {
    auto* player = Orlix::Pool::Get<Orlix::PlayerSecret>();
    auto* game = Orlix::Pool::Get<Orlix::Game>();
    player->level = 2;
    game->countMove = 5;
    const GameOver gameOver;
    const PlayLevel playLevel;
    // Changed after both events exist: they must report level 12 and move 40, not the 3 and 5 that
    // held at construction.
    player->level = 11;
    game->countMove = 40;
    EXPECT_EQ(gameOver.Name(), "game_over");
    EXPECT_EQ(IntParam(gameOver, "level"), 12);
    EXPECT_EQ(IntParam(gameOver, "move"), 40);
    EXPECT_EQ(gameOver.GetParams()->size(), 2u);
    EXPECT_EQ(IntParam(playLevel, "level"), 12);
    // A new map on every call.
    auto first = playLevel.GetParams();
    // If GetParams handed out a shared map, this extra entry would show up in the next call and
    // the size would be 2.
    first->emplace("count", 1);
    EXPECT_EQ(playLevel.GetParams()->size(), 1u);
}

TEST_F(TrackingEventTest, TheBaseClassesAndTheCheatEvents) {
    EXPECT_EQ(AnalyticEvent().Name(), "EVENT");
    EXPECT_EQ(Game().Name(), "GAME");
    EXPECT_TRUE(Game().GetParams()->empty());
    EXPECT_EQ(Level().Name(), "LEVEL");
    EXPECT_EQ(OpenCheat().Name(), "open_cheat");
    EXPECT_EQ(UnlockCheat().Name(), "unlock_cheat");
    // No parameters at all is a different answer from the empty map that the Game event gives.
    EXPECT_FALSE(OpenCheat().GetParams().has_value());
    EXPECT_FALSE(UnlockCheat().GetParams().has_value());
}

}  // namespace
