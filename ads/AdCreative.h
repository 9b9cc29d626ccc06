// What a house advert shows: one of the game's own themes with one of its tube skins, picked by the
// network's creative number.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/SpriteRef.h"

namespace Orlix {

struct AdCreative {
    std::string themeName;
    engine::SpriteRef themePicture;
    engine::SpriteRef tubePicture;
    engine::Color accent = engine::Color::white();

    // From the cosmetics catalogue in the Pool; an empty catalogue gives plain colours. The pictures
    // are drawn into the sprite library when there is one.
    static AdCreative Pick(int creative);
};

}  // namespace Orlix
