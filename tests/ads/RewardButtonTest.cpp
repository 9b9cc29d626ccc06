// The reward button's lock-out countdown and the house advert's texts.
#include <gtest/gtest.h>

#include "ads/AdOverlayView.h"
#include "ads/ButtonShowRewardWithDelay.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "l10n/LocalizationStore.h"

using namespace Orlix;

namespace ads_test {
namespace {

// Follows one lock of 65 s through to its end on a hand-driven clock, checking the text, the
// button and the two images together.
TEST(RewardButtonTest, LocksForItsDurationShowingTheTimeLeftThenRestoresItsText) {
    engine::Engine engine;
    engine::GameObject* object = engine.scene().CreateObject("RewardButton");
    auto* button = object->AddComponent<engine::Button>();
    auto* text = object->CreateChild("Text")->AddComponent<engine::Text>();
    text->SetText("FREE");
    engine::GameObject* normal = object->CreateChild("Normal");
    engine::GameObject* disabled = object->CreateChild("Disabled");
    // The component is added while its object is inactive, so the handles and the clock are set
    // before it first wakes.
    object->SetActive(false);
    auto* reward = object->AddComponent<ButtonShowRewardWithDelay>();
    reward->button = engine::ObjectHandle<engine::Button>(button);
    reward->buttonText = engine::ObjectHandle<engine::Text>(text);
    reward->imageNormal = engine::ObjectHandle<engine::GameObject>(normal);
    reward->imageDisable = engine::ObjectHandle<engine::GameObject>(disabled);
    double now = 1000.0;
    reward->clock = [&now] { return now; };
    object->SetActive(true);
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(disabled->activeSelf());

    // The duration is set before the countdown starts; the label then changes with the next frame.
    reward->SetDuration(65.0f);
    reward->StartCountDown();
    engine.Frame();
    EXPECT_EQ(text->text(), "01:05");
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(disabled->activeSelf());
    EXPECT_FALSE(normal->activeSelf());

    now += 64.5;  // time away from the game counts
    engine.Frame();
    // Half a second is left. The label drops fractions and already reads zero, but the lock holds
    // until the time has really run out.
    EXPECT_EQ(text->text(), "00:00");
    EXPECT_TRUE(reward->isCountDown);
    // 65.1 s have now passed, so the next frame unlocks the button and puts back the text it had
    // before the lock.
    now += 0.6;
    engine.Frame();
    EXPECT_FALSE(reward->isCountDown);
    EXPECT_EQ(text->text(), "FREE");
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(normal->activeSelf());
}

// Fractions are cut off, not rounded, so 9.9 reads as 9 seconds, and negative times show as zero.
TEST(RewardButtonTest, FormatsMinutesAndSecondsWithTwoDigits) {
    EXPECT_EQ(ButtonShowRewardWithDelay::FormatTime(65.0f), "01:05");
    EXPECT_EQ(ButtonShowRewardWithDelay::FormatTime(9.9f), "00:09");
    EXPECT_EQ(ButtonShowRewardWithDelay::FormatTime(600.0f), "10:00");
    EXPECT_EQ(ButtonShowRewardWithDelay::FormatTime(-1.0f), "00:00");
}

// Unlike the button's label, this countdown rounds up: 15 - 3.2 = 11.8 shows as 12. The reward
// counts as earned as soon as the elapsed time equals the countdown, and an interstitial at that
// same point offers closing instead.
TEST(AdOverlayTextTest, CountdownSaysWhenTheRewardIsEarned) {
    sdk::AdNetwork::Display display;
    display.format = sdk::AdNetwork::Format::Rewarded;
    display.countdownSeconds = 15.0f;
    display.elapsed = 3.2f;
    EXPECT_EQ(AdOverlayView::CountdownText(display), "Reward in 12 s");
    display.elapsed = 15.0f;
    EXPECT_EQ(AdOverlayView::CountdownText(display), "Reward earned");
    display.format = sdk::AdNetwork::Format::Interstitial;
    EXPECT_EQ(AdOverlayView::CountdownText(display), "Tap X to close");
}

// The English sentences serve as the lookup keys, with {0} taking the seconds. The interstitial's
// 5 - 1.5 = 3.5 is rounded up to 4 in the same way.
TEST(AdOverlayTextTest, CountdownAndCaptionFollowThePlayersLanguage) {
    LocalizationStore& store = LocalizationStore::Instance();
    store.Reset();
    store.SetTable("English", {{"Reward in {0} s", "Reward in {0} s"}, {"{0} s", "{0} s"}});
    store.SetTable("Japanese", {{"Reward in {0} s", "報酬まであと{0}秒"},
                                {"{0} s", "{0}秒"},
                                {"New looks in the shop", "ショップに新しいデザイン"}});
    ASSERT_TRUE(store.SetCurrentLanguage("Japanese"));
    sdk::AdNetwork::Display display;
    display.format = sdk::AdNetwork::Format::Rewarded;
    display.countdownSeconds = 15.0f;
    display.elapsed = 3.2f;
    EXPECT_EQ(AdOverlayView::CountdownText(display), "報酬まであと12秒");
    display.format = sdk::AdNetwork::Format::Interstitial;
    display.countdownSeconds = 5.0f;
    display.elapsed = 1.5f;
    EXPECT_EQ(AdOverlayView::CountdownText(display), "4秒");
    EXPECT_EQ(AdOverlayView::CaptionText(display), "ショップに新しいデザイン");
    // Clears the shared store, so the Japanese tables don't carry over into other tests.
    store.Reset();
}

}  // namespace
}  // namespace ads_test
