// One designer row of a hint skill: its price per use and the size of the pack the player can buy.
#pragma once

#include <string>

#include "config/HintSkillType.h"

namespace Orlix {

struct HintSkillInfo {
    HintSkillType skillType = HintSkillType::Setting;
    // Shown in the skill popup when the caller gives no text of its own.
    std::string description;
    // Name of the picture the popup shows.
    std::string shopIcon;
    int amountInPack = 0;
    int gold = 0;

    // Price of one pack.
    int PackGold() const { return amountInPack * gold; }

    bool operator==(const HintSkillInfo&) const = default;
};

}  // namespace Orlix
