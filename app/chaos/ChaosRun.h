// The chaos run (`orlix-pour --headless --fixed-step --chaos SEED --frames N`): the real game on
// the fixed-step clock, played by ChaosInput and checked by ChaosInvariants after every frame.
//
// Every few thousand frames (and whenever Escape quits the game) the game is quit as a player would
// quit it and started again in the same process on the same data folder, from what it saved: a
// fresh settings store read from the disk, fresh registries and a new scene. The seed decides the
// input and the session lengths, so a run replays exactly.
//
// Exit 0: every invariant held for N frames (one summary line on stdout). Exit 1: the seed, the
// frame, the invariant that broke with what was seen, the last 50 inputs and the command that
// replays the run, on stderr.
#pragma once

#include "app/common/AppOptions.h"

namespace Orlix::app {

int RunChaos(const AppOptions& options);

}  // namespace Orlix::app
