// The flying coins and the card reveal in the real scene, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "tests/ui/ScreensTestSupport.h"
#include "ui/UIGroup.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

// Every value the coin bar shows while the flight runs, without repeats.
std::vector<std::string> CountUp(GameTestApp& app, std::int64_t money, std::int64_t endMoney) {
    engine::Text* shown = app.UI().coinBarUI.Get()->txtCoin.Get();
    std::vector<std::string> values;
    // Only neighbouring repeats are dropped, so a display that jumped back to an earlier number
    // would still show up in the list.
    auto note = [&] {
        if (values.empty() || values.back() != shown->text()) {
            values.push_back(shown->text());
        }
    };
    // No expected list contains the dash, so a flight that did not write its starting total at
    // once would be caught by the first note.
    shown->SetText("-");
    Orlix::EffectCoinClaim* coins = app.UI().CoinEffect();
    coins->SpawnEffect(money, endMoney);
    note();
    // 240 frames are four seconds, enough for every flight here to finish; the two checks after
    // the loop confirm it.
    for (int frame = 0; frame < 240; ++frame) {
        app.Frames(1);
        note();
    }
    EXPECT_FALSE(coins->IsFlying());
    EXPECT_FALSE(coins->EffectCoins.Get()->activeSelf());
    return values;
}

TEST(EffectCoinClaim, CountsTheDisplayUpCoinByCoin) {
    struct Case {
        std::int64_t money;
        std::int64_t endMoney;
        std::vector<std::string> shown;
    };
    // money is the amount gained and endMoney the total afterwards, so the display starts at their
    // difference. For 25 to 125 it starts at 100, takes nine steps of 2 up to 118, and the tenth
    // coin writes 125. A gain of 5 takes five steps of 1, and a gain of 0 shows just the total.
    const Case cases[] = {
        {5, 105, {"100", "101", "102", "103", "104", "105"}},
        {0, 42, {"42"}},
        {1000, 1000, {"0", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"}},
        // Not a multiple of the coin count: the last coin writes the true total.
        {25, 125, {"100", "102", "104", "106", "108", "110", "112", "114", "116", "118", "125"}},
    };
    GameTestApp app;
    for (const Case& c : cases) {
        EXPECT_EQ(CountUp(app, c.money, c.endMoney), c.shown) << c.money << " to " << c.endMoney;
    }
}

TEST(EffectCoinClaim, ARestartStopsTheEarlierFlight) {
    GameTestApp app;
    Orlix::EffectCoinClaim* coins = app.UI().CoinEffect();
    // This flight would count from 0 to 10. Any of its coins still alive after the restart would
    // mix those numbers into the second list.
    coins->SpawnEffect(10, 10);
    app.Frames(10);
    const std::vector<std::string> second = CountUp(app, 3, 53);
    EXPECT_EQ(second, (std::vector<std::string>{"50", "51", "52", "53"}));
}

TEST(EffectCoinClaim, AddedGoldFliesToTheSettingsButtonAndIsSavedAtOnce) {
    GameTestApp app;
    app.Deal(screens_test::OnePourBoard(), 5);
    Orlix::EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY,
                                       EventParam({}, static_cast<std::int64_t>(30)));
    Orlix::EffectCoinClaim* coins = app.UI().CoinEffect();
    // No frame runs between the event and these checks, so the money is stored before a single
    // coin lands.
    EXPECT_TRUE(coins->IsFlying());
    EXPECT_EQ(coins->coinDes.Get(), app.UI().gamePlayUIGroup.Get()->settingBtn.Get());
    EXPECT_EQ(app.Player().money, 30);
}

TEST(EffectReceiveItem, CardRisesTurnsOverThenOffersTheClaimOnce) {
    GameTestApp app;
    Orlix::EffectReceiveItem* effect = app.UI().ReceiveItemEffect();
    int claimed = 0;
    effect->onClaimCard = [&claimed] { ++claimed; };
    effect->StartEffect(1, 3);
    Orlix::CardBase* card = effect->cardEffect.Get();
    engine::GameObject* claim = effect->buttonClaim.Get()->gameObject();
    EXPECT_FALSE(card->IsFaceUp());
    EXPECT_LT(card->gameObject()->transform()->anchoredPosition().y, -500.0f);
    // Up (0.3 s), the pause (0.3 s), then half of the squeeze.
    app.Frames(18 + 18 + 5);
    // Half of the turn lasts 0.15 s, or 9 frames; 5 frames in, the card is partly squeezed and
    // still face down.
    const float width = card->gameObject()->transform()->localScale().x;
    EXPECT_GT(width, 0.0f);
    EXPECT_LT(width, 1.0f);
    EXPECT_FALSE(card->IsFaceUp());
    EXPECT_FALSE(claim->activeSelf());
    // Covers the 4 frames left of the squeeze and the 9 of widening, with some to spare.
    app.Frames(30);
    EXPECT_TRUE(card->IsFaceUp());
    EXPECT_FLOAT_EQ(card->gameObject()->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(claim->activeSelf());
    EXPECT_TRUE(effect->glowEffect.Get()->activeSelf());
    ASSERT_TRUE(app.TapObject(*claim));
    // The result is ignored because the button may no longer take a tap; what counts is that
    // claimed stays at 1.
    app.TapObject(*claim);  // a second tap where the button was
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

}  // namespace
