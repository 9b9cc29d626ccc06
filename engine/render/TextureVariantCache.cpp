/*
 * Keeps ready-made copies of texture regions, already scaled and tinted, so that drawing one needs
 * no further scaling or tinting. Get looks up a key and, on a miss, evicts the least recently used
 * entries, builds the pixels with MakeVariantPixels, uploads them and may add a second, unblended
 * copy for the area FindOpaqueCore reports. m_Pixels holds the sum of the entries' pixel counts
 * and has to change with every insertion and removal. The renderer is not part of the key, so one
 * cache must serve only one renderer.
 */
#include "engine/render/TextureVariantCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bounds the least-recently-used scan as well as the memory.
constexpr std::size_t kMaxEntries = 2048;
}  // namespace

// Each step xors and then multiplies, so the order of the fields affects the result.
std::size_t VariantKeyHash::operator()(const VariantKey& k) const noexcept {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(k.texture);
    mix((std::uint64_t{k.tint.r} << 24) | (std::uint64_t{k.tint.g} << 16) | (std::uint64_t{k.tint.b} << 8) |
        k.tint.a);
    // Going through uint32_t first stops sign extension: a srcY of -1 fills only the low half and
    // leaves srcX's bits intact.
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.srcX)) << 32) |
        static_cast<std::uint32_t>(k.srcY));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.srcW)) << 32) |
        static_cast<std::uint32_t>(k.srcH));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.dstW)) << 32) |
        static_cast<std::uint32_t>(k.dstH));
    return static_cast<std::size_t>(h);
}

