/*
 * Fills the component's rectangle with a chosen part of a texture, or with the plain colour when
 * no texture is named.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Draw(UiDrawContext& ctx) {
    if (m_texture.empty()) {
        ctx.DrawRect(kNoTexture, ctx.rect, {}, color());
        return;
    }
    const Sprite* s =
        ctx.graphics != nullptr ? ctx.graphics->Sprites().Get(m_texture.name, m_texture.index) : nullptr;
    if (s == nullptr) {
        return;
    }
    const UvRect& base = s->uv;
    const float du = base.u1 - base.u0;
    const float dv = base.v1 - base.v0;
    // The region is relative to the sprite's own area: if that spans u 0.5 to 1, region edges 0
    // and 0.5 become 0.5 and 0.75.
    const UvRect uv{base.u0 + m_uv.u0 * du, base.v0 + m_uv.v0 * dv, base.u0 + m_uv.u1 * du,
                    base.v0 + m_uv.v1 * dv};
    ctx.DrawRect(s->texture, ctx.rect, uv, color());
}

}  // namespace engine
