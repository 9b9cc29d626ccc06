/*
 * Draws into the memory of an SDL surface with the raster loops, while the base class hands out
 * the texture ids. Each texture is therefore held twice under one id, in the base and as a span
 * image in m_Images, and creating, updating and destroying keep the two in step. A clear is only
 * noted in m_PendingClear; code that writes or reads pixels, ends the frame or changes the drawing
 * limit performs it first, unless an opaque fill of the whole target makes it needless. Rectangles
 * go out as a fill, an unscaled blit, a blit of a cached variant or, failing those, two triangles.
 */
#include "engine/render/OffscreenRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/PngWriter.h"
#include "platform/Log.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height) {
    // The largest accepted size already needs 16384 * 16384 * 4 bytes, which is 1 GiB of pixels.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        platform::LogError("Offscreen target: bad size " + std::to_string(width) + "x" +
                           std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        platform::LogError(std::string("Offscreen target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        platform::LogError(std::string("Offscreen renderer: ") + SDL_GetError());
        // Nothing owns the surface until the object below exists, so this path has to free it.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach. From here the object
    // owns the surface and frees it in its destructor.
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(surface, renderer));
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRenderer(renderer), m_Surface(surface) {
    // A surface made with SDL_CreateRGBSurfaceWithFormat is never RLE-encoded, so its pixels can be
    // written without locking; the pitch of a 32-bit surface is a whole number of pixels.
    m_Target = {static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
    // Starts as opaque black. The count uses the pitch, so padding at the row ends is filled too.
    std::fill_n(m_Target.pixels, static_cast<std::size_t>(m_Target.pitch) * m_Target.height, 0xFF000000u);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The SDL renderer draws into the surface, so it must go first.
    ReleaseNative();
    SDL_FreeSurface(m_Surface);
}

TextureId OffscreenRenderer::CreateTexture(int width, int height, std::span<const std::uint32_t> argb) {
    const TextureId id = SdlRenderer::CreateTexture(width, height, argb);
    // A texture the base refused gets no span image, so drawing with its id finds nothing.
    if (id != kNoTexture) {
        m_Images[id] = raster::MakeSpanImage(argb, width, height);
    }
    return id;
}

bool OffscreenRenderer::UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) {
    // The base goes first: when it rejects the update, the old image and its variants stay in use
    // together.
    if (!SdlRenderer::UpdateTexture(id, argb)) {
        return false;
    }
    // Variants are looked up by id, rectangle, size and colour, not by content, so the old ones
    // would still match and show the previous pixels.
    m_Variants.Drop(id);
    int w = 0;
    int h = 0;
    // The caller passes pixels without a size; the texture's own size gives the row length.
    TextureSize(id, w, h);
    m_Images[id] = raster::MakeSpanImage(argb, w, h);
    return true;
}

void OffscreenRenderer::DestroyTexture(TextureId id) {
    m_Variants.Drop(id);
    m_Images.erase(id);
    SdlRenderer::DestroyTexture(id);
}

void OffscreenRenderer::Clear(Rgba8 color) {
    // A second clear before any drawing just replaces the first.
    m_PendingClear = color;
}

void OffscreenRenderer::ApplyPendingClear() {
    if (!m_PendingClear) {
        return;
    }
    const Rgba8 c = *m_PendingClear;
    // Taken before the clip is looked at, so a clear that falls wholly outside the clip is used
    // up, not kept for later.
    m_PendingClear.reset();
    // A clear stores the colour as it is, without blending.
    const std::uint32_t p =
        (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    const raster::IRect& clip = m_Target.clip;
    const int x0 = std::max(clip.x0, 0);
    const int x1 = std::min(clip.x1, m_Target.width);
    const int y0 = std::max(clip.y0, 0);
    const int y1 = std::min(clip.y1, m_Target.height);
    // Only the columns need this test: a negative width would wrap to a huge count when cast to
    // size_t, while an empty row range simply ends the loop below.
    if (x1 <= x0) {
        return;
    }
    // With the whole target open the rows are filled as one run, padding included. Otherwise each
    // row is filled apart: on a target 100 wide, a clip from -5 to 40 becomes columns 0 to 39.
    if (x0 == 0 && y0 == 0 && x1 == m_Target.width && y1 == m_Target.height) {
        raster::FillPixels(m_Target.pixels, static_cast<std::size_t>(m_Target.pitch) * m_Target.height, p);
        return;
    }
    for (int y = y0; y < y1; ++y) {
        raster::FillPixels(m_Target.pixels + static_cast<std::size_t>(y) * m_Target.pitch + x0,
                           static_cast<std::size_t>(x1 - x0), p);
    }
}

bool OffscreenRenderer::LimitDrawing(const PixelBox* box) {
    // A clear still put off belongs to the drawing before the change of limit.
    ApplyPendingClear();
    // Null restores the clip a fresh Target has. The box is stored as given, not cut to the
    // target; ApplyPendingClear does that for itself.
    m_Target.clip =
        box != nullptr ? raster::IRect{box->x0, box->y0, box->x1, box->y1} : raster::Target{}.clip;
    return true;
}

void OffscreenRenderer::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                                      std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) {
        return;
    }
    raster::TriangleTexture tex;
    if (texture != kNoTexture) {
        // An unknown id draws nothing and leaves a pending clear pending.
        auto it = m_Images.find(texture);
        if (it == m_Images.end()) {
            return;
        }
        tex = {it->second.pixels.data(), it->second.width, it->second.height};
    }
    ApplyPendingClear();
    const int count = static_cast<int>(vertices.size());
    // One or two indices left over at the end are ignored: 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i];
        const int b = indices[i + 1];
        const int c = indices[i + 2];
        if (a < 0 || a >= count || b < 0 || b >= count || c < 0 || c >= count) {
            continue;
        }
        raster::DrawTriangle(m_Target, vertices[a], vertices[b], vertices[c], tex);
    }
}

