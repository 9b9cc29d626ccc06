// The theme catalogue: backgrounds, text and camera colours of every board theme, by theme type.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/SpriteRef.h"
#include "player/ThemeType.h"

namespace Orlix {

class ThemeData {
public:
    struct Param {
        std::string name;  // as written in the enumeration
        ThemeType themeType = ThemeType::None;
        engine::SpriteRef backgroundSimple;
        engine::SpriteRef backgroundTile;
        engine::SpriteRef backgroundTop;
        engine::SpriteRef backgroundShop;
        engine::Color backgroundColor = engine::Color::white();
        engine::Color blurColor{0.0f, 0.0f, 0.0f, 0.6f};
        engine::Color textMainColor = engine::Color::white();
        engine::Color cameraColor{0.1f, 0.1f, 0.1f, 1.0f};
        std::vector<engine::Color> colors;
    };

    std::vector<Param> listTheme;

    // The entry of that type. A type without an entry is a catalogue error: it is logged and the
    // first entry answers (a default entry when the list is empty), so the board still draws.
    const Param& GetThemeParamByType(ThemeType themeType) const;
    // The entry of the player's currentThemeType.
    const Param& GetCurrentThemeParam() const;
    bool HasTheme(ThemeType themeType) const;

private:
    // Built from the list on first use, one entry per type (the first in list order wins).
    mutable std::unordered_map<int, std::size_t> m_Lookup;
    mutable bool m_LookupBuilt = false;
    void BuildLookup() const;
};

}  // namespace Orlix
