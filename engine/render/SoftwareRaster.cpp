#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Textured rows take an eight-pixel path where the CPU has AVX2, chosen when the program runs; the
// build itself assumes no more than SSE2.
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORLIX_RASTER_AVX2 1
#include <immintrin.h>
#endif

namespace engine::raster {

namespace {

// Rounded x * y / 255 for x, y in [0, 255].
inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t y) {
    // Avoids a division. 255 leaves the other factor unchanged: 255 * 255 + 128 = 65153, and
    // (65153 + 254) >> 8 = 255. That largest sum, 65407, still fits 16 bits, which is why
    // ScaleLanes can do the same in 16-bit lanes.
    const std::uint32_t t = x * y + 128u;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Limits the entry count besides the pixel budget, as eviction scans all entries and very small
// images could pile up within the budget.
constexpr std::size_t kMaxCacheEntries = 2048;

// x of the edge from `top` to `bottom` (top sorted first) at height y. Every triangle sharing the
// edge passes the same two points in the same order, so they all get the same value.
inline float EdgeX(const RenderVertex& top, const RenderVertex& bottom, float y) {
    // The two heights must differ. RasterTriangle ensures it by asking only for a row centre at or
    // below `top` and strictly above `bottom`. From (0,0) to (10,20), y 5.5 gives x 2.75.
    return top.x + (y - top.y) * (bottom.x - top.x) / (bottom.y - top.y);
}

// First pixel index whose centre is at or after `edge`, kept within [0, limit].
inline int FirstCentreAtOrAfter(float edge, int limit) {
    // Used for both ends of a range, this includes a centre lying on the start edge and excludes
    // one on the end edge, so triangles side by side do not both draw it. Edge 2.5 gives pixel 2,
    // edge 2.6 gives 3. The limit is compared as float, before a huge value could overflow the
    // cast.
    const float v = std::ceil(edge - 0.5f);
    if (!(v > 0.0f)) {
        return 0;  // also NaN
    }
    return v >= static_cast<float>(limit) ? limit : static_cast<int>(v);
}

// Change of an attribute for one pixel to the right (dx) and one pixel down (dy).
struct Gradient {
    float dx = 0.0f;
    float dy = 0.0f;
};

}  // namespace

// Opaque and fully transparent pixels take shortcuts; the latter lose their colour and become 0.
// At alpha 128, red 200 becomes 100.
std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255u) {
        return p;
    }
    if (a == 0u) {
        return 0u;
    }
    return Pack(a, Mul255((p >> 16) & 0xFFu, a), Mul255((p >> 8) & 0xFFu, a), Mul255(p & 0xFFu, a));
}

std::uint32_t Unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255u || a == 0u) {
        return a == 0u ? 0u : p;
    }
    auto un = [a](std::uint32_t c) { return std::min(255u, (c * 255u + a / 2u) / a); };
    return Pack(a, un((p >> 16) & 0xFFu), un((p >> 8) & 0xFFu), un(p & 0xFFu));
}

namespace {

// A premultiplied pixel times premultiplied factors (ARGB, 255 = one), each channel rounded.
inline std::uint32_t MultiplyPixel(std::uint32_t p, std::uint32_t factors) {
    return Pack(Mul255(p >> 24, factors >> 24), Mul255((p >> 16) & 0xFFu, (factors >> 16) & 0xFFu),
                Mul255((p >> 8) & 0xFFu, (factors >> 8) & 0xFFu), Mul255(p & 0xFFu, factors & 0xFFu));
}

#if defined(__SSE2__)

// d * f / 255 (rounded, as Mul255) in each 16-bit lane: for a blend, d is the target and f holds
// each pixel's 255 - srcA in all four of its lanes.
inline __m128i ScaleLanes(__m128i d16, __m128i ia) {
    __m128i m = _mm_add_epi16(_mm_mullo_epi16(d16, ia), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
}

// 255 - alpha of four pixels, spread to the 16-bit lanes of the low two and the high two.
inline void InverseAlphas(__m128i s, __m128i& lo, __m128i& hi) {
    // For alpha 64 the 32-bit value 191 becomes 0x00BF00BF after the OR, and the unpacking doubles
    // that to fill the pixel's four lanes.
    __m128i ia = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));  // two lanes per pixel
    lo = _mm_unpacklo_epi32(ia, ia);
    hi = _mm_unpackhi_epi32(ia, ia);
}

// Source plus target scaled by the inverse alpha. The byte addition wraps instead of saturating,
// so `s` must be premultiplied: its channels are then at most alpha, the scaled target at most 255
// - alpha, and the sum at most 255.
inline __m128i Blend4(__m128i s, __m128i d, __m128i ialo, __m128i iahi) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = ScaleLanes(_mm_unpacklo_epi8(d, zero), ialo);
    const __m128i hi = ScaleLanes(_mm_unpackhi_epi8(d, zero), iahi);
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