void OffscreenRenderer::DrawTexturedRectAsTriangles(const raster::SpanImage& image, const PixelRect& d,
                                                    const UvRect& uv, Rgba8 color) {
    // Corners run clockwise from the top left, and both triangles share the diagonal from q[0] to
    // q[2]. The rectangle is used unrounded, so fractional positions reach the rasteriser.
    const std::array<RenderVertex, 4> q{{
        {d.x, d.y, color, uv.u0, uv.v0},
        {d.x + d.w, d.y, color, uv.u1, uv.v0},
        {d.x + d.w, d.y + d.h, color, uv.u1, uv.v1},
        {d.x, d.y + d.h, color, uv.u0, uv.v1},
    }};
    const raster::TriangleTexture tex{image.pixels.data(), image.width, image.height};
    raster::DrawTriangle(m_Target, q[0], q[1], q[2], tex);
    raster::DrawTriangle(m_Target, q[0], q[2], q[3], tex);
}

void OffscreenRenderer::DrawRect(TextureId texture, const PixelRect& d, const UvRect& uv, Rgba8 color) {
    if (d.w <= 0.0f || d.h <= 0.0f || color.a == 0) {
        return;
    }
    // Whole destination pixels, so a copy made at exactly that size is drawn unscaled.
    const int x0 = static_cast<int>(std::lround(d.x));
    const int y0 = static_cast<int>(std::lround(d.y));
    // Rounds both edges, not the width, so neighbours that share an edge meet without gap or
    // overlap: x 10.4 with width 10.2 covers 10 to 21, and a rectangle starting at 20.6 begins at
    // 21.
    const raster::IRect dst{x0, y0, static_cast<int>(std::lround(d.x + d.w)),
                            static_cast<int>(std::lround(d.y + d.h))};
    // Rounding can leave nothing: x 3.1 with width 0.3 runs from 3 to 3.
    if (dst.Empty()) {
        return;
    }
    if (texture == kNoTexture) {
        // The fill must be opaque, since a translucent one blends with the cleared colour beneath
        // it.
        if (m_PendingClear && color.a == 255 && dst.x0 <= 0 && dst.y0 <= 0 && dst.x1 >= m_Target.width &&
            dst.y1 >= m_Target.height) {
            m_PendingClear.reset();  // every pixel is about to be overwritten
        }
        ApplyPendingClear();
        raster::FillRect(m_Target, dst, color);
        return;
    }
    auto it = m_Images.find(texture);
    // Blits use the premultiplied image, while variants are built from the straight pixels, so
    // both must be there.
    const std::vector<std::uint32_t>* straight = SoftwarePixels(texture);
    if (it == m_Images.end() || straight == nullptr) {
        return;
    }
    ApplyPendingClear();
    const raster::SpanImage& image = it->second;
    const float w = static_cast<float>(image.width);
    const float h = static_cast<float>(image.height);
    // The source rectangle in whole texels: u from 0.25 to 0.75 on a texture 64 wide gives sx 16
    // and sw 32. At least one texel is kept when the range rounds to none.
    const int sx = static_cast<int>(std::lround(uv.u0 * w));
    const int sy = static_cast<int>(std::lround(uv.v0 * h));
    const int sw = std::max(1, static_cast<int>(std::lround(uv.u1 * w)) - sx);
    const int sh = std::max(1, static_cast<int>(std::lround(uv.v1 * h)) - sy);
    const int dw = dst.x1 - dst.x0;
    const int dh = dst.y1 - dst.y0;
    const bool plain = color == Rgba8{255, 255, 255, 255};
    if (plain && dw == sw && dh == sh) {
        raster::Blit(m_Target, image, {sx, sy, sx + sw, sy + sh}, x0, y0);
        return;
    }
    // Small tinted pictures (particles, fading icons) change colour too often to be worth a copy
    // each; they are sampled directly.
    const bool small = dw * dh < kMinTintedVariantPixels;
    // Untinted scaled pictures get a variant at any size, tinted ones from 4096 pixels up: 64x64
    // does, 63x64 does not.
    if (plain || !small) {
        // The position is not part of the key, so a picture that moves without changing size
        // reuses its copy.
        const VariantKey key{texture, color, sx, sy, sw, sh, dw, dh};
        // The variant is already scaled and tinted, so it is copied one to one. Without one, the
        // triangles below draw the picture.
        if (const raster::SpanImage* variant = m_Variants.Get(key, *straight, image.width, m_Frame)) {
            raster::Blit(m_Target, *variant, {0, 0, dw, dh}, x0, y0);
            return;
        }
    }
    DrawTexturedRectAsTriangles(image, d, uv, color);
}

