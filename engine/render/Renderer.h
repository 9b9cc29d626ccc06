// The one drawing interface of the engine: textures plus indexed, coloured, textured triangles.
//
// Backends (a window, an offscreen software target, a null recorder for tests) implement it; the
// Painter batches quads and clips them on top of it, and UI components never talk to a backend
// directly. Texture pixels are 32-bit ARGB words (0xAARRGGBB) with straight alpha; drawing blends
// with ordinary source-over alpha. All calls happen on the main thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the drawing target in pixels (for a HiDPI window: physical pixels).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Makes a texture from width*height ARGB words (row-major, top row first). Returns kNoTexture
    // when the backend cannot make one (the failure is logged); drawing with kNoTexture still works.
    virtual TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> argb) = 0;
    // Replaces all pixels of a texture of the same size; false when the id is unknown.
    virtual bool UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Pixel size of a texture; false when the id is unknown.
    virtual bool TextureSize(TextureId id, int& width, int& height) const = 0;

    // Starts a frame by filling the whole target with one colour.
    virtual void Clear(Rgba8 color) = 0;
    // Draws triangles: every three indices name one triangle of `vertices`.
    virtual void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                               std::span<const int> indices) = 0;
    // Draws an axis-aligned textured rectangle (uv.u0 < uv.u1 and uv.v0 < uv.v1 map onto it
    // unflipped). Backends whose rectangle path is faster than triangles say so in PrefersRects();
    // the default turns the rectangle into two triangles.
    virtual void DrawRect(TextureId texture, const PixelRect& dst, const UvRect& uv, Rgba8 color);
    virtual bool PrefersRects() const { return false; }
    // Limits the drawing that follows (a Clear too) to `box`, or lifts the limit for null. Pixels
    // inside come out exactly as without the limit and pixels outside keep what the target held,
    // so a frame can be mended where it changed. False when the backend cannot: it then draws
    // everywhere, and the caller must draw the whole frame.
    virtual bool LimitDrawing(const PixelBox* box) { return box == nullptr; }
    // Ends a frame: shows it in a window, or leaves it in the offscreen target's pixels.
    virtual void Present() = 0;

    // Copies the current target pixels as ARGB words (width*height); empty when not supported.
    virtual std::vector<std::uint32_t> ReadPixels() = 0;
};

}  // namespace engine