// Source-over of four premultiplied pixels onto four target pixels, as BlendOver does each.
inline __m128i BlendOver4(__m128i s, __m128i d) {
    __m128i ialo, iahi;
    InverseAlphas(s, ialo, iahi);
    return Blend4(s, d, ialo, iahi);
}

// Four pixels times factors whose channels `f16` holds in 16-bit lanes (twice), as MultiplyPixel.
inline __m128i Multiply4(__m128i v, __m128i f16) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = ScaleLanes(_mm_unpacklo_epi8(v, zero), f16);
    const __m128i hi = ScaleLanes(_mm_unpackhi_epi8(v, zero), f16);
    return _mm_packus_epi16(lo, hi);
}

inline __m128i FactorLanes(std::uint32_t factors) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(factors)), _mm_setzero_si128());
}

#endif

}  // namespace

void FillPixels(std::uint32_t* dst, std::size_t n, std::uint32_t value) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 16 <= n; i += 16) {
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, v);
        _mm_storeu_si128(d + 1, v);
        _mm_storeu_si128(d + 2, v);
        _mm_storeu_si128(d + 3, v);
    }
    for (; i + 4 <= n; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
    }
#endif
    for (; i < n; ++i) {
        dst[i] = value;
    }
}

void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, BlendOver4(s, _mm_loadu_si128(d)));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = BlendOver(src[i], dst[i]);
    }
}

void MultiplyRow(std::uint32_t* px, int n, std::uint32_t factors) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i f = FactorLanes(factors);
    for (; i + 4 <= n; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(px + i);
        _mm_storeu_si128(p, Multiply4(_mm_loadu_si128(p), f));
    }
#endif
    for (; i < n; ++i) {
        px[i] = MultiplyPixel(px[i], factors);
    }
}

void BlendRowConst(std::uint32_t src, std::uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(src));
    __m128i ialo, iahi;
    // With one source colour the inverse alphas are the same for every block, so they are computed
    // once outside the loop.
    InverseAlphas(s, ialo, iahi);
    for (; i + 4 <= n; i += 4) {
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, Blend4(s, _mm_loadu_si128(d), ialo, iahi));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = BlendOver(src, dst[i]);
    }
}

// Premultiplies an image and splits each row into runs of equal kind, so that Blit can skip, copy
// or blend whole stretches. A row with alphas 0, 0, 255, 255, 128 yields an opaque run [2, 4) and
// a translucent run [4, 5). A bad size or too few pixels returns the image as default-constructed.
SpanImage MakeSpanImage(std::span<const std::uint32_t> straight, int width, int height) {
    SpanImage img;
    if (width <= 0 || height <= 0 ||
        straight.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return img;
    }
    img.width = width;
    img.height = height;
    img.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    img.rowRuns.reserve(static_cast<std::size_t>(height) + 1);
    auto kindOf = [](std::uint32_t p) -> std::uint8_t {
        const std::uint32_t a = p >> 24;
        return a == 0u ? SpanImage::kTransparent : (a == 255u ? SpanImage::kOpaque : SpanImage::kTranslucent);
    };
    for (int y = 0; y < height; ++y) {
        // Row y owns the runs from rowRuns[y] up to rowRuns[y + 1]; the extra entry pushed after
        // the loop closes the last row.
        img.rowRuns.push_back(static_cast<std::uint32_t>(img.runs.size()));
        const std::uint32_t* in = straight.data() + static_cast<std::size_t>(y) * width;
        std::uint32_t* out = img.pixels.data() + static_cast<std::size_t>(y) * width;
        int x = 0;
        while (x < width) {
            const std::uint8_t kind = kindOf(in[x]);
            int end = x + 1;
            while (end < width && kindOf(in[end]) == kind) {
                ++end;
            }
            for (int i = x; i < end; ++i) {
                out[i] = Premultiply(in[i]);
            }
            // Transparent stretches get no run, which is how Blit passes over them; their pixels
            // are still written, as 0.
            if (kind != SpanImage::kTransparent) {
                img.runs.push_back({x, end, kind});
            }
            x = end;
        }
    }
    img.rowRuns.push_back(static_cast<std::uint32_t>(img.runs.size()));
    return img;
}

