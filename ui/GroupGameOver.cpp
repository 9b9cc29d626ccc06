/*
 * Runs the level-end screen with its next button, win banner and level gift. StartEffect shows the
 * screen, holds the button group back for half a second and calls SetGiftGroup, which rolls the
 * gold and has ShowBtn ask the progress bar whether a gift is offered; the answer picks the next
 * button's look. A rewarded ad from the gift button then raises the gold tenfold or changes the
 * tube. The look depends on gameOverScreenVersion, and moneyLevelGift carries the gold from the
 * roll to the reward.
 */
#include "ui/GroupGameOver.h"

#include <cmath>
#include <utility>

#include "config/Game.h"
#include "config/GameConfig.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "framework/Controllers.h"
#include "framework/Pool.h"
#include "l10n/LocalizationWrapper.h"
#include "player/PlayerSecret.h"
#include "player/PlayerSecretHost.h"
#include "services/ServicesController.h"
#include "ui/ScreenAnalytics.h"
#include "ui/ScreenHooks.h"

namespace Orlix {

const std::array<std::string, 6> GroupGameOver::TextWinBonus = {"You've done well", "Cool",  "Bravo",
                                                                "Awesome!",         "Great", "Nicely Done!"};

// Needs a Range that leaves out its upper bound: picks run from 0 to 5, and 6 would be past the
// end.
const std::string& GroupGameOver::RandomWinBonus() {
    const int pick = engine::Random::Range(0, static_cast<int>(TextWinBonus.size()));
    return TextWinBonus[static_cast<std::size_t>(pick)];
}

namespace {

engine::Text* LabelOf(engine::Button* button) {
    return button != nullptr ? button->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

// Written by hand to leave out the two listener ids, which belong to the source object's bindings;
// a copy that kept them could remove listeners it never added. A new field that copies should
// carry has to be listed here too, or they lose its value.
GroupGameOver::GroupGameOver(const GroupGameOver& other)
    : Cloneable(other),
      gameOverWinLose(other.gameOverWinLose),
      levelGiftProgress(other.levelGiftProgress),
      buttonGroup(other.buttonGroup),
      buttonNext(other.buttonNext),
      buttonGetGift(other.buttonGetGift),
      onClickNext(other.onClickNext),
      btnNextSkinNormal(other.btnNextSkinNormal),
      btnNextTextColorNormal(other.btnNextTextColorNormal),
      btnNextFontNormal(other.btnNextFontNormal),
      btnNextSkinWithGift(other.btnNextSkinWithGift),
      btnNextTextColorWithGift(other.btnNextTextColorWithGift),
      btnNextFontWithGift(other.btnNextFontWithGift),
      textLevel(other.textLevel),
      moneyLevelGift(other.moneyLevelGift) {}

void GroupGameOver::Awake() {
    Bind();
}

void GroupGameOver::OnDestroy() {
    Unbind();
    // The pending call captures this, so it must not outlive the screen.
    CancelCall("ShowGroupButton");
}

void GroupGameOver::Bind() {
    // Dropping the old listeners first keeps one click from running the action twice after a
    // second Bind.
    Unbind();
    engine::ObjectHandle<GroupGameOver> self(this);
    if (engine::Button* next = buttonNext.Get()) {
        m_NextListener = next->AddListener([self] {
            GroupGameOver* screen = self.Get();
            if (screen != nullptr && screen->onClickNext) {
                // A copy: the action may rebind the screen.
                auto action = screen->onClickNext;
                action();
            }
        });
    }
    if (engine::Button* gift = buttonGetGift.Get()) {
        m_GiftListener = gift->AddListener([self] {
            if (GroupGameOver* screen = self.Get()) {
                screen->OnAdsGiftClick();
            }
        });
    }
}

void GroupGameOver::Unbind() {
    if (engine::Button* next = buttonNext.Get(); next != nullptr && m_NextListener != 0) {
        next->RemoveListener(m_NextListener);
    }
    if (engine::Button* gift = buttonGetGift.Get(); gift != nullptr && m_GiftListener != 0) {
        gift->RemoveListener(m_GiftListener);
    }
    m_NextListener = 0;
    m_GiftListener = 0;
}

void GroupGameOver::StartEffect() {
    gameObject()->SetActive(true);
    if (engine::GameObject* group = buttonGroup.Get()) {
        group->SetActive(false);
    }
    const PlayerSecret& player = *Pool::Get<PlayerSecret>();
    LocalizationWrapper::Translation(
        textLevel, {LocalizeContent(kTextLevelFinished, true, std::to_string(player.levelUser()))});
    GroupGameOverWinLose* banner = gameOverWinLose.Get();
    if (Pool::Get<Game>()->gameOverScreenVersion == 1) {
        if (banner != nullptr) {
            LocalizationWrapper::Translation(banner->textWinLost, RandomWinBonus());
            banner->gameObject()->SetActive(true);
            banner->ShowTween();
        }
    } else if (banner != nullptr) {
        banner->gameObject()->SetActive(false);
    }
    // Showing the screen again restarts the half second instead of letting the first call reveal
    // the buttons early.
    CancelCall("ShowGroupButton");
    CallLater("ShowGroupButton", 0.5f, [this] { ShowGroupButton(); });
    SetGiftGroup();
}

void GroupGameOver::ShowGroupButton() {
    if (engine::GameObject* group = buttonGroup.Get()) {
        group->SetActive(true);
    }
}

// The bar is handed the gift button and answers whether a gift is offered; without a bar the
// button is hidden and the answer is no. The next button is restyled from that same answer.
void GroupGameOver::ShowBtn() {
    GroupLevelGiftProgress* bar = levelGiftProgress.Get();
    engine::Button* gift = buttonGetGift.Get();
    bool showGift = false;
    if (bar != nullptr) {
        showGift = bar->CheckShowBtnGift(gift);
    } else if (gift != nullptr) {
        gift->gameObject()->SetActive(false);
    }
    SetBtnNextSkin(showGift);
}

void GroupGameOver::SetGiftGroup() {
    const Game& game = *Pool::Get<Game>();
    GroupLevelGiftProgress* bar = levelGiftProgress.Get();
    if (!game.isHaveLevelGift) {
        if (bar != nullptr) {
            bar->gameObject()->SetActive(false);
        }
        // Still needed without the feature, since it also dresses the next button.
        ShowBtn();
        return;
    }
    if (bar != nullptr) {
        bar->gameObject()->SetActive(true);
        bar->SetShadowFill();
    }
    ShowBtn();
    engine::Text* money = bar != nullptr ? bar->textMoney.Get() : nullptr;
    if (money != nullptr) {
        money->gameObject()->SetActive(game.isHaveNewShopTab);
    }
    if (!game.isHaveNewShopTab) {
        return;
    }
    const engine::Vector2 range = Pool::Get<GameConfig>()->moneyEachLevelRange;
    const int low = static_cast<int>(std::trunc(range.x));
    const int high = static_cast<int>(std::trunc(range.y));
    // Fractions are cut off first: a range of 10.9 to 20.2 rolls between 10 and 20. Equal or
    // reversed bounds give the low one, so Range is not asked for an empty span.
    moneyLevelGift = high > low ? engine::Random::Range(low, high) : low;
    if (money != nullptr) {
        money->SetText(std::to_string(moneyLevelGift));
    }
    // With no new tube left to give, the offer changes to the tenfold gold that OnAdsGiftClick
    // applies by the same test.
    if (OwnsEveryTube()) {
        SetGiftText(kTextTenTimesGold);
    }
}

// Versions other than 1 and 2 leave the button as it is.
void GroupGameOver::SetBtnNextSkin(bool showGift) {
    engine::Button* next = buttonNext.Get();
    const int version = Pool::Get<Game>()->gameOverScreenVersion;
    if (version == 2) {
        if (next != nullptr) {
            if (engine::GameObject* area = next->gameObject()->Find(kClickFullScreen)) {
                area->SetActive(!showGift);
            }
        }
        SetNextText(showGift ? kTextLoseGift : kTextTapToContinue);
    } else if (version == 1) {
        if (next != nullptr) {
            if (auto* image = next->gameObject()->GetComponent<engine::Image>()) {
                const engine::SpriteRef& skin = showGift ? btnNextSkinWithGift : btnNextSkinNormal;
                // An unset skin keeps the current sprite rather than blanking the image.
                if (skin) {
                    image->SetSprite(skin);
                }
            }
            if (engine::Text* label = LabelOf(next)) {
                label->SetColor(showGift ? btnNextTextColorWithGift : btnNextTextColorNormal);
                label->SetFontSize(showGift ? btnNextFontWithGift : btnNextFontNormal);
            }
        }
        SetNextText(kTextNext);
    }
}

void GroupGameOver::OnAdsGiftClick() {
    ServicesController* services = Controllers::Get<ServicesController>();
    if (services == nullptr) {
        return;
    }
    // The reward comes after the ad, when the screen may be gone, hence a handle instead of this.
    engine::ObjectHandle<GroupGameOver> self(this);
    services->ShowRewardAds(
        [self] {
            GroupGameOver* screen = self.Get();
            if (screen == nullptr) {
                return;
            }
            PlayerSecret& player = *Pool::Get<PlayerSecret>();
            const Game& game = *Pool::Get<Game>();
            GroupLevelGiftProgress* bar = screen->levelGiftProgress.Get();
            const bool all = game.isHaveNewShopTab && OwnsEveryTube();
            // Stays -1 in the analytics when the gift was gold and no tube changed.
            int tube = -1;
            if (all) {
                // A gift of 25 becomes 250. The button is then hidden, so the same roll is not
                // multiplied twice.
                screen->moneyLevelGift *= 10;
                if (engine::Text* money = bar != nullptr ? bar->textMoney.Get() : nullptr) {
                    money->SetText(std::to_string(screen->moneyLevelGift));
                }
                if (engine::Button* gift = screen->buttonGetGift.Get()) {
                    gift->gameObject()->SetActive(false);
                }
                screen->SetNextText(game.gameOverScreenVersion == 2 ? kTextTapToContinue : kTextNext);
            } else {
                // Has to come first: currentTubeType is read after it, and the bar is then shown
                // that tube.
                player.ChangeTubeId();
                tube = player.currentTubeType;
                screen->ShowBtn();
                if (bar != nullptr) {
                    bar->ShowTube(ScreenHooks::Get().tubeShopIndex(tube));
                }
            }
            // Sent after the reward is applied, so on the gold path it carries the multiplied
            // amount.
            ScreenAnalytics::Push(
                "show_reward_ad_gift_box",
                AnalyticParams{
                    {"level", player.LevelName()}, {"tube", tube}, {"gold", screen->moneyLevelGift}});
        },
        {}, true);
}

void GroupGameOver::SetNextText(const std::string& term) {
    LocalizationWrapper::Translation(LabelOf(buttonNext.Get()), term);
}

void GroupGameOver::SetGiftText(const std::string& term) {
    LocalizationWrapper::Translation(LabelOf(buttonGetGift.Get()), term);
}

// Compares counts, not ids; a missing unlocked list counts as 0 owned.
bool GroupGameOver::OwnsEveryTube() {
    const PlayerSecret& player = *Pool::Get<PlayerSecret>();
    const int owned = player.unlockedTube ? static_cast<int>(player.unlockedTube->size()) : 0;
    return owned >= IPlayerSecretHost::Current().TubeSkinCount();
}

}  // namespace Orlix