void OffscreenRenderer::Present() {
    // Without this, a frame in which nothing was drawn would keep the previous picture.
    ApplyPendingClear();
    // This count is the time the variant cache is given with each lookup.
    ++m_Frame;
    SdlRenderer::Present();
}

std::vector<std::uint32_t> OffscreenRenderer::ReadPixels() {
    ApplyPendingClear();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(m_Target.width) *
                                      static_cast<std::size_t>(m_Target.height));
    // Copied row by row because the target's rows may be longer than its width, while the result
    // is packed tight.
    for (int y = 0; y < m_Target.height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * m_Target.width,
                    m_Target.pixels + static_cast<std::size_t>(y) * m_Target.pitch,
                    static_cast<std::size_t>(m_Target.width) * sizeof(std::uint32_t));
    }
    return pixels;
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& path) {
    if (m_Surface == nullptr || Native() == nullptr) {
        return false;
    }
    ApplyPendingClear();
    std::string error;
    // Reads the same memory m_Target points to, hence the clear above. The row length is passed in
    // pixels, as the pitch is in bytes.
    if (!WriteArgbPng(path, static_cast<const std::uint32_t*>(m_Surface->pixels), m_Surface->w, m_Surface->h,
                      m_Surface->pitch / 4, error)) {
        platform::LogError("Cannot write " + path.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
