#include "engine/render/RetainedRenderer.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace engine {

TextureId RetainedRenderer::CreateTexture(int width, int height, std::span<const std::uint32_t> argb) {
    const TextureId id = m_Backend.CreateTexture(width, height, argb);
    if (id != kNoTexture) {
        m_Versions[id] = m_NextVersion++;
    }
    return id;
}

bool RetainedRenderer::UpdateTexture(TextureId id, std::span<const std::uint32_t> argb) {
    // Counted as changed even when the backend refuses: a redraw too many is harmless.
    m_Versions[id] = m_NextVersion++;
    return m_Backend.UpdateTexture(id, argb);
}

void RetainedRenderer::DestroyTexture(TextureId id) {
    m_Versions.erase(id);
    m_Backend.DestroyTexture(id);
}

std::uint32_t RetainedRenderer::VersionOf(TextureId id) const {
    auto it = m_Versions.find(id);
    return it != m_Versions.end() ? it->second : 0;
}

template <typename T>
void RetainedRenderer::Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    PutBytes(&value, sizeof(T));
}

void RetainedRenderer::PutBytes(const void* data, std::size_t size) {
    const std::size_t at = m_Frame.size();
    m_Frame.resize(at + size);
    if (size > 0) {
        std::memcpy(m_Frame.data() + at, data, size);
    }
}

void RetainedRenderer::Clear(Rgba8 color) {
    m_Frame.clear();
    Put(Op::Clear);
    Put(color);
}

void RetainedRenderer::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                                     std::span<const int> indices) {
    Put(Op::Triangles);
    Put(texture);
    Put(VersionOf(texture));
    Put(static_cast<std::uint32_t>(vertices.size()));
    Put(static_cast<std::uint32_t>(indices.size()));
    PutBytes(vertices.data(), vertices.size_bytes());
    PutBytes(indices.data(), indices.size_bytes());
}

void RetainedRenderer::DrawRect(TextureId texture, const PixelRect& dst, const UvRect& uv, Rgba8 color) {
    Put(Op::Rect);
    Put(texture);
    Put(VersionOf(texture));
    Put(dst);
    Put(uv);
    Put(color);
}

void RetainedRenderer::Present() {
    if (!m_Invalid && m_Frame == m_Shown) {
        ++m_Stats.framesSkipped;
        m_Frame.clear();
        return;
    }
    Replay();
    m_Backend.Present();
    m_Invalid = false;
    ++m_Stats.framesShown;
    std::swap(m_Frame, m_Shown);
    m_Frame.clear();
}

void RetainedRenderer::Replay() {
    const std::byte* at = m_Frame.data();
    const std::byte* end = at + m_Frame.size();
    auto take = [&at]<typename T>(T& out) {
        std::memcpy(&out, at, sizeof(T));
        at += sizeof(T);
    };
    std::vector<RenderVertex>& vertices = m_Vertices;
    std::vector<int>& indices = m_Indices;
    while (at < end) {
        Op op{};
        take(op);
        switch (op) {
            case Op::Clear: {
                Rgba8 color;
                take(color);
                m_Backend.Clear(color);
                break;
            }
            case Op::Triangles: {
                TextureId texture = kNoTexture;
                std::uint32_t version = 0;
                std::uint32_t vertexCount = 0;
                std::uint32_t indexCount = 0;
                take(texture);
                take(version);
                take(vertexCount);
                take(indexCount);
                vertices.resize(vertexCount);
                indices.resize(indexCount);
                std::memcpy(vertices.data(), at, vertexCount * sizeof(RenderVertex));
                at += vertexCount * sizeof(RenderVertex);
                std::memcpy(indices.data(), at, indexCount * sizeof(int));
                at += indexCount * sizeof(int);
                m_Backend.DrawTriangles(texture, vertices, indices);
                break;
            }
            case Op::Rect: {
                TextureId texture = kNoTexture;
                std::uint32_t version = 0;
                PixelRect dst;
                UvRect uv;
                Rgba8 color;
                take(texture);
                take(version);
                take(dst);
                take(uv);
                take(color);
                m_Backend.DrawRect(texture, dst, uv, color);
                break;
            }
        }
    }
}

}  // namespace engine
