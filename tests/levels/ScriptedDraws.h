// Draw functions for tests: each returns the next scripted value and records the bounds it was asked for.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "levels/RandomUtils.h"

struct ScriptedDraws {
    std::deque<float> floats;
    std::deque<std::int32_t> ints;
    std::vector<std::pair<float, float>> floatCalls;
    std::vector<std::pair<std::int32_t, std::int32_t>> intCalls;

    // The returned function refers to this object, so the object must outlive it and stay in
    // place. Functions obtained from repeated calls share one queue and one record.
    Orlix::RandomUtils::FloatDraw Float() {
        return [this](float min, float max) {
            floatCalls.emplace_back(min, max);
            // An exhausted script yields the lower bound. Scripted values are returned unchecked,
            // which lets a test supply one outside the requested bounds.
            const float value = floats.empty() ? min : floats.front();
            if (!floats.empty()) {
                floats.pop_front();
            }
            return value;
        };
    }
    Orlix::RandomUtils::IntDraw Int() {
        return [this](std::int32_t min, std::int32_t max) {
            intCalls.emplace_back(min, max);
            const std::int32_t value = ints.empty() ? min : ints.front();
            if (!ints.empty()) {
                ints.pop_front();
            }
            return value;
        };
    }
};