// Returns dstW * dstH packed ARGB pixels with straight alpha. Filtering is done on premultiplied
// colour, so the hidden colour of transparent texels does not tint the edges.
std::vector<std::uint32_t> MakeVariantPixels(std::span<const std::uint32_t> src, int srcWidth,
                                             const VariantKey& k) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(k.dstW) * static_cast<std::size_t>(k.dstH));
    const float tr = k.tint.r / 255.0f, tg = k.tint.g / 255.0f, tb = k.tint.b / 255.0f,
                ta = k.tint.a / 255.0f;
    const int srcHeight = srcWidth > 0 ? static_cast<int>(src.size()) / srcWidth : 0;
    // Clamps to the source rectangle first, so filtering at its edge never picks up neighbouring
    // pixels of a shared sheet: with srcX 10 and srcW 4, x 9 reads 10 and x 14 reads 13. The
    // second clamp keeps the read inside the texture.
    auto texel = [&](int x, int y) {
        x = std::clamp(x, k.srcX, k.srcX + k.srcW - 1);
        y = std::clamp(y, k.srcY, k.srcY + k.srcH - 1);
        x = std::clamp(x, 0, srcWidth - 1);
        y = std::clamp(y, 0, srcHeight - 1);
        return src[static_cast<std::size_t>(y) * srcWidth + x];
    };
    const bool unscaled = k.dstW == k.srcW && k.dstH == k.srcH;
    const float sx = static_cast<float>(k.srcW) / static_cast<float>(k.dstW);
    const float sy = static_cast<float>(k.srcH) / static_cast<float>(k.dstH);
    for (int y = 0; y < k.dstH; ++y) {
        for (int x = 0; x < k.dstW; ++x) {
            float a = 0, r = 0, g = 0, b = 0;  // premultiplied
            if (unscaled) {
                const std::uint32_t p = texel(k.srcX + x, k.srcY + y);
                a = (p >> 24) / 255.0f;
                r = ((p >> 16) & 0xFF) / 255.0f * a;
                g = ((p >> 8) & 0xFF) / 255.0f * a;
                b = (p & 0xFF) / 255.0f * a;
            } else {
                // Maps pixel centres to pixel centres. Scaling 4 to 8 gives sx 0.5, so x 0 lands
                // at -0.25 from srcX.
                const float fx = k.srcX + (x + 0.5f) * sx - 0.5f;
                const float fy = k.srcY + (y + 0.5f) * sy - 0.5f;
                // floor, not a plain cast, because a cast rounds -0.25 to 0 and makes the weight
                // negative. Here x0 is -1 and wx is 0.75, and texel clamps the outside sample back
                // to the edge.
                const int x0 = static_cast<int>(std::floor(fx));
                const int y0 = static_cast<int>(std::floor(fy));
                const float wx = fx - x0;
                const float wy = fy - y0;
                const std::uint32_t q[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                                            texel(x0 + 1, y0 + 1)};
                const float w[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
                for (int i = 0; i < 4; ++i) {
                    const float pa = (q[i] >> 24) / 255.0f * w[i];
                    a += pa;
                    r += ((q[i] >> 16) & 0xFF) / 255.0f * pa;
                    g += ((q[i] >> 8) & 0xFF) / 255.0f * pa;
                    b += (q[i] & 0xFF) / 255.0f * pa;
                }
            }
            std::uint32_t pixel = 0;
            // Dividing by a undoes the premultiplication: opaque red averaged evenly with a
            // transparent texel gives a 0.5 and r 0.5, so full red at half alpha. The test avoids
            // dividing by zero and leaves transparent pixels at 0.
            if (a > 0.0f) {
                const Rgba8 c = Rgba8::FromFloats(r / a * tr, g / a * tg, b / a * tb, a * ta);
                pixel =
                    (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
            }
            out[static_cast<std::size_t>(y) * k.dstW + x] = pixel;
        }
    }
    return out;
}

// Tries three rectangles around the centre pixel and keeps the largest: an equal inset, a band
// grown from the centre row and one grown from the centre column. A centre that is not fully
// opaque, or a buffer smaller than w * h, gives an empty rectangle.
SDL_Rect FindOpaqueCore(std::span<const std::uint32_t> px, int w, int h) {
    auto opaque = [&](int x, int y) { return (px[static_cast<std::size_t>(y) * w + x] >> 24) == 255; };
    auto allOpaque = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!opaque(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    SDL_Rect best{0, 0, 0, 0};
    if (w <= 0 || h <= 0 || px.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) ||
        !opaque(w / 2, h / 2)) {
        return best;
    }
    auto consider = [&best](int x0, int y0, int x1, int y1) {
        if ((x1 - x0) * (y1 - y0) > best.w * best.h) {
            best = {x0, y0, x1 - x0, y1 - y0};
        }
    };
    // The smallest equal inset on all sides that leaves only opaque pixels (binary search).
    int lo = 0;
    int hi = std::min(w, h) / 2;
    // Halving works because a larger inset lies inside a smaller one, so once an inset is opaque
    // all deeper ones are too. An 8x8 picture with a clear one-pixel border tests 2, 1 and 0 and
    // ends at inset 1, a 6x6 core.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (allOpaque(mid, mid, w - mid, h - mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    if (w - 2 * lo > 0 && h - 2 * lo > 0) {
        consider(lo, lo, w - lo, h - lo);
    }
    // The widest band through the centre row, grown up and down; then the same for the column.
    int x0 = w / 2, x1 = w / 2 + 1;
    while (x0 > 0 && opaque(x0 - 1, h / 2))
        --x0;
    while (x1 < w && opaque(x1, h / 2))
        ++x1;
    int y0 = h / 2, y1 = h / 2 + 1;
    while (y0 > 0 && allOpaque(x0, y0 - 1, x1, y0))
        --y0;
    while (y1 < h && allOpaque(x0, y1, x1, y1 + 1))
        ++y1;
    consider(x0, y0, x1, y1);
    // The search restarts at the centre because the row pass has moved these bounds. Taking height
    // first finds the better rectangle in tall shapes.
    y0 = h / 2;
    y1 = h / 2 + 1;
    while (y0 > 0 && opaque(w / 2, y0 - 1))
        --y0;
    while (y1 < h && opaque(w / 2, y1))
        ++y1;
    x0 = w / 2;
    x1 = w / 2 + 1;
    while (x0 > 0 && allOpaque(x0 - 1, y0, x0, y1))
        --x0;
    while (x1 < w && allOpaque(x1, y0, x1 + 1, y1))
        ++x1;
    consider(x0, y0, x1, y1);
    return best;
}

