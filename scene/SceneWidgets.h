// The building blocks the scene is made of: plain objects, labels, panels, dressed buttons and
// titled popup panels, each placed by anchored position and size on the 1080 x 1920 canvas. The plain
// objects and panels are the engine's own (engine/ui/Widgets.h); a label here also follows the language.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scene/UiStyle.h"

namespace scene {

inline const engine::Color kSceneBackground = engine::Color::FromRgba8(24, 30, 52);
inline const engine::Color kScenePanel = engine::Color::FromRgba8(40, 52, 92);
inline const engine::Color kSceneText = engine::Color::white();

using engine::widgets::Child;
using engine::widgets::Panel;

// A text that takes no taps; a caption that is a term of the localisation tables follows the language.
engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                    engine::Vector2 size, const std::string& text, float fontSize,
                    engine::Color color = kSceneText);
// A picture that takes no taps: the sprite tinted white, aspect kept.
engine::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size, const char* sprite, bool isActive = true);
// A button: a panel dressed in `look` (with an icon when one is named) and a label; answers its object.
engine::GameObject* MakeButton(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                               engine::Vector2 size, const std::string& label,
                               ButtonLook look = ButtonLook::Popup, const char* iconSprite = nullptr);
// The same, answering its button.
engine::ObjectHandle<engine::Button> ButtonOf(engine::GameObject* parent, const std::string& name,
                                              engine::Vector2 at, engine::Vector2 size,
                                              const std::string& label, ButtonLook look = ButtonLook::Popup,
                                              const char* iconSprite = nullptr);
// A popup panel of `size` (switched off) with its ribbon title, the title text and a close button.
engine::GameObject* PopupFrame(engine::GameObject* container, const std::string& name,
                               const std::string& title, engine::Vector2 size = {900, 700});
// The red round close button at the top right of a popup of `size`.
engine::ObjectHandle<engine::Button> CloseButton(engine::GameObject* popup,
                                                 engine::Vector2 size = {900, 700});

template <typename T>
T* PopupPanel(engine::GameObject* container, const std::string& name, const std::string& title,
              engine::Vector2 size = {900, 700}) {
    return PopupFrame(container, name, title, size)->AddComponent<T>();
}

}  // namespace scene
