// The engine showcase, shown by the game until its own scene exists: buttons, a text in each of
// the five languages, a masked shape that rotates, a tween and particle bursts.
//
// Object names are stable for tests and autoplay: "Showcase" (the canvas), "MainCamera",
// "Button_Play", "Button_Shop", "Button_Quit", "Status", "Text_en" … "Text_ko", "MaskWindow",
// "Liquid", "Ball", "Sparks". Pictures come from assets/sprites/showcase.json.
#pragma once

#include "engine/core/Scene.h"
#include "engine/math/Color.h"

namespace Orlix::app {

// The background colour of the main camera (tests read it back from screenshots).
inline constexpr engine::Color kShowcaseBackground{27 / 255.0f, 36 / 255.0f, 64 / 255.0f, 1.0f};

void BuildShowcaseScene(engine::Scene& scene);

}  // namespace Orlix::app