void FillRect(const Target& t, IRect r, Rgba8 color) {
    r.x0 = std::max({r.x0, 0, t.clip.x0});
    r.y0 = std::max({r.y0, 0, t.clip.y0});
    r.x1 = std::min({r.x1, t.width, t.clip.x1});
    r.y1 = std::min({r.y1, t.height, t.clip.y1});
    if (r.Empty() || color.a == 0) {
        return;
    }
    const std::size_t w = static_cast<std::size_t>(r.x1 - r.x0);
    const std::uint32_t p = Premultiply(Pack(color.a, color.r, color.g, color.b));
    if (color.a == 255) {
        if (r.x0 == 0 && static_cast<std::size_t>(t.pitch) == w) {
            FillPixels(t.pixels + static_cast<std::size_t>(r.y0) * t.pitch, w * static_cast<std::size_t>(r.y1 - r.y0),
                       p);
            return;
        }
        for (int y = r.y0; y < r.y1; ++y) {
            FillPixels(t.pixels + static_cast<std::size_t>(y) * t.pitch + r.x0, w, p);
        }
        return;
    }
    for (int y = r.y0; y < r.y1; ++y) {
        BlendRowConst(p, t.pixels + static_cast<std::size_t>(y) * t.pitch + r.x0, static_cast<int>(w));
    }
}

void Blit(const Target& t, const SpanImage& image, IRect src, int dx, int dy) {
    // Offsets from source to target coordinates; the visible source region.
    const int ox = dx - src.x0;
    const int oy = dy - src.y0;
    // The part of the target that may change, in target pixels, then in source pixels.
    const int tx0 = std::max(t.clip.x0, 0);
    const int tx1 = std::min(t.clip.x1, t.width);
    const int ty0 = std::max(t.clip.y0, 0);
    const int ty1 = std::min(t.clip.y1, t.height);
    const int x0 = std::max({src.x0, 0, tx0 - ox});
    const int x1 = std::min({src.x1, image.width, tx1 - ox});
    const int y0 = std::max({src.y0, 0, ty0 - oy});
    const int y1 = std::min({src.y1, image.height, ty1 - oy});
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    for (int sy = y0; sy < y1; ++sy) {
        const std::uint32_t* in = image.pixels.data() + static_cast<std::size_t>(sy) * image.width;
        std::uint32_t* out = t.pixels + static_cast<std::size_t>(sy + oy) * t.pitch + ox;
        const SpanImage::Run* run = image.runs.data() + image.rowRuns[sy];
        const SpanImage::Run* last = image.runs.data() + image.rowRuns[sy + 1];
        for (; run != last; ++run) {
            const int a = std::max(run->x0, x0);
            const int b = std::min(run->x1, x1);
            if (a >= b) {
                continue;
            }
            if (run->kind == SpanImage::kOpaque) {
                std::memcpy(out + a, in + a, static_cast<std::size_t>(b - a) * sizeof(std::uint32_t));
            } else {
                BlendRow(in + a, out + a, b - a);
            }
        }
    }
}

namespace {

// The nearest texel of a pixel whose texture coordinates are (u, v), clamped to the texture as
// floats first, so a far-off coordinate cannot overflow the cast.
inline std::uint32_t Texel(const TriangleTexture& tex, float u, float v, float lastU, float lastV) {
    const int iu = u > 0.0f ? static_cast<int>(std::min(u, lastU)) : 0;
    const int iv = v > 0.0f ? static_cast<int>(std::min(v, lastV)) : 0;
    return tex.pixels[static_cast<std::size_t>(iv) * tex.width + iu];
}

#if defined(ORLIX_RASTER_AVX2)

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// The eight-pixel forms of ScaleLanes, BlendOver4 and Multiply4: each 128-bit half does what the
// four-pixel form does, so every pixel comes out the same.
__attribute__((target("avx2"))) inline __m256i ScaleLanes8(__m256i d16, __m256i f16) {
    __m256i m = _mm256_add_epi16(_mm256_mullo_epi16(d16, f16), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(m, _mm256_srli_epi16(m, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i BlendOver8(__m256i s, __m256i d) {
    __m256i ia = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(s, 24));
    ia = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = ScaleLanes8(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(ia, ia));
    const __m256i hi = ScaleLanes8(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(ia, ia));
    return _mm256_add_epi8(s, _mm256_packus_epi16(lo, hi));
}

__attribute__((target("avx2"))) inline __m256i Multiply8(__m256i v, __m256i f16) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = ScaleLanes8(_mm256_unpacklo_epi8(v, zero), f16);
    const __m256i hi = ScaleLanes8(_mm256_unpackhi_epi8(v, zero), f16);
    return _mm256_packus_epi16(lo, hi);
}

// ShadeTexturedRow's loop eight pixels at a time; returns how many pixels it did (a multiple of 8).
__attribute__((target("avx2"))) int ShadeTexturedRowAvx2(const TriangleTexture& tex, const float* us,
                                                         const float* vs, float lastU, float lastV,
                                                         std::uint32_t factors, bool plainTint,
                                                         std::uint32_t* out, int n) {
    const __m256 zero = _mm256_setzero_ps();
    const __m256 lu = _mm256_set1_ps(lastU);
    const __m256 lv = _mm256_set1_ps(lastV);
    const __m256 width = _mm256_set1_ps(static_cast<float>(tex.width));
    const __m256i f = _mm256_broadcastsi128_si256(FactorLanes(factors));
    alignas(32) std::int32_t index[8];
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256 cu = _mm256_min_ps(_mm256_max_ps(_mm256_loadu_ps(us + k), zero), lu);
        const __m256 cv = _mm256_min_ps(_mm256_max_ps(_mm256_loadu_ps(vs + k), zero), lv);
        const __m256 iu = _mm256_cvtepi32_ps(_mm256_cvttps_epi32(cu));
        const __m256 iv = _mm256_cvtepi32_ps(_mm256_cvttps_epi32(cv));
        _mm256_store_si256(reinterpret_cast<__m256i*>(index),
                           _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(iv, width), iu)));
        const std::uint32_t* px = tex.pixels;
        __m256i src = _mm256_setr_epi32(
            static_cast<int>(px[index[0]]), static_cast<int>(px[index[1]]), static_cast<int>(px[index[2]]),
            static_cast<int>(px[index[3]]), static_cast<int>(px[index[4]]), static_cast<int>(px[index[5]]),
            static_cast<int>(px[index[6]]), static_cast<int>(px[index[7]]));
        if (!plainTint) {
            src = Multiply8(src, f);
        }
        __m256i* d = reinterpret_cast<__m256i*>(out + k);
        _mm256_storeu_si256(d, BlendOver8(src, _mm256_loadu_si256(d)));
    }
    return k;
}

