// The play-screen and board changes that follow the A/B tests' values, as slots that the folders
// owning the screen and the board fill in.
//
// The A/B tests sit below the screens and the board, so they reach them only through these slots.
// ui/ installs the play-screen slots and gameplay/ the board's when the process starts; each slot
// looks its group up when it runs and does nothing while that group is missing. An empty slot is
// never called. Main thread only.
#pragma once

#include <functional>

namespace Orlix {

struct AbTestHooks {
    // Shows the add-one-tube button and places the restart button (BaseController::UpdateAbTestAdOneTube).
    std::function<void()> updateAdOneTube;
    // Shows the undo button (BaseController::UpdateAbTestUndo).
    std::function<void()> updateUndo;
    // Applies the water-ball flag to the board's tubes.
    std::function<void()> updateWaterBall;
    // Hides the play screen's shop button.
    std::function<void()> hideShopButton;

    // The one set of slots of the process.
    static AbTestHooks& Installed();
};

}  // namespace Orlix
