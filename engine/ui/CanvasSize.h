// The size of the reference canvas every UI tree is laid out on: 1080 x 1920 units, portrait,
// origin at the centre. The window shows it scaled uniformly; art made for the full screen uses it too.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;
inline constexpr Vector2 kCanvasSize{kCanvasWidth, kCanvasHeight};

}  // namespace engine
