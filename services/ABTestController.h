// Turns A/B-test assignments and results into feature-flag values at start.
//
// For now it holds the final step that runs for every player once the test list is complete: the
// results of the concluded tests written in a fixed order. Screen and player-record follow-ups of
// those results (refreshing buttons, granting free minor tubes) belong to the controller's start
// phase and are not done here.
#pragma once

#include "gameplay/Game.h"

class ABTestController {
public:
    // The final values, in this order: the results of tests 0 and 2 to 12, blindMode 2, test 17's
    // variant 0, test 20's variant 0, test 22's variant 1, test 24's result.
    static void ApplyFinalResults(Orlix::Game& game);

    // The concluded setting of one test, by its position in the test list; tests without a result
    // change nothing.
    static void ApplyResult(int testIndex, Orlix::Game& game);
    // One variant of one test; only the tests whose variants the final step uses are known here.
    static void ApplyVariant(int testIndex, int v, Orlix::Game& game);
};