#endif

// Samples, tints (unless `plainTint`) and blends n pixels of a row whose texture coordinates are
// us[k], vs[k], several at a time where the CPU allows.
void ShadeTexturedRow(const TriangleTexture& tex, const float* us, const float* vs, float lastU, float lastV,
                      std::uint32_t factors, bool plainTint, std::uint32_t* out, int n) {
    int k = 0;
#if defined(__SSE2__)
    // The texel index is worked out in floats, exactly while it stays below 2^24.
    if (static_cast<long long>(tex.width) * tex.height <= (1LL << 24)) {
#if defined(ORLIX_RASTER_AVX2)
        if (n >= 8 && HasAvx2()) {
            k = ShadeTexturedRowAvx2(tex, us, vs, lastU, lastV, factors, plainTint, out, n);
        }
#endif
        const __m128 zero = _mm_setzero_ps();
        const __m128 lu = _mm_set1_ps(lastU);
        const __m128 lv = _mm_set1_ps(lastV);
        const __m128 width = _mm_set1_ps(static_cast<float>(tex.width));
        const __m128i f = FactorLanes(factors);
        alignas(16) std::int32_t index[4];
        // Four pixels over the target pixels `d`, from the texture coordinates at us + i, vs + i
        // (readable up to three past the row's end: see StepFourRows).
        auto four = [&](int i, __m128i d) {
            // max(x, 0) answers 0 for NaN, as the comparison in Texel does.
            const __m128 cu = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(us + i), zero), lu);
            const __m128 cv = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(vs + i), zero), lv);
            const __m128 iu = _mm_cvtepi32_ps(_mm_cvttps_epi32(cu));
            const __m128 iv = _mm_cvtepi32_ps(_mm_cvttps_epi32(cv));
            _mm_store_si128(reinterpret_cast<__m128i*>(index),
                            _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(iv, width), iu)));
            const std::uint32_t* px = tex.pixels;
            __m128i src = _mm_setr_epi32(static_cast<int>(px[index[0]]), static_cast<int>(px[index[1]]),
                                         static_cast<int>(px[index[2]]), static_cast<int>(px[index[3]]));
            if (!plainTint) {
                src = Multiply4(src, f);
            }
            return BlendOver4(src, d);
        };
        for (; k + 4 <= n; k += 4) {
            __m128i* d = reinterpret_cast<__m128i*>(out + k);
            _mm_storeu_si128(d, four(k, _mm_loadu_si128(d)));
        }
        // The last one to three pixels: only they are read and written.
        std::uint32_t* d = out + k;
        switch (n - k) {
            case 1:
                d[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(four(k, _mm_cvtsi32_si128(static_cast<int>(d[0])))));
                break;
            case 2:
                _mm_storel_epi64(reinterpret_cast<__m128i*>(d),
                                 four(k, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d))));
                break;
            case 3: {
                const __m128i r = four(k, _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)),
                                                             _mm_cvtsi32_si128(static_cast<int>(d[2]))));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(d), r);
                d[2] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(r, 8)));
                break;
            }
            default:
                break;
        }
        return;
    }
#endif
    for (; k < n; ++k) {
        std::uint32_t src = Texel(tex, us[k], vs[k], lastU, lastV);
        if (!plainTint) {
            src = MultiplyPixel(src, factors);
        }
        out[k] = BlendOver(src, out[k]);
    }
}

