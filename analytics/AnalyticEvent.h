// An analytics event as the game pushes it: a name, a value and its own parameters.
//
// The gameplay events of the catalogue that carry the level map ("level" = the player's level
// number, read when the event is made) are built with LevelEvent; GameOver adds the move count.
#pragma once

#include <any>
#include <map>
#include <string>
#include <utility>

namespace Orlix::TrackingEvent {

using Params = std::map<std::string, std::any>;

class AnalyticEvent {
public:
    AnalyticEvent(std::string name, float value = 1.0f, Params params = {})
        : Name(std::move(name)), m_Value(value), m_Params(std::move(params)) {}
    virtual ~AnalyticEvent() = default;

    std::string Name;
    float GetValue() const { return m_Value; }
    // A new map on every call.
    Params GetParams() const { return m_Params; }

private:
    float m_Value;
    Params m_Params;
};

// An event whose own parameter is the level map, with the level number read now.
AnalyticEvent LevelEvent(const std::string& name);
// "game_over": the level map and "move" = the level's move count.
AnalyticEvent GameOver(int countMove);

// Names of the gameplay events with the level map, as the catalogue spells them.
inline constexpr const char* kPlayLevel = "play_level";
inline constexpr const char* kPlayLevelFirstTime = "play_level_first_time";
inline constexpr const char* kReplayLevel = "replay_level";
inline constexpr const char* kShowFullAdAtLevel = "show_full_ad_at_level";
inline constexpr const char* kShowRewardAdUndo = "show_reward_ad_undo";
inline constexpr const char* kShowRewardAdAddTube = "show_reward_ad_add_tube";
inline constexpr const char* kShowRewardAdAtLevel = "show_reward_ad_at_level";
inline constexpr const char* kHintUseUndo = "hint_use_undo";
inline constexpr const char* kHintBuyTube = "hint_buy_tube";
inline constexpr const char* kHintUseGold = "hint_use_gold";
inline constexpr const char* kBonusLevelPlay = "btn_bonus_level_play";
inline constexpr const char* kBonusLevelSkip = "btn_bonus_level_skip";
inline constexpr const char* kBonusLevelQuit = "btn_bonus_level_quit";
inline constexpr const char* kPopupRatingShow = "popup_rating_show";
inline constexpr const char* kPopupRatingClickLoveIt = "popup_rating_click_love_it";
inline constexpr const char* kPopupRatingClickNoThank = "popup_rating_click_no_thank";

}  // namespace Orlix::TrackingEvent
