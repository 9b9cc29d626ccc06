// Shared steps of the screen scenarios: a one-pour board, winning it by taps, and the screens'
// object paths.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/LevelData.h"
#include "framework/Controllers.h"
#include "services/ServicesController.h"
#include "tests/support/GameTestApp.h"

namespace screens_test {

using namespace Orlix;

inline constexpr const char* kGiftScreen = "UICanvas/GroupGameOver";
inline constexpr const char* kGiftNext = "UICanvas/GroupGameOver/ButtonGroup/ButtonNext";
inline constexpr const char* kGiftButton = "UICanvas/GroupGameOver/ButtonGroup/ButtonGetGift";
inline constexpr const char* kPopups = "UICanvas/GroupPopup/";

using Overrides = std::vector<std::pair<std::string, std::string>>;

inline testing_support::GameTestApp::Options With(Overrides overrides, bool developerLog = false) {
    testing_support::GameTestApp::Options options;
    options.overrides = std::move(overrides);
    options.developerLog = developerLog;
    return options;
}

// The names of the analytics events the hub pushes while it lives.
class PushRecorder {
public:
    PushRecorder() {
        if (ServicesController* hub = Controllers::Get<ServicesController>()) {
            hub->onPushEvent = [this](const std::string& name) { names.push_back(name); };
        }
    }
    ~PushRecorder() {
        if (ServicesController* hub = Controllers::Get<ServicesController>()) {
            hub->onPushEvent = nullptr;
        }
    }
    PushRecorder(const PushRecorder&) = delete;
    PushRecorder& operator=(const PushRecorder&) = delete;

    std::vector<std::string> names;
};

// Two tubes, one pour from a win: the lone red layer onto three reds.
inline LevelData OnePourBoard() {
    LevelData level;
    level.numberTube = 2;
    level.tubes.push_back(TubeData{{0}});
    level.tubes.push_back(TubeData{{0, 0, 0}});
    return level;
}

// Deals the one-pour board as `levelCounter`, pours it and waits for the level end to show.
inline bool WinLevel(testing_support::GameTestApp& app, int levelCounter) {
    app.Deal(OnePourBoard(), levelCounter);
    app.TapTube(0);
    if (!app.Settle()) {
        return false;
    }
    app.TapTube(1);
    return app.WaitUntil([&app] { return app.UI().IsLevelEndShowing(); });
}

// Waits for the level end's next button to appear, then taps it as a player would.
inline bool TapNext(testing_support::GameTestApp& app) {
    if (!app.WaitUntil([&app] { return app.UI().LevelEndNextButton() != nullptr; })) {
        return false;
    }
    return app.TapObject(*app.UI().LevelEndNextButton()->gameObject());
}

}  // namespace screens_test
