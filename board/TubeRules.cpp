/*
 * Judges a tube from a plain view of its layers, keeping no state, so callers can ask about any
 * arrangement without a real tube.
 */
#include "board/TubeRules.h"

namespace Orlix {

int TubeRules::TopRun(std::span<const int> bottomFirst) {
    if (bottomFirst.empty()) {
        return 0;
    }
    const int top = bottomFirst.back();
    int run = 0;
    // Walks down from the top and stops at the first other colour: {1, 2, 2} gives 2.
    for (auto it = bottomFirst.rbegin(); it != bottomFirst.rend() && *it == top; ++it) {
        ++run;
    }
    return run;
}

bool TubeRules::IsComplete(std::span<const int> bottomFirst, int count, int completionSize) {
    if (count == 0) {
        return true;
    }
    if (count < completionSize) {
        return false;
    }
    if (count != completionSize) {
        return true;
    }
    // count may exceed the layers passed in; without this test the loop would read past the span.
    if (static_cast<int>(bottomFirst.size()) < count) {
        return false;
    }
    const int bottom = bottomFirst[0];
    for (int i = 1; i < count; ++i) {
        if (bottomFirst[i] != bottom) {
            return false;
        }
    }
    return true;
}

}  // namespace Orlix
