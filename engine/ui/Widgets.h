// The plain building blocks of a UI tree, each placed by anchored position and size on its parent:
// an empty object, a coloured panel, a sprite picture and a label.
//
// They know nothing of any game: looks, localisation and taps are added by the caller on the object
// answered. Every block is created as the parent's last child, so it draws over its elder siblings.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "engine/ui/Text.h"

namespace engine::widgets {

// An object with a rectangle of `size` whose pivot sits `at` from the parent's centre; created
// switched off when `isActive` is false.
GameObject* Child(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                  bool isActive = true);
// A child with a plain image of `color`; it takes taps like any image.
Image* Panel(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color,
             bool isActive = true);
// A child showing `sprite` untinted, stretched over its rectangle.
Image* Picture(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, SpriteRef sprite,
               bool isActive = true);
// A child with `text` centred in its rectangle at `fontSize`; it never takes taps.
Text* Label(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
            float fontSize, Color color = Color::white());

}  // namespace engine::widgets
