// The designer's hint-skill table and the texts of the offers made after a failed hint.
#pragma once

#include <string>
#include <vector>

#include "config/HintSkillInfo.h"

namespace Orlix {

struct HintSkillConfig {
    std::vector<HintSkillInfo> listSkill;
    std::string offerAddTubeDescription;
    std::string offerRestartDescription;

    // The first row of that type, or null. The loaded configuration has a row for every type.
    const HintSkillInfo* GetSkillInfo(HintSkillType type) const {
        for (const HintSkillInfo& info : listSkill) {
            if (info.skillType == type) {
                return &info;
            }
        }
        return nullptr;
    }
    // That row's price per use; 0 when the type has no row.
    int GetGold(HintSkillType type) const {
        const HintSkillInfo* info = GetSkillInfo(type);
        return info != nullptr ? info->gold : 0;
    }

    bool operator==(const HintSkillConfig&) const = default;
};

}  // namespace Orlix
