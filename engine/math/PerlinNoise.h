// Two-dimensional gradient (Perlin) noise for wobbling effects such as water surfaces.
#pragma once

namespace engine {

// Smooth noise with values in about [0, 1] (0.5 at integer lattice points); the same point
// always gives the same value.
float PerlinNoise(float x, float y);

}  // namespace engine
