// A named picture that UI images and inline text tags draw: a texture region and its pixel size.
#pragma once

#include <string>

#include "engine/render/Painter.h"

namespace engine {

struct Sprite {
    std::string name;
    TextureId texture = kNoTexture;
    UvRect uv;
    int width = 0;  // pixels of the region, which is also the sprite's natural size in canvas units
    int height = 0;
};

}  // namespace engine
