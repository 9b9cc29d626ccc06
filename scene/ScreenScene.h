// The screens of the UI canvas outside the play screen: the three level-end screens, every popup
// of the popup container and the reward effects.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace Orlix {
class TubeImage;
class UIGroup;

namespace scene {

// A glass tube picture with the parts TubeImage dresses from a skin, scaled to `height` units.
Orlix::TubeImage* TubePicture(engine::GameObject* parent, const char* name, engine::Vector2 at, float height);
// Points the screens' item drawing at the tube pictures built here (the shop replaces it with its
// own drawing of every tab).
void InstallScreenHooks();
// The older level-end screen in its two looks and the level-gift screen, all switched off.
void BuildLevelEndScreens(engine::GameObject* canvas, Orlix::UIGroup* ui);
// Every popup, switched off, in the container's child order.
void BuildPopups(engine::GameObject* container);
// The skill buttons of the hint-skill modes on the play screen (both groups), and the skill popup.
void BuildHintUI(engine::GameObject* playScreen, Orlix::UIGroup* ui);
void BuildHintSkillPopup(engine::GameObject* container);
// The flying coins and the card reveal, switched off.
void BuildEffects(engine::GameObject* container, Orlix::UIGroup* ui);

}  // namespace scene

}  // namespace Orlix
