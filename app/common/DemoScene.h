// A small scene that exercises the engine without a window: objects, a tween, a routine, a timed call.
//
// Used by `orlix-pour --headless` until the game's own scene is built, and by the app tests.
#pragma once

#include "engine/core/Scene.h"

namespace Orlix::app {

// Builds the demo under one root named "Demo".
void BuildDemoScene(engine::Scene& scene);

}  // namespace Orlix::app