// Steps the texture coordinates of four rows side by side, n pixels on from (laneU[j], laneV[j]) for
// row j, one float addition of (du, dv) a pixel, in order, as a pixel-by-pixel walk steps them: the
// values of row j go to us[j * stride ...] and vs[j * stride ...], and the lanes are left at the
// n-th pixel's. The rows' chains of additions are independent, so they run in one register's lanes.
// With SSE2 three more values a row are written (stride must leave room for them), so that a row
// can be sampled four pixels at a time up to its end.
void StepFourRows(float* laneU, float* laneV, float du, float dv, int n, float* us, float* vs, int stride) {
#if defined(__SSE2__)
    __m128 u = _mm_loadu_ps(laneU);
    __m128 v = _mm_loadu_ps(laneV);
    const __m128 stepU = _mm_set1_ps(du);
    const __m128 stepV = _mm_set1_ps(dv);
    for (int k = 0; k < n + 3; k += 4) {
        // Four steps of the four rows, turned from step-major to row-major.
        __m128 u1 = _mm_add_ps(u, stepU);
        __m128 u2 = _mm_add_ps(u1, stepU);
        __m128 u3 = _mm_add_ps(u2, stepU);
        __m128 v1 = _mm_add_ps(v, stepV);
        __m128 v2 = _mm_add_ps(v1, stepV);
        __m128 v3 = _mm_add_ps(v2, stepV);
        const __m128 un = _mm_add_ps(u3, stepU);
        const __m128 vn = _mm_add_ps(v3, stepV);
        if (n >= k && n < k + 4) {
            const __m128 us4[4] = {u, u1, u2, u3};
            const __m128 vs4[4] = {v, v1, v2, v3};
            _mm_storeu_ps(laneU, us4[n - k]);
            _mm_storeu_ps(laneV, vs4[n - k]);
        }
        _MM_TRANSPOSE4_PS(u, u1, u2, u3);
        _MM_TRANSPOSE4_PS(v, v1, v2, v3);
        _mm_storeu_ps(us + k, u);
        _mm_storeu_ps(us + stride + k, u1);
        _mm_storeu_ps(us + 2 * stride + k, u2);
        _mm_storeu_ps(us + 3 * stride + k, u3);
        _mm_storeu_ps(vs + k, v);
        _mm_storeu_ps(vs + stride + k, v1);
        _mm_storeu_ps(vs + 2 * stride + k, v2);
        _mm_storeu_ps(vs + 3 * stride + k, v3);
        u = un;
        v = vn;
    }
#else
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < 4; ++j) {
            us[j * stride + k] = laneU[j];
            vs[j * stride + k] = laneV[j];
            laneU[j] += du;
            laneV[j] += dv;
        }
    }
#endif
}

// A triangle's sorted vertices with the plane gradients of its attributes and the flat colour.
struct TriangleSetup {
    const RenderVertex* v0;
    const RenderVertex* v1;
    const RenderVertex* v2;
    float tw = 0.0f;
    float th = 0.0f;
    float lastU = 0.0f;
    float lastV = 0.0f;
    Gradient gu, gv, gr, gg, gb, ga;
    // Flat colour: for a texture, premultiplied factors; without one, the premultiplied pixel.
    std::uint32_t fa = 0, fr = 0, fg = 0, fb = 0;
    std::uint32_t flatPixel = 0;
    bool plainTint = false;
    // Rows [yStart, yEnd) and columns [cx0, cx1) may be drawn.
    int yStart = 0, yEnd = 0, cx0 = 0, cx1 = 0;

    TriangleSetup(const Target& t, const RenderVertex* a, const RenderVertex* b, const RenderVertex* c, float area,
                  const TriangleTexture& tex, bool textured, bool flat)
        : v0(a), v1(b), v2(c) {
        const float ex1 = v1->x - v0->x, ey1 = v1->y - v0->y;
        const float ex2 = v2->x - v0->x, ey2 = v2->y - v0->y;
        auto gradient = [&](float f0, float f1, float f2) {
            const float d1 = f1 - f0;
            const float d2 = f2 - f0;
            return Gradient{(d1 * ey2 - d2 * ey1) / area, (d2 * ex1 - d1 * ex2) / area};
        };
        tw = static_cast<float>(tex.width);
        th = static_cast<float>(tex.height);
        lastU = static_cast<float>(tex.width - 1);
        lastV = static_cast<float>(tex.height - 1);
        if (textured) {
            gu = gradient(v0->u * tw, v1->u * tw, v2->u * tw);
            gv = gradient(v0->v * th, v1->v * th, v2->v * th);
        }
        if (!flat) {
            gr = gradient(v0->color.r, v1->color.r, v2->color.r);
            gg = gradient(v0->color.g, v1->color.g, v2->color.g);
            gb = gradient(v0->color.b, v1->color.b, v2->color.b);
            ga = gradient(v0->color.a, v1->color.a, v2->color.a);
        }
        const Rgba8 col = v0->color;
        fa = col.a;
        fr = Mul255(col.r, col.a);
        fg = Mul255(col.g, col.a);
        fb = Mul255(col.b, col.a);
        plainTint = col == Rgba8{255, 255, 255, 255};
        flatPixel = Pack(fa, fr, fg, fb);
        // Every row starts its attributes afresh, so rows outside the clip are simply not visited;
        // along a row they are stepped from the span's start, so a clipped span still steps them
        // from there.
        yStart = std::max(FirstCentreAtOrAfter(v0->y, t.height), t.clip.y0);
        yEnd = std::min(FirstCentreAtOrAfter(v2->y, t.height), t.clip.y1);
        cx0 = std::max(t.clip.x0, 0);
        cx1 = std::min(t.clip.x1, t.width);
    }

