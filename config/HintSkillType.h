// The paid aids a player can use during a level.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Orlix {

enum class HintSkillType : int { Setting = 0, Undo = 1, Hint = 2, AddTube = 3, Restart = 4 };

inline constexpr std::array<std::string_view, 5> kHintSkillTypeNames = {"Setting", "Undo", "Hint", "AddTube",
                                                                        "Restart"};

// The type spelled by its name ("Hint") or nothing.
inline std::optional<HintSkillType> HintSkillTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kHintSkillTypeNames.size(); ++i) {
        if (kHintSkillTypeNames[i] == name) {
            return static_cast<HintSkillType>(i);
        }
    }
    return std::nullopt;
}

}  // namespace Orlix
