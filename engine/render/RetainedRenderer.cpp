/*
 * Stores a frame's calls as one flat byte stream, with a list of offsets and pixel bounds beside
 * it, so that two frames can be compared with memcmp. Clear starts a recording, the draw calls
 * append to it, and Present compares, replays what is needed and swaps the recording with the
 * shown one. Texture versions are written into the stream, so new pixels behind an old id make a
 * call compare as different. Replay must read the fields in exactly the order in which the
 * recording methods put them.
 */
#include "engine/render/RetainedRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

// Beyond this share of the target, mending costs about what a full redraw does.
constexpr long long kMendPercent = 60;
// Coordinates are clamped to this before they become ints.
constexpr float kCoordinateLimit = 1.0e8f;

// Empty boxes are left out, since a default box at 0,0 would otherwise stretch the result to the
// origin: with {50,50,60,60} the union stays {50,50,60,60}.
PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Meets(const PixelBox& a, const PixelBox& b) {
    // The ends are exclusive, so [0,10) and [10,20) touch but do not meet.
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Whole pixels around [x0, x1] x [y0, y1], with a pixel to spare for rounding in the backends.
PixelBox Around(float x0, float y0, float x1, float y1) {
    // Clamped first, because casting a float outside int's range is undefined. 10.3 gives 9.
    auto low = [](float v) {
        return static_cast<int>(std::floor(std::clamp(v, -kCoordinateLimit, kCoordinateLimit))) - 1;
    };
    // The result is an exclusive end: 20.2 gives 23, so pixel 22 is the last one covered.
    auto high = [](float v) {
        return static_cast<int>(std::ceil(std::clamp(v, -kCoordinateLimit, kCoordinateLimit))) + 2;
    };
    // Written as negations because every ordered comparison with NaN is false; a NaN would
    // otherwise pass through clamp into the cast.
    if (!(x0 <= x1) || !(y0 <= y1)) {
        // NaN coordinates: the backend draws nothing for them, but nothing is assumed.
        return {-1000000000, -1000000000, 1000000000, 1000000000};
    }
    return {low(x0), low(y0), high(x1), high(y1)};
}

}  // namespace

TextureId RetainedRenderer::CreateTexture(int width, int height, std::span<const std::uint32_t> argb) {
    const TextureId id = m_Backend.CreateTexture(width, height, argb);
    if (id != kNoTexture) {
        // The counter is shared by all textures, so an id the backend hands out again after a
        // destroy does not match its old recording.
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

// Gives 0 for an id without an entry, such as kNoTexture; the counter starts at 1.
std::uint32_t RetainedRenderer::VersionOf(TextureId id) const {
    auto it = m_Versions.find(id);
    return it != m_Versions.end() ? it->second : 0;
}

// Recordings are compared byte by byte, so padding in T could make equal values differ; the types
// put here have none.
template <typename T>
void RetainedRenderer::Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    PutBytes(&value, sizeof(T));
}

void RetainedRenderer::PutBytes(const void* data, std::size_t size) {
    const std::size_t at = m_Frame.size();
    m_Frame.resize(at + size);
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (size > 0) {
        std::memcpy(m_Frame.data() + at, data, size);
    }
}

// Must follow the last Put of a call, because the size is measured up to the current end of the
// stream.
void RetainedRenderer::EndCall(std::size_t offset, PixelBox bounds) {
    m_FrameCalls.push_back({offset, m_Frame.size() - offset, bounds});
}

// Drops whatever was recorded before it, hence offset 0. Its bounds are the whole target, so it
// meets every damage box and each mended area starts from the clear colour.
void RetainedRenderer::Clear(Rgba8 color) {
    m_Frame.clear();
    m_FrameCalls.clear();
    Put(Op::Clear);
    Put(color);
    EndCall(0, {0, 0, Width(), Height()});
}

void RetainedRenderer::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                                     std::span<const int> indices) {
    const std::size_t offset = m_Frame.size();
    Put(Op::Triangles);
    Put(texture);
    Put(VersionOf(texture));
    // The counts go ahead of the arrays so that Replay knows how many bytes to take.
    Put(static_cast<std::uint32_t>(vertices.size()));
    Put(static_cast<std::uint32_t>(indices.size()));
    PutBytes(vertices.data(), vertices.size_bytes());
    PutBytes(indices.data(), indices.size_bytes());
    PixelBox bounds;
    if (!vertices.empty()) {
        float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
        for (const RenderVertex& v : vertices) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        bounds = Around(x0, y0, x1, y1);
    }
    EndCall(offset, bounds);
}

void RetainedRenderer::DrawRect(TextureId texture, const PixelRect& dst, const UvRect& uv, Rgba8 color) {
    const std::size_t offset = m_Frame.size();
    Put(Op::Rect);
    Put(texture);
    Put(VersionOf(texture));
    Put(dst);
    Put(uv);
    Put(color);
    // Min and max allow for a negative size: x = 10 with w = -4 covers 6 to 10.
    EndCall(offset, Around(std::min(dst.x, dst.x + dst.w), std::min(dst.y, dst.y + dst.h),
                           std::max(dst.x, dst.x + dst.w), std::max(dst.y, dst.y + dst.h)));
}

