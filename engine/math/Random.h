// The shared random source for cosmetic and non-reproducible draws (effects, shop picks).
//
// Reproducible game draws (level deals) use their own seeded generator; this one is shared by
// everything else and may be re-seeded with InitState (tests do). Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    // Integer in [min, maxExclusive); returns min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // Float in [min, maxInclusive]; both ends can come out. Order of the ends does not matter.
    static float Range(float min, float maxInclusive);
    // Float in [0, 1], both ends included.
    static float value();
    // Restarts the sequence: the same seed gives the same draws.
    static void InitState(int seed);
};

}  // namespace engine
