// What the screens' buttons ask of the level flow: the game controller's operations, handed to the
// UI group once at start (UIGroup::BindButtons). The screens bind their own buttons to these and to
// their own flows (the shop, the settings, the lives screens), and raise the named events.
//
// An empty action makes its button do nothing. isLocked answers true while a move or a multi pour
// runs, when the play screen's buttons must not react.
#pragma once

#include <functional>

namespace Orlix {

struct ScreenActions {
    std::function<void()> restart;
    std::function<void()> addTube;
    std::function<void()> undo;
    std::function<void()> hint;
    std::function<void()> backBonusLevel;
    // The level-end screens' next button.
    std::function<void()> nextLevel;
    std::function<void()> playBonusLevel;
    std::function<void()> skipBonusLevel;
    std::function<bool()> isLocked;
};

}  // namespace Orlix
