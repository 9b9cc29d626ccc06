// The stored form of a remembered board inside the player record: LevelData and TubeData members by name.
#pragma once

#include <tuple>

#include "board/LevelData.h"
#include "platform/JsonRecord.h"

template <>
struct platform::JsonRecord<Orlix::TubeData> {
    static constexpr auto fields = std::tuple{JsonField{"liquids", &Orlix::TubeData::liquids}};
};

template <>
struct platform::JsonRecord<Orlix::LevelData> {
    static constexpr auto fields = std::tuple{JsonField{"numberTube", &Orlix::LevelData::numberTube},
                                              JsonField{"tubes", &Orlix::LevelData::tubes}};
};
