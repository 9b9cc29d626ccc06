// The stored JSON form of a level, {"numberTube":5,"tubes":[{"liquids":[1,2,2,0]},...]}, both ways.
#pragma once

#include <nlohmann/json.hpp>

#include "board/LevelData.h"
#include "platform/Result.h"

namespace Orlix {

struct LevelDataJson {
    static nlohmann::json ToJson(const LevelData& level);
    // The level, or an error naming the offending member ("tubes[2].liquids[0]: ...").
    // Only the shape is checked here; what a board can hold is the caller's rule.
    static platform::Result<LevelData> FromJson(const nlohmann::json& json);
};

}  // namespace Orlix