    // Row y's pixels: those from xs on are the triangle's, [first, last) of them inside the clip.
    // False when the clip holds none.
    bool Row(const Target& t, int y, int& xs, int& first, int& last) const {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xa = EdgeX(*v0, *v2, yc);
        const float xb = yc < v1->y ? EdgeX(*v0, *v1, yc) : EdgeX(*v1, *v2, yc);
        xs = FirstCentreAtOrAfter(std::min(xa, xb), t.width);
        const int xe = FirstCentreAtOrAfter(std::max(xa, xb), t.width);
        if (xs >= xe || xe <= cx0 || xs >= cx1) {
            return false;
        }
        first = std::max(xs, cx0);
        last = std::min(xe, cx1);
        return true;
    }
    // Row's answers for the rows y0 .. y0 + 3 (those from yEnd on are given none): true in
    // valid[j] where row y0 + j has pixels in the clip. The edges of the four rows are worked out
    // side by side, each lane with the operations Row uses, so they come out the same.
    void FourRows(const Target& t, int y0, int* xs, int* first, int* last, bool* valid) const {
#if defined(__SSE2__)
        const __m128 yc = _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(y0, y0 + 1, y0 + 2, y0 + 3)), _mm_set1_ps(0.5f));
        auto edge = [&yc](const RenderVertex& top, const RenderVertex& bottom) {
            const __m128 dy = _mm_sub_ps(yc, _mm_set1_ps(top.y));
            return _mm_add_ps(_mm_set1_ps(top.x), _mm_div_ps(_mm_mul_ps(dy, _mm_set1_ps(bottom.x - top.x)),
                                                             _mm_set1_ps(bottom.y - top.y)));
        };
        const __m128 xa = edge(*v0, *v2);
        // Lanes below the middle vertex take the first upper edge; the other edge's value (perhaps
        // a division by zero) is dropped, as Row never works it out.
        const __m128 upper = _mm_cmplt_ps(yc, _mm_set1_ps(v1->y));
        const __m128 xb = _mm_or_ps(_mm_and_ps(upper, edge(*v0, *v1)), _mm_andnot_ps(upper, edge(*v1, *v2)));
        // std::min(xa, xb) is xb < xa ? xb : xa, and std::max(xa, xb) is xa < xb ? xb : xa.
        alignas(16) float lo[4];
        alignas(16) float hi[4];
        _mm_store_ps(lo, _mm_min_ps(xb, xa));
        _mm_store_ps(hi, _mm_max_ps(xb, xa));
        for (int j = 0; j < 4; ++j) {
            valid[j] = false;
            if (y0 + j >= yEnd) {
                continue;
            }
            xs[j] = FirstCentreAtOrAfter(lo[j], t.width);
            const int xe = FirstCentreAtOrAfter(hi[j], t.width);
            if (xs[j] >= xe || xe <= cx0 || xs[j] >= cx1) {
                continue;
            }
            first[j] = std::max(xs[j], cx0);
            last[j] = std::min(xe, cx1);
            valid[j] = true;
        }
#else
        for (int j = 0; j < 4; ++j) {
            valid[j] = y0 + j < yEnd && Row(t, y0 + j, xs[j], first[j], last[j]);
        }
#endif
    }
    // Offsets of the centre of pixel (xs, y) from the first vertex.
    float Px(int xs) const { return static_cast<float>(xs) + 0.5f - v0->x; }
    float Py(int y) const { return static_cast<float>(y) + 0.5f - v0->y; }
};

