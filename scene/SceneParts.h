// The two building blocks of every authored tree in the scene: a placed child object and a label.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Text;
}

namespace scene {

// A child of `parent` named `name`, centred at `at` with size `size`.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                          engine::Vector2 size, bool isActive = true);

// A text that takes no taps.
engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                    engine::Vector2 size, const std::string& text, float fontSize,
                    engine::Color color = engine::Color::white());

}  // namespace scene
