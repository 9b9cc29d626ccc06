// The game scene: every object of the play, built in code.
//
// Tree: the persistent container with the service hub and the data controller; the board canvas
// with the play group (16 tube slots, the ball template, tutorial objects, confetti); the UI canvas
// with the UI group (play screen, coin and lives bars, invalid-move panel, older level-end screen,
// popups, click blocker); and last the dispatcher's object with the A/B-test controller, the lives
// countdown, the game controller and the hint solver, whose dispatcher starts the whole game.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace Orlix::scene {

struct GameSceneOptions {
    // The game plays itself through the hint solver and its playback.
    bool autoplay = false;
    // After this many won levels (next pressed) the run ends; 0 for no limit.
    int levelLimit = 0;
    // The consent screen holds the game until consent is settled; with acceptConsentByTap its Accept
    // is tapped as soon as it shows (runs nobody watches).
    bool showConsent = true;
    bool acceptConsentByTap = false;
    // Feature-flag overrides NAME=VALUE, applied after the A/B-test step (already checked).
    std::vector<std::pair<std::string, std::string>> overrides;
};

// Names of the objects tests and tools look up.
inline constexpr const char* kTubeSlotPrefix = "Tube ";  // "Tube 0" ... "Tube 15"
inline constexpr int kTubeSlotCount = 16;

// The board's tubes in play, in board order: what the digit keys tap.
std::vector<engine::GameObject*> BoardTargets();

void BuildGameScene(engine::Scene& scene, const GameSceneOptions& options);

// Clears every process-wide registry the game scene fills (dispatcher, controllers, pool, find
// caches, template pools, hosts), so that another game scene can be built in the same process.
void ResetGameProcessState();

}  // namespace Orlix::scene