// A textured triangle of one colour: four rows at a time, their texture coordinates stepped side by
// side (StepFourRows), then each row sampled, tinted and blended (ShadeTexturedRow). Every pixel gets
// the coordinates and so the texel the per-pixel walk of RasterShaded gives it.
void RasterTexturedFlat(const Target& t, const TriangleSetup& s, const TriangleTexture& tex) {
    // Four rows of coordinates, kSteps pixels at a time; each row has room for the three more that
    // StepFourRows writes.
    constexpr int kSteps = 256;
    constexpr int kStride = kSteps + 4;
    alignas(16) float us[4 * kStride];
    alignas(16) float vs[4 * kStride];
    for (int y0 = s.yStart; y0 < s.yEnd; y0 += 4) {
        int xs[4] = {}, first[4] = {}, last[4] = {};
        float laneU[4] = {}, laneV[4] = {};
        int steps = 0;
        bool valid[4];
        s.FourRows(t, y0, xs, first, last, valid);
        for (int j = 0; j < 4; ++j) {
            const int y = y0 + j;
            if (!valid[j]) {
                first[j] = last[j] = xs[j] = 0;
                continue;
            }
            const float px = s.Px(xs[j]);
            const float py = s.Py(y);
            laneU[j] = s.v0->u * s.tw + s.gu.dx * px + s.gu.dy * py;
            laneV[j] = s.v0->v * s.th + s.gv.dx * px + s.gv.dy * py;
            steps = std::max(steps, last[j] - xs[j]);
        }
        for (int k0 = 0; k0 < steps; k0 += kSteps) {
            const int n = std::min(kSteps, steps - k0);
            StepFourRows(laneU, laneV, s.gu.dx, s.gv.dx, n, us, vs, kStride);
            for (int j = 0; j < 4; ++j) {
                // Row j's pixels among this run of steps, as offsets from its first step.
                const int a = std::max(first[j] - xs[j], k0);
                const int b = std::min(last[j] - xs[j], k0 + n);
                if (a >= b) {
                    continue;
                }
                std::uint32_t* out = t.pixels + static_cast<std::size_t>(y0 + j) * t.pitch + xs[j] + a;
                ShadeTexturedRow(tex, us + j * kStride + (a - k0), vs + j * kStride + (a - k0), s.lastU, s.lastV,
                                 s.flatPixel, s.plainTint, out, b - a);
            }
        }
    }
}

// An untextured triangle of one colour: a store per row when it is opaque, a blend otherwise.
void RasterFlat(const Target& t, const TriangleSetup& s) {
    for (int y = s.yStart; y < s.yEnd; ++y) {
        int xs = 0, first = 0, last = 0;
        if (!s.Row(t, y, xs, first, last)) {
            continue;
        }
        std::uint32_t* out = t.pixels + static_cast<std::size_t>(y) * t.pitch;
        if (s.fa == 255u) {
            FillPixels(out + first, static_cast<std::size_t>(last - first), s.flatPixel);
        } else {
            BlendRowConst(s.flatPixel, out + first, last - first);
        }
    }
}

// A triangle whose vertex colours differ, a row at a time: the colour interpolated per pixel and,
// with a texture, the texel multiplied by it.
template <bool kTextured>
void RasterShaded(const Target& t, const TriangleSetup& s, const TriangleTexture& tex) {
    const RenderVertex* v0 = s.v0;
    const Gradient &gu = s.gu, &gv = s.gv, &gr = s.gr, &gg = s.gg, &gb = s.gb, &ga = s.ga;
    for (int y = s.yStart; y < s.yEnd; ++y) {
        int xs = 0, first = 0, last = 0;
        if (!s.Row(t, y, xs, first, last)) {
            continue;
        }
        std::uint32_t* out = t.pixels + static_cast<std::size_t>(y) * t.pitch;
        const float px = s.Px(xs);
        const float py = s.Py(y);
        float u = 0, vv = 0;
        if constexpr (kTextured) {
            u = v0->u * s.tw + gu.dx * px + gu.dy * py;
            vv = v0->v * s.th + gv.dx * px + gv.dy * py;
        }
        float r = v0->color.r + gr.dx * px + gr.dy * py;
        float g = v0->color.g + gg.dx * px + gg.dy * py;
        float b = v0->color.b + gb.dx * px + gb.dy * py;
        float a = v0->color.a + ga.dx * px + ga.dy * py;
        // Left of the clip the attributes are only stepped, as the pixels there would step them;
        // right of it nothing is needed.
        for (int x = xs; x < first; ++x) {
            if constexpr (kTextured) {
                u += gu.dx;
                vv += gv.dx;
            }
            r += gr.dx;
            g += gg.dx;
            b += gb.dx;
            a += ga.dx;
        }
        // The row's source pixels go through a small buffer, then are blended four at a time.
        constexpr int kChunk = 256;
        std::uint32_t buffer[kChunk];
        for (int chunk = first; chunk < last; chunk += kChunk) {
            const int n = std::min(kChunk, last - chunk);
            for (int k = 0; k < n; ++k) {
                std::uint32_t pa = 255u, pr = 255u, pg = 255u, pb = 255u;
                if constexpr (kTextured) {
                    const std::uint32_t p = Texel(tex, u, vv, s.lastU, s.lastV);
                    u += gu.dx;
                    vv += gv.dx;
                    pa = p >> 24;
                    pr = (p >> 16) & 0xFFu;
                    pg = (p >> 8) & 0xFFu;
                    pb = p & 0xFFu;
                }
                auto to8 = [](float f) { return static_cast<std::uint32_t>(std::clamp(f, 0.0f, 255.0f) + 0.5f); };
                const std::uint32_t qa = to8(a);
                const std::uint32_t qr = Mul255(to8(r), qa);
                const std::uint32_t qg = Mul255(to8(g), qa);
                const std::uint32_t qb = Mul255(to8(b), qa);
                r += gr.dx;
                g += gg.dx;
                b += gb.dx;
                a += ga.dx;
                // Premultiplied texel times premultiplied colour: alpha a*ca, colour c*cc*ca.
                buffer[k] = Pack(Mul255(pa, qa), Mul255(pr, qr), Mul255(pg, qg), Mul255(pb, qb));
            }
            BlendRow(buffer, out + chunk, n);
        }
    }
}

}  // namespace

