// The drawing services of one run: the renderer, its painter, the sprite library and the fonts.
//
// The app creates one Graphics for its window or offscreen target and keeps it for the run; UI
// components reach it through Graphics::Current() when they draw, so they can exist (and be
// tested) without one. Textures that components make for themselves (text, meshes) carry the
// Generation() they were made under, so a component never hands a stale id to a newer Graphics.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

class Graphics {
public:
    // Uses the fontconfig fallback chain unless `fonts` is given. Becomes the current Graphics.
    explicit Graphics(Renderer& renderer, std::unique_ptr<FontLibrary> fonts = nullptr);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The newest live Graphics, or null.
    static Graphics* Current();

    Renderer& Target() { return m_Renderer; }
    Painter& GetPainter() { return m_Painter; }
    SpriteLibrary& Sprites() { return m_Sprites; }
    FontLibrary& Fonts() { return *m_Fonts; }
    std::uint64_t Generation() const { return m_Generation; }

    // A texture for component-owned pixels; kNoTexture for an empty bitmap.
    TextureId MakeTexture(const Bitmap& bitmap);
    // Releases a texture made by MakeTexture under `generation`; ignored for another generation.
    void ReleaseTexture(TextureId id, std::uint64_t generation);

private:
    Renderer& m_Renderer;
    Painter m_Painter;
    std::unique_ptr<FontLibrary> m_Fonts;
    SpriteLibrary m_Sprites;
    std::uint64_t m_Generation;
    Graphics* m_Previous;
};

// A texture owned by a component: released through the Graphics it was made under, if that one
// is still current. Movable, not copyable (a copied component makes its own).
class OwnedTexture {
public:
    OwnedTexture() = default;
    ~OwnedTexture() { Reset(); }
    OwnedTexture(const OwnedTexture&) : OwnedTexture() {}
    OwnedTexture& operator=(const OwnedTexture&) {
        Reset();
        return *this;
    }

    // Replaces the texture with one made from `bitmap` (none for an empty bitmap).
    void Set(const Bitmap& bitmap);
    void Reset();
    // The id when it belongs to the current Graphics, else kNoTexture.
    TextureId Get() const;
    bool Valid() const { return Get() != kNoTexture; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    TextureId m_Id = kNoTexture;
    std::uint64_t m_Generation = 0;
    int m_Width = 0;
    int m_Height = 0;
};

}  // namespace engine
