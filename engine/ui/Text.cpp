/*
 * Lays a string out, rasterises it into a cached texture and draws that texture in the rectangle,
 * followed by any inline sprites. The setters only store values; Draw gathers the layout inputs
 * into a key and calls Rebuild when the key or the graphics generation differs from the last
 * build. With best fit on, Draw first has Fit choose a size and decide on wrapping. Layout and
 * raster work in pixels, so Draw divides their results by its pixels-per-unit ratio to get local
 * units. DrawnArea returns what the last Draw stored.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

TextHAlign Horizontal(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TextHAlign::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextHAlign::Right;
        default:
            return TextHAlign::Center;
    }
}

// 0 top, 0.5 middle, 1 bottom.
float VerticalShare(TextAnchor a) {
    // Draw multiplies this share by the free height: a block 40 high in a rectangle 100 high
    // starts 30 below the top when the share is 0.5.
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0.0f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.5f;
    }
}

}  // namespace

Text::Text() {
    SetRaycastTarget(false);
}

// A copy shares the look, not the cached texture.
Text::Text(const Text& other)
    : Cloneable<Text, Graphic>(other),
      m_text(other.m_text),
      m_fontSize(other.m_fontSize),
      m_alignment(other.m_alignment),
      m_wrap(other.m_wrap),
      m_richText(other.m_richText),
      m_lineSpacing(other.m_lineSpacing),
      m_bestFitMin(other.m_bestFitMin) {}

void Text::SetText(std::string text) {
    m_text = std::move(text);
}
void Text::SetFontSize(float size) {
    // The lower bound also matters to Draw, which divides by the font size.
    m_fontSize = std::clamp(size, 1.0f, 400.0f);
}
void Text::SetAlignment(TextAnchor anchor) {
    m_alignment = anchor;
}
void Text::SetWordWrap(bool on) {
    m_wrap = on;
}
void Text::SetRichText(bool on) {
    m_richText = on;
}
void Text::SetLineSpacing(float spacing) {
    m_lineSpacing = std::clamp(spacing, 0.1f, 10.0f);
}
void Text::SetBestFit(float minSize) {
    // Zero or less is stored as 0, while a small positive value such as 0.3 is raised to 1.
    m_bestFitMin = minSize <= 0.0f ? 0.0f : std::clamp(minSize, 1.0f, 400.0f);
}

void Text::Fit(Graphics& graphics, const Rect& rect) {
    // A minimum above the font size is lowered to it, so the search never enlarges the text.
    const float minSize = std::min(m_bestFitMin, m_fontSize);
    // A search may lay the text out many times, so it is skipped while these inputs match those of
    // the last one.
    if (m_Fit.text == m_text && m_Fit.width == rect.width && m_Fit.height == rect.height &&
        m_Fit.fontSize == m_fontSize && m_Fit.minSize == minSize && m_Fit.generation == graphics.Generation()) {
        return;
    }
    m_Fit.text = m_text;
    m_Fit.width = rect.width;
    m_Fit.height = rect.height;
    m_Fit.fontSize = m_fontSize;
    m_Fit.minSize = minSize;
    m_Fit.generation = graphics.Generation();
    // Measured in canvas units: a layout at pixel size s is the text at font size s.
    const auto fits = [&](int size, bool wrap) {
        TextLayoutOptions o;
        o.pixelSize = size;
        o.wrap = wrap;
        o.maxWidth = wrap ? rect.width : 0.0f;
        o.lineSpacing = m_lineSpacing;
        o.richText = m_richText;
        const TextLayoutResult r = LayoutText(graphics.Fonts(), m_text, o);
        float widest = 0.0f;
        for (float w : r.lineWidths) {
            widest = std::max(widest, w);
        }
        return widest <= rect.width + 0.5f && r.height <= rect.height + 0.5f;
    };
    // The largest whole size in [low, high] that fits, or 0; a smaller text never takes more room.
    const auto largest = [&](int low, int high, bool wrap) {
        // Testing low first gives the loop its invariant: low is a size known to fit.
        if (low > high || !fits(low, wrap)) {
            return 0;
        }
        while (low < high) {
            // Rounds up so the loop ends: with low 10 and high 11, rounding down would test 10
            // again and leave low unchanged.
            const int mid = (low + high + 1) / 2;
            if (fits(mid, wrap)) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        return low;
    };
    // Rounding inwards keeps whole sizes within the limits: 12.3 to 20.5 is searched as 13 to 20.
    // If both limits are 20.5 the range is empty, largest returns 0 and the minimum size is used.
    const int high = std::max(1, static_cast<int>(std::floor(m_fontSize)));
    const int low = std::max(1, static_cast<int>(std::ceil(minSize)));
    if (fits(high, false) || m_fontSize < 1.0f) {
        m_Fit.size = m_fontSize;
        m_Fit.wrap = false;
        return;
    }
    // Every size down to the minimum is tried unwrapped before wrapping is considered, so small
    // unwrapped text wins over larger wrapped text.
    if (const int size = largest(low, high, false); size > 0) {
        m_Fit.size = static_cast<float>(size);
        m_Fit.wrap = false;
        return;
    }
    const int wrapped = largest(low, high, true);
    m_Fit.size = wrapped > 0 ? static_cast<float>(wrapped) : minSize;
    m_Fit.wrap = true;
}

Rect Text::DrawnArea(const Rect& rect) const {
    return m_Built ? m_DrawnArea : Rect{rect.center().x, rect.center().y, 0.0f, 0.0f};
}

// Reads the layout settings from the key rather than the members, so the stored key describes
// exactly what was laid out. RasterizeText also fills m_InkLeft, which Draw needs to place the
// texture.
void Text::Rebuild(Graphics& graphics, const CacheKey& key) {
    TextLayoutOptions o;
    o.pixelSize = key.pixelSize;
    o.maxWidth = static_cast<float>(key.wrapWidth);
    o.wrap = key.wrap;
    o.align = Horizontal(key.alignment);
    o.lineSpacing = key.lineSpacing;
    o.richText = key.rich;
    SpriteLibrary& sprites = graphics.Sprites();
    const SpriteAspect aspect = [&sprites](const std::string& name, int index) {
        const Sprite* s = sprites.Get(name, index);
        return (s != nullptr && s->height > 0) ? static_cast<float>(s->width) / static_cast<float>(s->height)
                                               : -1.0f;
    };
    m_Layout = LayoutText(graphics.Fonts(), key.text, o, aspect);
    m_Texture.Set(RasterizeText(graphics.Fonts(), m_Layout, key.pixelSize, &m_InkLeft));
    m_Key = key;
    m_Built = true;
    m_BuiltGeneration = graphics.Generation();
}

// Lays out at the font size rounded to a whole number, ignoring best fit, and takes one pixel as
// one unit. The draw cache is left alone; without a current Graphics the result is zero.
Vector2 Text::PreferredSize() {
    Graphics* g = Graphics::Current();
    if (g == nullptr) {
        return {};
    }
    TextLayoutOptions o;
    o.pixelSize = static_cast<int>(std::lround(m_fontSize));
    o.wrap = m_wrap;
    o.maxWidth = transform() != nullptr && m_wrap ? transform()->sizeDelta().x : 0.0f;
    o.lineSpacing = m_lineSpacing;
    o.richText = m_richText;
    const TextLayoutResult r = LayoutText(g->Fonts(), m_text, o);
    float widest = 0.0f;  // a wrapped layout is as wide as its box; the text needs its widest line
    for (float w : r.lineWidths) {
        widest = std::max(widest, w);
    }
    return {widest, r.height};
}

void Text::Draw(UiDrawContext& ctx) {
    if (ctx.graphics == nullptr || m_text.empty()) {
        // Makes DrawnArea collapse to a point at the rectangle's centre and forces a rebuild once
        // there is text to draw again.
        m_Built = false;
        return;
    }
    float fontSize = m_fontSize;
    bool wrap = m_wrap;
    if (bestFit()) {
        Fit(*ctx.graphics, ctx.rect);
        fontSize = m_Fit.size;
        wrap = m_Fit.wrap || m_wrap;
    } else {
        m_Fit.size = m_fontSize;
        m_Fit.wrap = m_wrap;
    }
    // Rasterise near the drawn pixel size so text stays sharp at any window size. The size is
    // taken from a ladder of steps about 6% apart, so a label under a scale tween is rebuilt a
    // few times rather than every frame; the small difference is scaled when drawing.
    const float wanted = std::max(1.0f, fontSize * ctx.PixelsPerUnit());
    // For a wanted size of 30 the nearest step is 58, and 1.06 to the power 58 is about 29.4,
    // giving 29 pixels.
    const float step = std::round(std::log(wanted) / std::log(1.06f));
    const int pixelSize = std::clamp(static_cast<int>(std::lround(std::pow(1.06f, step))), 1, 512);
    // Uses the size actually rasterised, not the wanted one, so the ladder's rounding cancels out:
    // 29 pixels for font size 20 gives 1.45 pixels per unit.
    const float ppu = static_cast<float>(pixelSize) / fontSize;
    CacheKey key;
    key.text = m_text;
    key.pixelSize = pixelSize;
    // Stays 0 without wrapping, so a width change alone does not cause a rebuild.
    key.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(ctx.rect.width * ppu))) : 0;
    key.alignment = m_alignment;
    key.wrap = wrap;
    key.rich = m_richText;
    key.lineSpacing = m_lineSpacing;
    // Colour and position are not in the key because they are applied when drawing; a fade or a
    // move reuses the texture.
    if (!m_Built || !(key == m_Key) || m_BuiltGeneration != ctx.graphics->Generation()) {
        Rebuild(*ctx.graphics, key);
    }
    // Place the block in the rectangle: its pixel size converted back to local units.
    const float blockW = m_Layout.width / ppu;
    const float blockH = m_Layout.height / ppu;
    const Rect& r = ctx.rect;
    float left = r.x;
    // A wrapped layout is already aligned inside its box, so only an unwrapped block is shifted
    // here. One wider than the rectangle spills over on the side away from its alignment, or on
    // both sides when centred.
    if (!wrap) {
        const TextHAlign h = Horizontal(m_alignment);
        left = h == TextHAlign::Left    ? r.x
               : h == TextHAlign::Right ? r.xMax() - blockW
                                        : r.center().x - blockW * 0.5f;
    }
    const float top = r.yMax() - (r.height - blockH) * VerticalShare(m_alignment);
    // What the text covers: its widest line where the alignment puts it, over all its lines.
    float widest = 0.0f;
    for (float w : m_Layout.lineWidths) {
        widest = std::max(widest, w / ppu);
    }
    // A wrapped block spans its whole box, so the offset of its lines is worked out here: a widest
    // line of 120 centred in a box of 200 starts 40 in.
    float inkLeft = left;
    if (wrap) {
        const TextHAlign h = Horizontal(m_alignment);
        const float boxW = m_Layout.width / ppu;
        inkLeft = h == TextHAlign::Left    ? left
                  : h == TextHAlign::Right ? left + boxW - widest
                                           : left + (boxW - widest) * 0.5f;
    }
    m_DrawnArea = {inkLeft, top - blockH, widest, blockH};
    if (m_Texture.Valid()) {
        const Rect area{
            left + static_cast<float>(m_InkLeft) / ppu, top - static_cast<float>(m_Texture.Height()) / ppu,
            static_cast<float>(m_Texture.Width()) / ppu, static_cast<float>(m_Texture.Height()) / ppu};
        ctx.DrawRect(m_Texture.Get(), area, {}, color());
    }
    for (const LaidSprite& s : m_Layout.sprites) {
        // Looked up on each draw; a name that is not found is skipped, and the rest of the layout
        // keeps its place.
        const Sprite* sprite = ctx.graphics->Sprites().Get(s.name, s.index);
        if (sprite == nullptr) {
            continue;
        }
        // Layout y runs down from the block's top while local y runs up. With top 100, y 10,
        // height 20 and 2 pixels per unit, the bottom edge is at 85.
        const Rect area{left + s.x / ppu, top - (s.y + s.height) / ppu, s.width / ppu, s.height / ppu};
        // Inline sprites keep their own colours; only the label's alpha applies.
        ctx.DrawRect(sprite->texture, area, sprite->uv, Color::white().WithAlpha(color().a));
    }
}

}  // namespace engine