void DrawTriangle(const Target& t, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                  const TriangleTexture& texture) {
    const RenderVertex* v[3] = {&a, &b, &c};
    auto before = [](const RenderVertex* p, const RenderVertex* q) {
        return p->y < q->y || (p->y == q->y && p->x < q->x);
    };
    if (before(v[1], v[0]))
        std::swap(v[0], v[1]);
    if (before(v[2], v[1]))
        std::swap(v[1], v[2]);
    if (before(v[1], v[0]))
        std::swap(v[0], v[1]);
    const float area = (v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[2]->x - v[0]->x) * (v[1]->y - v[0]->y);
    if (!(std::abs(area) > 1e-6f) || t.pixels == nullptr) {
        return;  // degenerate (or NaN)
    }
    const bool textured = texture.pixels != nullptr && texture.width > 0 && texture.height > 0;
    const bool flat = a.color == b.color && b.color == c.color;
    if (flat && a.color.a == 0) {
        return;
    }
    const TriangleSetup setup(t, v[0], v[1], v[2], area, texture, textured, flat);
    if (textured) {
        flat ? RasterTexturedFlat(t, setup, texture) : RasterShaded<true>(t, setup, texture);
    } else {
        flat ? RasterFlat(t, setup) : RasterShaded<false>(t, setup, texture);
    }
}

// A hit renews the entry's last use; a miss builds the image and may evict others. Hold the
// returned pointer only until the next call on the cache, since that call can remove the entry.
const SpanImage* SpanImageCache::Get(const VariantKey& key, std::span<const std::uint32_t> straight,
                                     int textureWidth, std::uint64_t frame) {
    auto found = m_Entries.find(key);
    if (found != m_Entries.end()) {
        found->second.lastUse = frame;
        return &found->second.image;
    }
    const std::size_t count = static_cast<std::size_t>(key.dstW) * static_cast<std::size_t>(key.dstH);
    // A single image may take at most a quarter of the budget, so one large picture cannot push
    // out everything else. Null means no image was made and nothing was evicted.
    if (count == 0 || count > m_Budget / 4 || straight.empty() || textureWidth <= 0) {
        return nullptr;
    }
    // Evicts the least recently used entry until the new image fits both limits. The empty check
    // ends the loop once nothing is left to remove.
    while ((m_Pixels + count > m_Budget || m_Entries.size() >= kMaxCacheEntries) && !m_Entries.empty()) {
        auto oldest = m_Entries.begin();
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) {
                oldest = it;
            }
        }
        m_Pixels -= oldest->second.image.pixels.size();
        m_Entries.erase(oldest);
    }
    const std::vector<std::uint32_t> made = MakeVariantPixels(straight, textureWidth, key);
    Entry entry{MakeSpanImage(made, key.dstW, key.dstH), frame};
    // Eviction and Drop subtract the image's pixel count, so the total stays right as long as
    // MakeVariantPixels returns at least dstW * dstH pixels.
    m_Pixels += count;
    return &(m_Entries[key] = std::move(entry)).image;
}

// Removes every size and tint made from the texture. The key does not reflect pixel contents, so
// this must run when they change, or Get would keep returning the old image.
void SpanImageCache::Drop(TextureId texture) {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->first.texture == texture) {
            m_Pixels -= it->second.image.pixels.size();
            // erase returns the next valid iterator, so the loop must not advance again on this
            // branch.
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

void SpanImageCache::Clear() {
    m_Entries.clear();
    // Reset together with the entries; a leftover total would make Get evict too early.
    m_Pixels = 0;
}

}  // namespace engine::raster
