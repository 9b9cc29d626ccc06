// Developer mode's objects, built only when DeveloperMode::IsOn() while the game scene is built: the
// developer menu in the popup container, the gesture on the level title that opens it, and the
// frame-time overlay on a canvas of its own over everything (switched off).
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Orlix {
class UIGroup;
}

namespace Orlix::scene {

void BuildDeveloperMode(engine::Scene& scene, Orlix::UIGroup* ui);

}  // namespace Orlix::scene
