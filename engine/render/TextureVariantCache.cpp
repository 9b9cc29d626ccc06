/*
 * Builds and keeps resampled, tinted copies of texture regions, so that a repeated draw costs a
 * map lookup instead of a scale. Get looks the key up first; on a miss it evicts old entries until
 * the new copy fits, computes the pixels on the CPU and uploads them as an SDL texture. The
 * finished pixels are then searched for a large opaque rectangle, which may earn a second,
 * non-blending texture. m_Pixels tracks the pixels held by the stored entries, so it must change
 * together with m_Entries whenever an entry is added or removed.
 */
#include "engine/render/TextureVariantCache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
// Bounds the least-recently-used scan as well as the memory.
constexpr std::size_t kMaxEntries = 2048;
}  // namespace

// Folds every field that key equality compares into one running value, xor then multiply, so equal
// keys hash alike. A field added to VariantKey should be mixed in here too, or keys differing only
// in it will collide.
std::size_t VariantKeyHash::operator()(const VariantKey& k) const noexcept {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(k.texture);
    mix((std::uint64_t{k.tint.r} << 24) | (std::uint64_t{k.tint.g} << 16) | (std::uint64_t{k.tint.b} << 8) |
        k.tint.a);
    // The inner cast to 32 bits stops sign extension: a srcY of -1 would otherwise fill the upper
    // half with ones and wipe out srcX.
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.srcX)) << 32) |
        static_cast<std::uint32_t>(k.srcY));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.srcW)) << 32) |
        static_cast<std::uint32_t>(k.srcH));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.dstW)) << 32) |
        static_cast<std::uint32_t>(k.dstH));
    return static_cast<std::size_t>(h);
}

