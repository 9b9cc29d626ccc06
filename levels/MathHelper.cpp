/*
 * Turns random draws into indices, by weight or among those not yet taken. Both ratio overloads
 * share one template, and the draws come in as functions, so a caller can fix them.
 */
#include "levels/MathHelper.h"

#include <algorithm>

namespace Orlix {

namespace {

template <typename T>
int PickByRatio(std::span<const T> ratio, int itemLength, const RandomUtils::FloatDraw& floatDraw,
                const RandomUtils::IntDraw& intDraw) {
    if (!ratio.empty()) {
        float sum = 0.0f;
        for (const T entry : ratio) {
            sum += static_cast<float>(entry);
        }
        const float r = floatDraw(0.0f, sum);
        float running = 0.0f;
        for (std::size_t i = 0; i < ratio.size(); ++i) {
            // Because the test below accepts equality, a draw of 0 would otherwise pick a leading
            // zero weight. With weights 1, 0, 3 the total is 4: a draw of 1 gives index 0 and 2.5
            // gives index 2.
            if (ratio[i] <= 0) {
                continue;
            }
            running += static_cast<float>(ratio[i]);
            if (r <= running) {
                return static_cast<int>(i);
            }
        }
    }
    // Also reached when no weight is positive.
    if (itemLength <= 0) {
        return 0;
    }
    return intDraw(0, itemLength);
}

}  // namespace

int MathHelper::GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength,
                                          const RandomUtils::FloatDraw& floatDraw,
                                          const RandomUtils::IntDraw& intDraw) {
    return PickByRatio(ratio, itemLength, floatDraw, intDraw);
}

int MathHelper::GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength,
                                          const RandomUtils::FloatDraw& floatDraw,
                                          const RandomUtils::IntDraw& intDraw) {
    return PickByRatio(ratio, itemLength, floatDraw, intDraw);
}

std::vector<int>& MathHelper::listTemp() {
    static std::vector<int> scratch;
    return scratch;
}

int MathHelper::GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount,
                                     const RandomUtils::IntDraw& draw) {
    std::vector<int>& free = listTemp();
    // The scratch list is static and still holds the previous call's indices.
    free.clear();
    // With 0 and 2 used out of 4, `free` holds 1 and 3. Duplicates or out-of-range values in
    // `listUsed` change nothing.
    for (int i = 0; i < itemCount; ++i) {
        if (std::find(listUsed.begin(), listUsed.end(), i) == listUsed.end()) {
            free.push_back(i);
        }
    }
    if (free.empty()) {
        return -1;
    }
    return free[static_cast<std::size_t>(draw(0, static_cast<std::int32_t>(free.size())))];
}

}  // namespace Orlix
