/*
 * Keeps track of the current Graphics and ties component textures to the one they were made under.
 * Each Graphics takes a fresh generation number, and OwnedTexture stores that number beside its
 * id. Drawing and releasing both compare it with the current Graphics, so an id from an earlier
 * one is neither drawn nor destroyed by mistake.
 */
#include "engine/render/Graphics.h"

namespace engine {

namespace {
Graphics* g_Current = nullptr;
// Starts at 1 so that the 0 held by an empty OwnedTexture matches no Graphics.
std::uint64_t g_NextGeneration = 1;
}  // namespace

Graphics::Graphics(Renderer& renderer, std::unique_ptr<FontLibrary> fonts)
    : m_Renderer(renderer),
      m_Painter(renderer),
      m_Fonts(fonts ? std::move(fonts) : std::make_unique<FontLibrary>()),
      m_Sprites(renderer),
      m_Generation(g_NextGeneration++),
      m_Previous(g_Current) {
    // m_Previous has already saved the old value, so when a nested Graphics ends, the outer one
    // becomes current again.
    g_Current = this;
}

Graphics::~Graphics() {
    if (g_Current == this) {
        g_Current = m_Previous;
    }
}

Graphics* Graphics::Current() {
    return g_Current;
}

TextureId Graphics::MakeTexture(const Bitmap& bitmap) {
    if (bitmap.Empty()) {
        return kNoTexture;
    }
    return m_Renderer.CreateTexture(bitmap.width, bitmap.height, bitmap.pixels);
}

void Graphics::ReleaseTexture(TextureId id, std::uint64_t generation) {
    if (id != kNoTexture && generation == m_Generation) {
        m_Renderer.DestroyTexture(id);
    }
}

void OwnedTexture::Set(const Bitmap& bitmap) {
    Reset();
    Graphics* g = Graphics::Current();
    if (g == nullptr || bitmap.Empty()) {
        return;
    }
    m_Id = g->MakeTexture(bitmap);
    m_Generation = g->Generation();
    m_Width = bitmap.width;
    m_Height = bitmap.height;
}

void OwnedTexture::Reset() {
    if (m_Id != kNoTexture) {
        if (Graphics* g = Graphics::Current()) {
            // ReleaseTexture ignores an id of another generation; the fields below are cleared
            // either way.
            g->ReleaseTexture(m_Id, m_Generation);
        }
    }
    m_Id = kNoTexture;
    m_Generation = 0;
    m_Width = 0;
    m_Height = 0;
}

TextureId OwnedTexture::Get() const {
    const Graphics* g = Graphics::Current();
    return (g != nullptr && g->Generation() == m_Generation) ? m_Id : kNoTexture;
}

}  // namespace engine