std::vector<PixelBox> RetainedRenderer::Damage() const {
    auto same = [this](const Call& a, const Call& b) {
        return a.size == b.size &&
               std::memcmp(m_Frame.data() + a.offset, m_Shown.data() + b.offset, a.size) == 0;
    };
    const std::size_t n = m_FrameCalls.size();
    const std::size_t m = m_ShownCalls.size();
    std::size_t head = 0;
    while (head < n && head < m && same(m_FrameCalls[head], m_ShownCalls[head])) {
        ++head;
    }
    std::size_t tail = 0;
    // Limited to what the head left over, so no call is counted twice. With two equal calls now
    // and three before, head is 2, tail stays 0 and one old call remains as the difference.
    while (tail < n - head && tail < m - head &&
           same(m_FrameCalls[n - 1 - tail], m_ShownCalls[m - 1 - tail])) {
        ++tail;
    }
    std::vector<PixelBox> boxes;
    // Merged into a box it meets, or kept apart; any box that then meets another is merged on.
    auto add = [&boxes](PixelBox box) {
        if (box.Empty()) {
            return;
        }
        for (std::size_t k = 0; k < boxes.size();) {
            if (Meets(boxes[k], box)) {
                box = Union(box, boxes[k]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(k));
                // The grown box may now reach boxes already passed, so the search starts over. The
                // boxes kept are therefore disjoint, and Present can add up their areas without
                // counting a pixel twice.
                k = 0;
            } else {
                ++k;
            }
        }
        boxes.push_back(box);
    };
    if (n - head - tail == m - head - tail) {
        // The same number of calls in between: a pixel that no differing pair reaches meets the
        // same calls in the same order in both frames.
        for (std::size_t i = head; i < n - tail; ++i) {
            if (!same(m_FrameCalls[i], m_ShownCalls[i])) {
                // Both places are needed: a moved quad must appear at its new spot and vanish from
                // its old one.
                add(m_FrameCalls[i].bounds);
                add(m_ShownCalls[i].bounds);
            }
        }
    } else {
        // With unequal counts the calls cannot be paired, so everything in both runs counts as
        // changed.
        for (std::size_t i = head; i < n - tail; ++i) {
            add(m_FrameCalls[i].bounds);
        }
        for (std::size_t i = head; i < m - tail; ++i) {
            add(m_ShownCalls[i].bounds);
        }
    }
    if (boxes.size() > kMaxDamageBoxes) {
        PixelBox all;
        for (const PixelBox& box : boxes) {
            all = Union(all, box);
        }
        boxes.assign(1, all);
    }
    for (PixelBox& box : boxes) {
        // Cut to the target only after merging, so that the areas Present weighs count real
        // pixels.
        box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, Width()),
               std::min(box.y1, Height())};
    }
    // Changes wholly off the target vanish here, so the list can be empty although the recordings
    // differ.
    std::erase_if(boxes, [](const PixelBox& box) { return box.Empty(); });
    return boxes;
}

void RetainedRenderer::Present() {
    if (!m_Invalid && m_Frame == m_Shown) {
        ++m_Stats.framesSkipped;
        m_Frame.clear();
        m_FrameCalls.clear();
        return;
    }
    bool mended = false;
    if (!m_Invalid && !m_Shown.empty()) {
        const std::vector<PixelBox> damage = Damage();
        long long area = 0;
        for (const PixelBox& box : damage) {
            area += box.Area();
        }
        const long long whole = static_cast<long long>(Width()) * Height();
        // On a 1000 by 500 target, up to 300000 damaged pixels are mended. LimitDrawing stands
        // last because it changes the backend's state: it runs only once the other tests pass, and
        // success leaves the first box already set for the loop below.
        if (area * 100 <= whole * kMendPercent && !damage.empty() && m_Backend.LimitDrawing(&damage[0])) {
            for (std::size_t k = 0; k < damage.size(); ++k) {
                if (k > 0) {
                    m_Backend.LimitDrawing(&damage[k]);
                }
                Replay(&damage[k]);
            }
            // Lifted before presenting, or the limit would also hold for later frames.
            m_Backend.LimitDrawing(nullptr);
            mended = true;
        }
    }
    if (!mended) {
        Replay(nullptr);
    }
    m_Backend.Present();
    m_Invalid = false;
    ++m_Stats.framesShown;
    m_Stats.framesMended += mended ? 1 : 0;
    // Done after the replay, which still reads m_Frame. Swapping makes this frame the next one's
    // reference and lets both buffers keep their capacity.
    std::swap(m_Frame, m_Shown);
    std::swap(m_FrameCalls, m_ShownCalls);
    m_Frame.clear();
    m_FrameCalls.clear();
}

// Keeps the recorded order, on which blending depends. A call that meets the box is sent whole;
// the backend's limit does the cutting.
void RetainedRenderer::Replay(const PixelBox* only) {
    for (const Call& call : m_FrameCalls) {
        if (only != nullptr && !Meets(call.bounds, *only)) {
            continue;
        }
        const std::byte* at = m_Frame.data() + call.offset;
        // Copies each value out and steps past it, so nothing is read through a pointer that may
        // be misaligned for T.
        auto take = [&at]<typename T>(T& out) {
            std::memcpy(&out, at, sizeof(T));
            at += sizeof(T);
        };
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
                // Read only to step over it; the version matters for comparing, not for drawing.
                take(version);
                take(vertexCount);
                take(indexCount);
                m_Vertices.resize(vertexCount);
                m_Indices.resize(indexCount);
                std::memcpy(m_Vertices.data(), at, vertexCount * sizeof(RenderVertex));
                at += vertexCount * sizeof(RenderVertex);
                // The last field of the call, so the cursor need not move on; the next call starts
                // from its own offset.
                std::memcpy(m_Indices.data(), at, indexCount * sizeof(int));
                m_Backend.DrawTriangles(texture, m_Vertices, m_Indices);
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