std::vector<std::uint32_t> MakeVariantPixels(std::span<const std::uint32_t> src, int srcWidth,
                                             const VariantKey& k) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(k.dstW) * static_cast<std::size_t>(k.dstH));
    const float tr = k.tint.r / 255.0f, tg = k.tint.g / 255.0f, tb = k.tint.b / 255.0f,
                ta = k.tint.a / 255.0f;
    // Whole rows only; a partial last row in src is not sampled.
    const int srcHeight = srcWidth > 0 ? static_cast<int>(src.size()) / srcWidth : 0;
    if (k.dstW <= 0 || k.dstH <= 0 || srcWidth <= 0 || srcHeight <= 0) {
        return out;
    }
    // Every channel value over 255, looked up instead of divided for each texel.
    static const auto kUnit = [] {
        std::array<float, 256> unit{};
        for (int v = 0; v < 256; ++v) {
            unit[static_cast<std::size_t>(v)] = static_cast<float>(v) / 255.0f;
        }
        return unit;
    }();
    // A sample position clamped to the region, then to the texture.
    auto clampX = [&](int x) {
        // Clamping to the region first keeps the filter from pulling in neighbouring texels when
        // the region is part of a larger sheet.
        return std::clamp(std::clamp(x, k.srcX, k.srcX + k.srcW - 1), 0, srcWidth - 1);
    };
    auto clampY = [&](int y) {
        return std::clamp(std::clamp(y, k.srcY, k.srcY + k.srcH - 1), 0, srcHeight - 1);
    };
    // Takes premultiplied sums, divides the alpha back out and applies the tint. Half opaque red
    // and half clear arrives as a = 0.5, r = 0.5 and leaves as full red at half alpha, not as dark
    // red.
    auto emit = [&](float a, float r, float g, float b) -> std::uint32_t {
        // Guards the division below; a fully clear result is stored as zero.
        if (!(a > 0.0f)) {
            return 0;
        }
        const Rgba8 c = Rgba8::FromFloats(r / a * tr, g / a * tg, b / a * tb, a * ta);
        // Alpha in the top byte matches the ARGB8888 format of the textures that Get creates.
        return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    };
    const bool unscaled = k.dstW == k.srcW && k.dstH == k.srcH;
    // At a scale of 1 each sample falls exactly on a texel, so the filter would give the same
    // result with more work.
    if (unscaled) {
        for (int y = 0; y < k.dstH; ++y) {
            const std::uint32_t* row = &src[static_cast<std::size_t>(clampY(k.srcY + y)) * srcWidth];
            for (int x = 0; x < k.dstW; ++x) {
                const std::uint32_t p = row[clampX(k.srcX + x)];
                const float a = kUnit[p >> 24];
                out[static_cast<std::size_t>(y) * k.dstW + x] =
                    emit(a, kUnit[(p >> 16) & 0xFF] * a, kUnit[(p >> 8) & 0xFF] * a, kUnit[p & 0xFF] * a);
            }
        }
        return out;
    }
    // Bilinear on premultiplied alpha. The sample columns and their weights are the same on every
    // row (and the rows' on every column), so both are worked out once.
    const float sx = static_cast<float>(k.srcW) / static_cast<float>(k.dstW);
    const float sy = static_cast<float>(k.srcH) / static_cast<float>(k.dstH);
    struct Tap {
        int near = 0, far = 0;  // clamped sample indices
        float keep = 0, take = 0;  // weights of near and far
    };
    // Maps destination pixel centres back to source positions. With 4 source texels onto 2 pixels
    // the scale is 2, and pixel 0 gives f = 0.5, so texels 0 and 1 weigh half each.
    auto taps = [](int count, int origin, float scale, auto clampTo) {
        std::vector<Tap> list(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const float f = origin + (i + 0.5f) * scale - 0.5f;
            // Floor, not truncation: enlarging 2 texels to 4 gives f = -0.25 for pixel 0, which
            // must become index -1 with t = 0.75. Both taps then clamp to the edge texel.
            const int i0 = static_cast<int>(std::floor(f));
            const float t = f - i0;
            list[static_cast<std::size_t>(i)] = {clampTo(i0), clampTo(i0 + 1), 1 - t, t};
        }
        return list;
    };
    const std::vector<Tap> columns = taps(k.dstW, k.srcX, sx, clampX);
    const std::vector<Tap> rows = taps(k.dstH, k.srcY, sy, clampY);
    for (int y = 0; y < k.dstH; ++y) {
        const Tap& ry = rows[static_cast<std::size_t>(y)];
        const std::uint32_t* top = &src[static_cast<std::size_t>(ry.near) * srcWidth];
        const std::uint32_t* bottom = &src[static_cast<std::size_t>(ry.far) * srcWidth];
        std::uint32_t* line = &out[static_cast<std::size_t>(y) * k.dstW];
        for (int x = 0; x < k.dstW; ++x) {
            const Tap& cx = columns[static_cast<std::size_t>(x)];
            const std::uint32_t q[4] = {top[cx.near], top[cx.far], bottom[cx.near], bottom[cx.far]};
            // The top byte of the combined value is zero only if all four alphas are zero.
            if (((q[0] | q[1] | q[2] | q[3]) >> 24) == 0) {
                line[x] = 0;  // four clear texels blend to nothing
                continue;
            }
            // The four weights add up to 1, since keep and take do so on each axis.
            const float w[4] = {cx.keep * ry.keep, cx.take * ry.keep, cx.keep * ry.take, cx.take * ry.take};
            float a = 0, r = 0, g = 0, b = 0;
            for (int i = 0; i < 4; ++i) {
                const float pa = kUnit[q[i] >> 24] * w[i];
                a += pa;
                r += kUnit[(q[i] >> 16) & 0xFF] * pa;
                g += kUnit[(q[i] >> 8) & 0xFF] * pa;
                b += kUnit[q[i] & 0xFF] * pa;
            }
            line[x] = emit(a, r, g, b);
        }
    }
    return out;
}

