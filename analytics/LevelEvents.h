// The gameplay and screen events whose only parameter is the level map (Level), one class per
// event name, each with the moment it is pushed.
#pragma once

#include "analytics/GameEvent.h"

namespace Orlix::TrackingEvent {

// Each level start outside a bonus level, after the board is built.
class PlayLevel final : public Level {
public:
    std::string Name() const override { return "play_level"; }
};

// The same moment, the first time the level is played; before PlayLevel.
class PlayLevelFirstTime final : public Level {
public:
    std::string Name() const override { return "play_level_first_time"; }
};

// A restart is confirmed.
class ReplayLevel final : public Level {
public:
    std::string Name() const override { return "replay_level"; }
};

// A restart, before its interstitial request.
class ShowFullAdAtLevel final : public Level {
public:
    std::string Name() const override { return "show_full_ad_at_level"; }
};

// The undo refill was earned with a rewarded advert.
class ShowRewardAdUndo final : public Level {
public:
    std::string Name() const override { return "show_reward_ad_undo"; }
};

// The extra tube was earned with a rewarded advert.
class ShowRewardAdAddTube final : public Level {
public:
    std::string Name() const override { return "show_reward_ad_add_tube"; }
};

// Right after either of the two above.
class ShowRewardAdAtLevel final : public Level {
public:
    std::string Name() const override { return "show_reward_ad_at_level"; }
};

// An undo carried out through the hint-skill system.
class HintUseUndo final : public Level {
public:
    std::string Name() const override { return "hint_use_undo"; }
};

// An extra tube granted through the hint-skill system.
class HintBuyTube final : public Level {
public:
    std::string Name() const override { return "hint_buy_tube"; }
};

// A hint carried out through the hint-skill system.
class HintUseGold final : public Level {
public:
    std::string Name() const override { return "hint_use_gold"; }
};

// A bonus level starts (after its rewarded advert, when one is required).
class BonusLevelPlay final : public Level {
public:
    std::string Name() const override { return "btn_bonus_level_play"; }
};

// The bonus-level offer is skipped.
class BonusLevelSkip final : public Level {
public:
    std::string Name() const override { return "btn_bonus_level_skip"; }
};

// A bonus level is quit from its quit popup.
class BonusLevelQuit final : public Level {
public:
    std::string Name() const override { return "btn_bonus_level_quit"; }
};

// The rating popup opens at a level end.
class PopupRatingShow final : public Level {
public:
    std::string Name() const override { return "popup_rating_show"; }
};

// The rating popup's rate button is pressed.
class PopupRatingClickLoveIt final : public Level {
public:
    std::string Name() const override { return "popup_rating_click_love_it"; }
};

// The rating popup is declined.
class PopupRatingClickNoThank final : public Level {
public:
    std::string Name() const override { return "popup_rating_click_no_thank"; }
};

// A random ball set is bought with gold in the shop.
class BuyRandomBall final : public Level {
public:
    std::string Name() const override { return "buy_random_ball"; }
};

// A random tube skin is bought with gold in the shop.
class BuyRandomTube final : public Level {
public:
    std::string Name() const override { return "buy_random_tube"; }
};

// A random theme is bought with gold in the shop.
class BuyRandomTheme final : public Level {
public:
    std::string Name() const override { return "buy_random_theme"; }
};

// The shop's rewarded gold was earned on the balls tab.
class ShowRewardAdRandomBall final : public Level {
public:
    std::string Name() const override { return "show_reward_ad_random_ball"; }
};

// The shop's rewarded gold was earned on the themes tab.
class ShowRewardAdRandomTheme final : public Level {
public:
    std::string Name() const override { return "show_reward_ad_random_theme"; }
};

}  // namespace Orlix::TrackingEvent
