/*
 * Draws a sprite, or a plain coloured rectangle when no sprite is set, whole or partly filled.
 * Draw looks the sprite up, fits it with DrawnRect, then emits one cut rectangle for straight
 * fills or hands over to DrawRadial for a fan of triangles. Each Draw also records what DrawnArea
 * answers afterwards, so that answer belongs to the latest draw.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// The clamp keeps the cuts in Draw from going negative and the sweep in DrawRadial within one
// turn.
void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// Takes one sprite pixel as one unit: a 256 x 128 sprite sets the size delta to (256, 128).
// Returns false, changing nothing, without a current Graphics, a sprite name, a transform or a
// matching sprite.
bool Image::SetNativeSize() {
    Graphics* g = Graphics::Current();
    if (g == nullptr || m_sprite.empty() || transform() == nullptr) {
        return false;
    }
    const Sprite* s = g->Sprites().Get(m_sprite.name, m_sprite.index);
    if (s == nullptr) {
        return false;
    }
    transform()->SetSizeDelta({static_cast<float>(s->width), static_cast<float>(s->height)});
    return true;
}

// Fits the sprite's proportions inside the rectangle, centred. A 200 x 100 sprite in a 100 x 100
// rectangle is the wider shape, so the height drops to 50 and y rises by 25. Zero sizes return the
// rectangle unchanged, which avoids dividing by them and covers an image without a sprite.
Rect Image::DrawnRect(const Rect& rect, float sw, float sh) const {
    if (!m_preserveAspect || sw <= 0.0f || sh <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    const float spriteAspect = sw / sh;
    const float rectAspect = rect.width / rect.height;
    Rect r = rect;
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y = rect.y + (rect.height - r.height) * 0.5f;
    } else {
        r.width = rect.height * spriteAspect;
        r.x = rect.x + (rect.width - r.width) * 0.5f;
    }
    return r;
}

// When nothing was drawn, the answer is an empty rectangle at the centre, so callers still get a
// position.
Rect Image::DrawnArea(const Rect& rect) const {
    if (!m_IsDrawn) {
        return {rect.center().x, rect.center().y, 0.0f, 0.0f};
    }
    return m_Drawn;
}

void Image::Draw(UiDrawContext& ctx) {
    // Cleared first, so leaving early over a missing sprite doesn't keep the previous frame's
    // answer.
    m_IsDrawn = false;
    TextureId texture = kNoTexture;
    UvRect uv;
    float sw = 0.0f;
    float sh = 0.0f;
    if (!m_sprite.empty()) {
        const Sprite* s =
            ctx.graphics != nullptr ? ctx.graphics->Sprites().Get(m_sprite.name, m_sprite.index) : nullptr;
        if (s == nullptr) {
            return;  // a missing picture draws nothing (the library has logged it)
        }
        texture = s->texture;
        uv = s->uv;
        sw = static_cast<float>(s->width);
        sh = static_cast<float>(s->height);
    }
    Rect r = DrawnRect(ctx.rect, sw, sh);
    // The fitted rectangle, recorded before a partial fill cuts it.
    m_Drawn = r;
    m_IsDrawn = m_type == ImageType::Simple || m_fillAmount > 0.0f;
    if (m_type == ImageType::Simple || m_fillAmount >= 1.0f) {
        ctx.DrawRect(texture, r, uv, color());
        return;
    }
    if (m_fillAmount <= 0.0f) {
        return;
    }
    switch (m_fillMethod) {
        // Shrinks rectangle and texture range together, so the picture is revealed rather than
        // squashed. v0 is the top edge: filling 0.25 of height 100 from the top draws the upper 25
        // units with the first quarter of the v range. Origins other than Top fill from the
        // bottom.
        case FillMethod::Vertical: {
            const float h = r.height * m_fillAmount;
            const float cut = (uv.v1 - uv.v0) * (1.0f - m_fillAmount);
            if (m_fillOrigin == FillOrigin::Top) {
                ctx.DrawRect(texture, {r.x, r.yMax() - h, r.width, h}, {uv.u0, uv.v0, uv.u1, uv.v1 - cut},
                             color());
            } else {
                ctx.DrawRect(texture, {r.x, r.y, r.width, h}, {uv.u0, uv.v0 + cut, uv.u1, uv.v1}, color());
            }
            break;
        }
        // The same cut along u; origins other than Right fill from the left.
        case FillMethod::Horizontal: {
            const float w = r.width * m_fillAmount;
            const float cut = (uv.u1 - uv.u0) * (1.0f - m_fillAmount);
            if (m_fillOrigin == FillOrigin::Right) {
                ctx.DrawRect(texture, {r.xMax() - w, r.y, w, r.height}, {uv.u0 + cut, uv.v0, uv.u1, uv.v1},
                             color());
            } else {
                ctx.DrawRect(texture, {r.x, r.y, w, r.height}, {uv.u0, uv.v0, uv.u1 - cut, uv.v1}, color());
            }
            break;
        }
        case FillMethod::Radial360:
            DrawRadial(ctx, r, texture, uv);
            break;
    }
}

// Angles run counter-clockwise from the right, with y up, so a clockwise fill has a negative
// sweep. Top, clockwise, 0.25 starts at 90 degrees and ends at 0, covering the upper right
// quarter.
void Image::DrawRadial(UiDrawContext& ctx, const Rect& r, TextureId texture, const UvRect& uv) {
    constexpr float kPi = std::numbers::pi_v<float>;
    float start = 0.0f;
    switch (m_fillOrigin) {
        case FillOrigin::Bottom:
            start = -kPi / 2;
            break;
        case FillOrigin::Right:
            start = 0.0f;
            break;
        case FillOrigin::Top:
            start = kPi / 2;
            break;
        case FillOrigin::Left:
            start = kPi;
            break;
    }
    const float sweep = 2.0f * kPi * m_fillAmount * (m_fillClockwise ? -1.0f : 1.0f);
    const Vector2 c = r.center();
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    // The point where a ray from the centre at angle t leaves the rectangle.
    auto edge = [&](float t) {
        const float dx = std::cos(t);
        const float dy = std::sin(t);
        const float kx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        const float ky = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        // The nearer side stops the ray. With half sizes 50 and 25 at 45 degrees, the distances
        // are about 70.7 and 35.4, so the point is (25, 25) from the centre. The huge value stands
        // for a side the ray runs parallel to.
        const float k = std::min(kx, ky);
        return Vector2{c.x + dx * k, c.y + dy * k};
    };
    auto vertex = [&](Vector2 p) {
        const float fu = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
        // Measured from the top, because v grows downward while local y grows upward.
        const float fv = r.height > 0 ? (r.yMax() - p.y) / r.height : 0.0f;
        const RenderPoint px = ctx.ToPixels(p);
        return RenderVertex{px.x, px.y, ctx.Tint(color()), uv.u0 + (uv.u1 - uv.u0) * fu,
                            uv.v0 + (uv.v1 - uv.v0) * fv};
    };
    std::vector<RenderVertex> verts;
    // Vertex 0 is the hub that all the fan's triangles share.
    verts.push_back(vertex(c));
    verts.push_back(vertex(edge(start)));
    // Step through the corner angles the sweep passes so the fan follows the rectangle's outline.
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                   std::atan2(-hh, hw)};
    const int steps = 64;
    for (int i = 1; i <= steps; ++i) {
        const float a0 = start + sweep * static_cast<float>(i - 1) / steps;
        const float a1 = start + sweep * static_cast<float>(i) / steps;
        for (float corner : cornerAngles) {
            // atan2 gives angles within half a turn of 0, but start plus sweep can reach from -2.5
            // pi to 3 pi, so each corner is also tried whole turns away.
            for (int wrap = -2; wrap <= 2; ++wrap) {
                const float ca = corner + 2.0f * kPi * static_cast<float>(wrap);
                // Strict on both ends: a corner exactly on a step's boundary is already added as
                // that step's end point.
                if ((ca > std::min(a0, a1)) && (ca < std::max(a0, a1))) {
                    verts.push_back(vertex(edge(ca)));
                }
            }
        }
        verts.push_back(vertex(edge(a1)));
    }
    std::vector<int> indices;
    // Joins neighbouring outline points to the hub: (0, 1, 2), (0, 2, 3) and so on.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    if (ctx.painter != nullptr) {
        ctx.painter->DrawTriangles(texture, verts, indices);
    }
}

}  // namespace engine
