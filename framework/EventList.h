// The names of every named event, declared once, with their arguments documented beside them.
//
// A name is its group's name, a dot and the constant's own name. Listeners compare names with
// plain string equality; there is no filtering by name in the dispatcher. Unless said otherwise a
// slot not mentioned is empty; "sender" is the raising component or empty.
#pragma once

namespace Orlix {

struct EventList {
    // Raised once by the data controller at its start; the data controller and EmptyController log
    // "event none". No arguments.
    static constexpr const char* NONE = "NONE";

    struct GamePlay {
        // Build the level for the player's current level counter. sender: the raiser or empty.
        static constexpr const char* INIT_LEVEL = "GamePlay.INIT_LEVEL";
        // A finished pour left every tube complete. sender: the game controller.
        static constexpr const char* GAME_OVER = "GamePlay.GAME_OVER";
        // Add gold. p0: amount (std::int64_t).
        static constexpr const char* ADD_MONEY = "GamePlay.ADD_MONEY";
        // Spend gold. p0: price (std::int64_t); p1: action run when paid, p2: action run when the
        // player cannot pay (both std::function<void()>). Passed on to the popups only when paid.
        static constexpr const char* CHECK_USE_MONEY = "GamePlay.CHECK_USE_MONEY";
        // The gold total changed. p0: new total (std::int64_t).
        static constexpr const char* UPDATE_MONEY = "GamePlay.UPDATE_MONEY";
        // Show a gold value in the shop text and coin bar. p0: value (std::int64_t).
        static constexpr const char* UPDATE_MONEY_TEXT = "GamePlay.UPDATE_MONEY_TEXT";
        // The new gold total has been stored in the player record. No arguments.
        static constexpr const char* ON_CHANGE_MONEY_DONE = "GamePlay.ON_CHANGE_MONEY_DONE";
        // A moved ball has landed: reset every tube's water effect. No arguments.
        static constexpr const char* RESET_WATER = "GamePlay.RESET_WATER";
        // The level-preview popup opened: board camera to preview mode. No arguments.
        static constexpr const char* ON_SHOW_PREVIEW_LEVEL = "GamePlay.ON_SHOW_PREVIEW_LEVEL";
        // The level-preview popup closed: board camera back. No arguments. (The name's spelling is
        // the one peers use and must stay.)
        static constexpr const char* ON_HIDE_PERVIEW_LEVEL = "GamePlay.ON_HIDE_PERVIEW_LEVEL";
        // Bring the top bar in front of the popups. No arguments.
        static constexpr const char* ON_SHOW_TOP_BAR = "GamePlay.ON_SHOW_TOP_BAR";
        // Put the top bar back below the popups. No arguments.
        static constexpr const char* ON_HIDE_TOP_BAR = "GamePlay.ON_HIDE_TOP_BAR";
        // Infinite lives were switched on or off. No arguments.
        static constexpr const char* ON_CHANGE_INFINITE_LIVE = "GamePlay.ON_CHANGE_INFINITE_LIVE";
        // Offer an interstitial advert if pacing allows. No arguments.
        static constexpr const char* ON_SHOW_FULL_ADS = "GamePlay.ON_SHOW_FULL_ADS";
        // The player record's language was set. No arguments.
        static constexpr const char* ON_CHANGE_LANGUAGE_DONE = "GamePlay.ON_CHANGE_LANGUAGE_DONE";
        // The A/B-test values were applied to the feature flags. No arguments.
        static constexpr const char* RESET_CONFIG = "GamePlay.RESET_CONFIG";
    };

    struct Sound {
        // A tube's liquid starts to flow. sender: the pouring tube; p0: pour duration in seconds (float).
        static constexpr const char* POUR_WATER = "Sound.POUR_WATER";
    };

    struct Service {
        // The analytics back-end is ready. sender: the service hub.
        static constexpr const char* FIREBASE_LOADED = "Service.FIREBASE_LOADED";
        // The social analytics back-end is ready. sender: the service hub.
        static constexpr const char* FACEBOOK_LOADED = "Service.FACEBOOK_LOADED";
        // The ad network is ready. sender: the service hub or empty.
        static constexpr const char* INIT_AD_DONE = "Service.INIT_AD_DONE";
        // The remote store finished loading. sender: the service hub.
        static constexpr const char* REMOTE_CONFIG_LOADED = "Service.REMOTE_CONFIG_LOADED";
        // One second of real time passed. sender: the service hub.
        static constexpr const char* COUNT_ONE_SEC = "Service.COUNT_ONE_SEC";
        // Server time has been fetched. No arguments.
        static constexpr const char* UPDATE_TIME_SERVER = "Service.UPDATE_TIME_SERVER";
        // A rewarded advert was watched to the end, after the reward's own action ran. No arguments.
        static constexpr const char* SHOW_REWARD_DONE = "Service.SHOW_REWARD_DONE";
        // Raised by nobody; the service hub ignores it. No arguments.
        static constexpr const char* LOAD_SCENE = "Service.LOAD_SCENE";
    };
};

}  // namespace Orlix
