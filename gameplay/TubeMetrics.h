// The size of a tube's rectangle in board units: what the prefab builds and what the board layout
// spaces (the skins place their parts inside it).
#pragma once

namespace Orlix {

inline constexpr float kTubeWidth = 136.0f;
inline constexpr float kTubeHeight = 479.0f;

}  // namespace Orlix