// Destroys the textures only. The caller still has to subtract the entry's pixels and remove it
// from the map.
void TextureVariantCache::Release(Entry& e) {
    SDL_DestroyTexture(e.textures.blended);
    if (e.textures.opaque != nullptr) {
        SDL_DestroyTexture(e.textures.opaque);
    }
}

// The returned pointer refers into the cache entry, so it is good only until that entry is
// evicted, dropped or cleared; a later Get may evict it. A null return means no variant is
// available.
const VariantTextures* TextureVariantCache::Get(SDL_Renderer* renderer, const VariantKey& key,
                                                std::span<const std::uint32_t> pixels, int textureWidth,
                                                std::uint64_t frame) {
    auto found = m_Entries.find(key);
    if (found != m_Entries.end()) {
        found->second.lastUse = frame;
        return &found->second.textures;
    }
    const std::size_t count = static_cast<std::size_t>(key.dstW) * static_cast<std::size_t>(key.dstH);
    if (count == 0 || count > m_Budget / 4 || pixels.empty()) {
        return nullptr;  // a huge copy would evict everything else; let SDL scale that one
    }
    // No single copy exceeds a quarter of the budget, so emptying the cache is enough to end this
    // loop in the worst case.
    while ((m_Pixels + count > m_Budget || m_Entries.size() >= kMaxEntries) && !m_Entries.empty()) {
        auto oldest = m_Entries.begin();
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) {
                oldest = it;
            }
        }
        Release(oldest->second);
        // The count has to be read before erase, which destroys the entry.
        m_Pixels -= oldest->second.pixels;
        m_Entries.erase(oldest);
    }
    const std::vector<std::uint32_t> made = MakeVariantPixels(pixels, textureWidth, key);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.dstW, key.dstH);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(texture, nullptr, made.data(), key.dstW * 4);
    Entry entry;
    entry.textures.blended = texture;
    entry.pixels = count;
    entry.lastUse = frame;
    // Worth a second copy only when the opaque core is most of a picture that is not tiny.
    if (count >= 1024) {
        // Searched in the finished pixels, so the tint's alpha and softened edges count. A 64x32
        // variant has 2048 pixels and needs a core of at least 1024.
        const SDL_Rect core = FindOpaqueCore(made, key.dstW, key.dstH);
        if (static_cast<std::size_t>(core.w) * static_cast<std::size_t>(core.h) * 2 >= count) {
            SDL_Texture* opaque = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_STATIC, key.dstW, key.dstH);
            if (opaque != nullptr) {
                // Without blending, this copy overwrites what lies beneath, so it is only right
                // for the core. It holds the full picture so the core rectangle fits both
                // textures. If it cannot be created, the entry simply keeps the blended one.
                SDL_SetTextureBlendMode(opaque, SDL_BLENDMODE_NONE);
                SDL_UpdateTexture(opaque, nullptr, made.data(), key.dstW * 4);
                entry.textures.opaque = opaque;
                entry.textures.core = core;
                // Both copies are charged to the entry, so removing it later gives back the full
                // amount.
                entry.pixels += count;
            }
        }
    }
    m_Pixels += entry.pixels;
    return &(m_Entries[key] = entry).textures;
}

// Matches on the texture id alone, so every tint, region and size made from that texture goes.
void TextureVariantCache::Drop(TextureId id) {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->first.texture == id) {
            Release(it->second);
            m_Pixels -= it->second.pixels;
            // erase returns the next element; advancing the erased iterator would be invalid.
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Has to run while the renderer still exists, since SDL_DestroyRenderer frees the textures that
// belong to it.
void TextureVariantCache::Clear() {
    for (auto& [key, e] : m_Entries) {
        Release(e);
    }
    m_Entries.clear();
    m_Pixels = 0;
}

}  // namespace engine
