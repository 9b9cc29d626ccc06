// One entry of the player's hint-skill stock: how many uses of one skill the player holds.
#pragma once

#include <tuple>

#include "config/HintSkillType.h"
#include "platform/JsonRecord.h"

struct HintSkillData {
    HintSkillType skillType = HintSkillType::Setting;
    int amount = 0;

    bool operator==(const HintSkillData&) const = default;
};

template <>
struct platform::JsonRecord<HintSkillData> {
    static constexpr auto fields = std::tuple{JsonField{"skillType", &HintSkillData::skillType},
                                              JsonField{"amount", &HintSkillData::amount}};
};
