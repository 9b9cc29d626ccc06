// The stored form of a remembered board inside the player record: LevelData and TubeData members by name.
#pragma once

#include <tuple>

#include "board/LevelData.h"
#include "platform/JsonRecord.h"

template <>
struct platform::JsonRecord<TubeData> {
    static constexpr auto fields = std::tuple{JsonField{"liquids", &TubeData::liquids}};
};

template <>
struct platform::JsonRecord<LevelData> {
    static constexpr auto fields =
        std::tuple{JsonField{"numberTube", &LevelData::numberTube}, JsonField{"tubes", &LevelData::tubes}};
};
