// The offscreen target's own pixel loops: fills, blits of premultiplied pictures with per-row runs,
// and a scanline triangle rasteriser with affine texture mapping.
//
// SDL's software renderer converts, modulates and blends per pixel in general-purpose blitters;
// these loops do only what the engine needs, straight into a 32-bit ARGB target. Pictures are
// kept premultiplied, and each row is split once into runs that are fully opaque (copied), partly
// transparent (blended) or fully transparent (skipped). Blending is source-over: on premultiplied
// pixels, dst = src + dst * (255 - srcA) / 255 on all four channels, which is what SDL's blend mode
// gives for straight-alpha sources.
//
// Triangles cover the pixels whose centres lie inside them (half-open on the right and at the
// bottom), with edges evaluated the same way by every triangle sharing them, so a clipped polygon
// drawn as a fan blends each pixel exactly once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/TextureVariantCache.h"

namespace engine::raster {

// Half-open pixel rectangle [x0, x1) x [y0, y1).
using IRect = PixelBox;

// A 32-bit ARGB pixel buffer to draw into; pitch in pixels. Drawing changes only the pixels inside
// `clip` (and the buffer), and those exactly as without a clip: a picture redrawn in parts under
// clips is the same as one drawn whole.
struct Target {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    IRect clip{0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
};

// Premultiplied copy of a picture with its runs.
struct SpanImage {
    enum : std::uint8_t { kTransparent = 0, kTranslucent = 1, kOpaque = 2 };
    struct Run {
        std::int32_t x0 = 0;
        std::int32_t x1 = 0;
        std::uint8_t kind = kTranslucent;
    };
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;   // premultiplied ARGB
    std::vector<Run> runs;               // row after row; transparent runs are left out
    std::vector<std::uint32_t> rowRuns;  // height + 1 offsets into runs
};

// Straight ARGB to premultiplied ARGB (rounded).
std::uint32_t Premultiply(std::uint32_t straight);
// Premultiplied ARGB back to straight ARGB (rounded); 0 stays 0.
std::uint32_t Unpremultiply(std::uint32_t premultiplied);
// Source-over of a premultiplied pixel onto a pixel.
inline std::uint32_t BlendOver(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t ia = 255u - (src >> 24);
    std::uint32_t rb = (dst & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return src + (rb | ag);
}

// Stores one pixel value into n pixels. Sixteen at a time where the CPU allows: a loop of single
// stores runs at half speed or full depending on where its code happens to fall, so a whole-target
// clear took either about twice or once the time of the stores themselves from one build to another.
void FillPixels(std::uint32_t* dst, std::size_t n, std::uint32_t value);
// Blends n premultiplied pixels onto n target pixels, four at a time where the CPU allows.
void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int n);
// Blends one premultiplied pixel onto n target pixels.
void BlendRowConst(std::uint32_t src, std::uint32_t* dst, int n);

// Multiplies each channel of n pixels by the matching channel of `factors` (ARGB, 255 = one),
// rounded: a premultiplied pixel times a premultiplied colour.
void MultiplyRow(std::uint32_t* px, int n, std::uint32_t factors);

// Builds the premultiplied copy and runs of width*height straight ARGB pixels.
SpanImage MakeSpanImage(std::span<const std::uint32_t> straight, int width, int height);

// Fills a rectangle (clipped to the target) with a straight-alpha colour: a plain store when it is
// opaque, a blend otherwise.
void FillRect(const Target& t, IRect r, Rgba8 color);
// Draws the region `src` of `image` with its top-left corner at (dx, dy), clipped to the target.
void Blit(const Target& t, const SpanImage& image, IRect src, int dx, int dy);

// A texture for triangles: premultiplied pixels.
struct TriangleTexture {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};
// Draws one triangle: texture (nearest texel, affine) times the vertex colours, or the vertex
// colours alone when `texture` has no pixels. Clipped to the target.
void DrawTriangle(const Target& t, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                  const TriangleTexture& texture);

// Exact-size, pre-tinted premultiplied copies of texture regions (see TextureVariantCache, whose
// keys and resampling it shares), dropped least recently used first beyond a pixel budget.
class SpanImageCache {
public:
    explicit SpanImageCache(std::size_t budgetPixels = 16u * 1024u * 1024u) : m_Budget(budgetPixels) {}
    // The copy for `key`; null when it would take more than a quarter of the budget.
    const SpanImage* Get(const VariantKey& key, std::span<const std::uint32_t> straight, int textureWidth,
                         std::uint64_t frame);
    void Drop(TextureId texture);
    void Clear();
    std::size_t Count() const { return m_Entries.size(); }

private:
    struct Entry {
        SpanImage image;
        std::uint64_t lastUse = 0;
    };
    std::unordered_map<VariantKey, Entry, VariantKeyHash> m_Entries;
    std::size_t m_Budget;
    std::size_t m_Pixels = 0;
};

}  // namespace engine::raster
