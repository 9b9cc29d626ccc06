// A UI picture that shows a texture region as is (uvRect), e.g. an animated surface texture.
//
// The texture is named like a sprite; no texture draws the plain colour, and a name the library
// does not know draws nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRef.h"

namespace engine {

class RawImage : public Cloneable<RawImage, Graphic> {
public:
    RawImage() = default;

    const SpriteRef& texture() const { return m_texture; }
    void SetTexture(SpriteRef texture) { m_texture = std::move(texture); }
    // Region of the texture shown, as fractions (x, y from the top left, width, height).
    UvRect uvRect() const { return m_uv; }
    void SetUvRect(UvRect uv) { m_uv = uv; }

    void Draw(UiDrawContext& ctx) override;

private:
    SpriteRef m_texture;
    UvRect m_uv;
};

}  // namespace engine