SDL_Rect FindOpaqueCore(std::span<const std::uint32_t> px, int w, int h) {
    // Does no bounds check; the size test below has to come before the first call.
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
        // Strictly larger, so on a tie the earlier candidate stays.
        if ((x1 - x0) * (y1 - y0) > best.w * best.h) {
            best = {x0, y0, x1 - x0, y1 - y0};
        }
    };
    // The smallest equal inset on all sides that leaves only opaque pixels (binary search).
    int lo = 0;
    int hi = std::min(w, h) / 2;
    // Halving works because a larger inset lies inside a smaller one: once one passes, all larger
    // ones do. For 8 x 8 with a clear one-pixel border it tries 2, 1, then 0, and settles on inset
    // 1, a 6 x 6 core.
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
    // Ranges are half open, x0 included and x1 not. The run is fixed first, then whole rows of
    // that width are added while they stay opaque.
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
    // Starts again from the centre pixel, as the row pass has moved these bounds.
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

// Frees the textures only; the caller must also correct m_Pixels and remove the entry.
void TextureVariantCache::Release(Entry& e) {
    SDL_DestroyTexture(e.textures.blended);
    if (e.textures.opaque != nullptr) {
        SDL_DestroyTexture(e.textures.opaque);
    }
}

const VariantTextures* TextureVariantCache::Get(SDL_Renderer* renderer, const VariantKey& key,
                                                std::span<const std::uint32_t> pixels, int textureWidth,
                                                std::uint64_t frame) {
    auto found = m_Entries.find(key);
    // A hit never looks at pixels, so after a texture's contents change its id must go through
    // Drop, or the old copy keeps being returned.
    if (found != m_Entries.end()) {
        found->second.lastUse = frame;
        return &found->second.textures;
    }
    const std::size_t count = static_cast<std::size_t>(key.dstW) * static_cast<std::size_t>(key.dstH);
    if (count == 0 || count > m_Budget / 4 || pixels.empty()) {
        return nullptr;  // a huge copy would evict everything else; let SDL scale that one
    }
    // Since count is at most a quarter of the budget, emptying the map always makes room and the
    // loop ends. Each eviction scans all entries for the smallest lastUse.
    while ((m_Pixels + count > m_Budget || m_Entries.size() >= kMaxEntries) && !m_Entries.empty()) {
        auto oldest = m_Entries.begin();
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) {
                oldest = it;
            }
        }
        // Release and the subtraction read the entry, so both come before the erase.
        Release(oldest->second);
        m_Pixels -= oldest->second.pixels;
        m_Entries.erase(oldest);
    }
    const std::vector<std::uint32_t> made = MakeVariantPixels(pixels, textureWidth, key);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.dstW, key.dstH);
    if (texture == nullptr) {
        // Nothing is stored on failure, so the next Get with this key tries again.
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
        // Searches the tinted result, not the source: a tint alpha below 255 leaves no opaque
        // pixel and so no second copy.
        const SDL_Rect core = FindOpaqueCore(made, key.dstW, key.dstH);
        // The core must cover at least half: 1024 pixels of a 64 x 32 variant.
        if (static_cast<std::size_t>(core.w) * static_cast<std::size_t>(core.h) * 2 >= count) {
            SDL_Texture* opaque = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_STATIC, key.dstW, key.dstH);
            // Failure here is tolerated; the entry stays usable with its blended copy and an empty
            // core.
            if (opaque != nullptr) {
                SDL_SetTextureBlendMode(opaque, SDL_BLENDMODE_NONE);
                SDL_UpdateTexture(opaque, nullptr, made.data(), key.dstW * 4);
                entry.textures.opaque = opaque;
                entry.textures.core = core;
                entry.pixels += count;
            }
        }
    }
    m_Pixels += entry.pixels;
    // The map keeps element addresses when it rehashes, so the pointer stays good until this entry
    // is evicted, dropped or cleared.
    return &(m_Entries[key] = entry).textures;
}

void TextureVariantCache::Drop(TextureId id) {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->first.texture == id) {
            Release(it->second);
            m_Pixels -= it->second.pixels;
            // Erase hands back the next iterator; advancing the erased one would be invalid.
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Also run by the destructor. SDL destroys a renderer's textures along with it, so this has to
// happen while the renderer still exists.
void TextureVariantCache::Clear() {
    for (auto& [key, e] : m_Entries) {
        Release(e);
    }
    m_Entries.clear();
    m_Pixels = 0;
}

}  // namespace engine
