// Names a sprite (or texture) of the SpriteLibrary: what images, raw images and inline text tags
// point at. Resolved when drawn, so components can be built and copied without a renderer.
#pragma once

#include <string>

namespace engine {

struct SpriteRef {
    std::string name;  // empty: no sprite
    int index = 0;     // frame within the name (sprite sheets)

    SpriteRef() = default;
    SpriteRef(std::string n, int i = 0) : name(std::move(n)), index(i) {}  // NOLINT: a name is a sprite
    SpriteRef(const char* n) : name(n) {}                                  // NOLINT

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

}  // namespace engine
