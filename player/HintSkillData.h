// One entry of the player's hint-skill stock: how many uses of one skill the player holds.
#pragma once

#include <tuple>

#include "config/HintSkillType.h"
#include "platform/JsonRecord.h"

namespace Orlix {

struct HintSkillData {
    HintSkillType skillType = HintSkillType::Setting;
    int amount = 0;

    bool operator==(const HintSkillData&) const = default;
};

}  // namespace Orlix

template <>
struct platform::JsonRecord<Orlix::HintSkillData> {
    static constexpr auto fields = std::tuple{JsonField{"skillType", &Orlix::HintSkillData::skillType},
                                              JsonField{"amount", &Orlix::HintSkillData::amount}};
};
