#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::raster {

namespace {

// Rounded x * y / 255 for x, y in [0, 255].
inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 128u;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

constexpr std::size_t kMaxCacheEntries = 2048;

// x of the edge from `top` to `bottom` (top sorted first) at height y. Every triangle sharing the
// edge passes the same two points in the same order, so they all get the same value.
inline float EdgeX(const RenderVertex& top, const RenderVertex& bottom, float y) {
    return top.x + (y - top.y) * (bottom.x - top.x) / (bottom.y - top.y);
}

// First pixel index whose centre is at or after `edge`, kept within [0, limit].
inline int FirstCentreAtOrAfter(float edge, int limit) {
    const float v = std::ceil(edge - 0.5f);
    if (!(v > 0.0f)) {
        return 0;  // also NaN
    }
    return v >= static_cast<float>(limit) ? limit : static_cast<int>(v);
}

struct Gradient {
    float dx = 0.0f;
    float dy = 0.0f;
};

}  // namespace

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

#if defined(__SSE2__)
namespace {

// d * f / 255 (rounded, as Mul255) in each 16-bit lane: for a blend, d is the target and f holds
// each pixel's 255 - srcA in all four of its lanes.
inline __m128i ScaleLanes(__m128i d16, __m128i ia) {
    __m128i m = _mm_add_epi16(_mm_mullo_epi16(d16, ia), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
}

// 255 - alpha of four pixels, spread to the 16-bit lanes of the low two and the high two.
inline void InverseAlphas(__m128i s, __m128i& lo, __m128i& hi) {
    __m128i ia = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));  // two lanes per pixel
    lo = _mm_unpacklo_epi32(ia, ia);
    hi = _mm_unpackhi_epi32(ia, ia);
}

inline __m128i Blend4(__m128i s, __m128i d, __m128i ialo, __m128i iahi) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = ScaleLanes(_mm_unpacklo_epi8(d, zero), ialo);
    const __m128i hi = ScaleLanes(_mm_unpackhi_epi8(d, zero), iahi);
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

}  // namespace
#endif

void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i ialo, iahi;
        InverseAlphas(s, ialo, iahi);
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, Blend4(s, _mm_loadu_si128(d), ialo, iahi));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = BlendOver(src[i], dst[i]);
    }
}

void MultiplyRow(std::uint32_t* px, int n, std::uint32_t factors) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i f = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(factors)), zero);
    for (; i + 4 <= n; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(px + i);
        const __m128i v = _mm_loadu_si128(p);
        const __m128i lo = ScaleLanes(_mm_unpacklo_epi8(v, zero), f);
        const __m128i hi = ScaleLanes(_mm_unpackhi_epi8(v, zero), f);
        _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
    }
#endif
    const std::uint32_t fa = factors >> 24, fr = (factors >> 16) & 0xFFu, fg = (factors >> 8) & 0xFFu,
                        fb = factors & 0xFFu;
    for (; i < n; ++i) {
        const std::uint32_t p = px[i];
        px[i] = Pack(Mul255(p >> 24, fa), Mul255((p >> 16) & 0xFFu, fr), Mul255((p >> 8) & 0xFFu, fg),
                     Mul255(p & 0xFFu, fb));
    }
}

void BlendRowConst(std::uint32_t src, std::uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(src));
    __m128i ialo, iahi;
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
            std::fill_n(t.pixels + static_cast<std::size_t>(r.y0) * t.pitch,
                        w * static_cast<std::size_t>(r.y1 - r.y0), p);
            return;
        }
        for (int y = r.y0; y < r.y1; ++y) {
            std::fill_n(t.pixels + static_cast<std::size_t>(y) * t.pitch + r.x0, w, p);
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

// The nearest texels of n pixels along a row into `out`, stepping u and v as the pixels do (one
// addition a pixel, in order, so every pixel sees the coordinates a pixel-by-pixel walk gives).
// Coordinates are clamped as floats first, so a far-off one cannot overflow the cast.
void SampleRow(const TriangleTexture& tex, float& u, float& v, float du, float dv, float lastU, float lastV,
               std::uint32_t* out, int n) {
    constexpr int kMax = 256;
    alignas(16) float us[kMax];
    alignas(16) float vs[kMax];
    for (int k = 0; k < n; ++k) {
        us[k] = u;
        vs[k] = v;
        u += du;
        v += dv;
    }
    int k = 0;
#if defined(__SSE2__)
    // The texel index is worked out in floats, exactly while it stays below 2^24.
    if (static_cast<long long>(tex.width) * tex.height <= (1LL << 24)) {
        const __m128 zero = _mm_setzero_ps();
        const __m128 lu = _mm_set1_ps(lastU);
        const __m128 lv = _mm_set1_ps(lastV);
        const __m128 width = _mm_set1_ps(static_cast<float>(tex.width));
        alignas(16) std::int32_t index[4];
        for (; k + 4 <= n; k += 4) {
            // max(x, 0) answers 0 for NaN, as the comparison below does.
            const __m128 cu = _mm_min_ps(_mm_max_ps(_mm_load_ps(us + k), zero), lu);
            const __m128 cv = _mm_min_ps(_mm_max_ps(_mm_load_ps(vs + k), zero), lv);
            const __m128 iu = _mm_cvtepi32_ps(_mm_cvttps_epi32(cu));
            const __m128 iv = _mm_cvtepi32_ps(_mm_cvttps_epi32(cv));
            _mm_store_si128(reinterpret_cast<__m128i*>(index),
                            _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(iv, width), iu)));
            out[k] = tex.pixels[index[0]];
            out[k + 1] = tex.pixels[index[1]];
            out[k + 2] = tex.pixels[index[2]];
            out[k + 3] = tex.pixels[index[3]];
        }
    }
#endif
    for (; k < n; ++k) {
        const int iu = us[k] > 0.0f ? static_cast<int>(std::min(us[k], lastU)) : 0;
        const int iv = vs[k] > 0.0f ? static_cast<int>(std::min(vs[k], lastV)) : 0;
        out[k] = tex.pixels[static_cast<std::size_t>(iv) * tex.width + iu];
    }
}

template <bool kTextured, bool kFlat>
void RasterTriangle(const Target& t, const RenderVertex* v0, const RenderVertex* v1, const RenderVertex* v2,
                    float area, const TriangleTexture& tex) {
    // Plane gradients of an attribute given its value at the three (sorted) vertices.
    const float ex1 = v1->x - v0->x, ey1 = v1->y - v0->y;
    const float ex2 = v2->x - v0->x, ey2 = v2->y - v0->y;
    auto gradient = [&](float f0, float f1, float f2) {
        const float d1 = f1 - f0;
        const float d2 = f2 - f0;
        return Gradient{(d1 * ey2 - d2 * ey1) / area, (d2 * ex1 - d1 * ex2) / area};
    };
    const float tw = static_cast<float>(tex.width);
    const float th = static_cast<float>(tex.height);
    const float lastU = static_cast<float>(tex.width - 1);
    const float lastV = static_cast<float>(tex.height - 1);
    Gradient gu, gv, gr, gg, gb, ga;
    if constexpr (kTextured) {
        gu = gradient(v0->u * tw, v1->u * tw, v2->u * tw);
        gv = gradient(v0->v * th, v1->v * th, v2->v * th);
    }
    if constexpr (!kFlat) {
        gr = gradient(v0->color.r, v1->color.r, v2->color.r);
        gg = gradient(v0->color.g, v1->color.g, v2->color.g);
        gb = gradient(v0->color.b, v1->color.b, v2->color.b);
        ga = gradient(v0->color.a, v1->color.a, v2->color.a);
    }
    // Flat colour: for a texture, premultiplied factors; without one, the premultiplied pixel.
    const Rgba8 c = v0->color;
    const std::uint32_t fa = c.a;
    const std::uint32_t fr = Mul255(c.r, c.a), fg = Mul255(c.g, c.a), fb = Mul255(c.b, c.a);
    const bool plainTint = c == Rgba8{255, 255, 255, 255};
    const std::uint32_t flatPixel = Pack(fa, fr, fg, fb);

    // Every row starts its attributes afresh, so rows outside the clip are simply not visited; along
    // a row they are stepped from the span's start, so a clipped span still steps them from there.
    const int yStart = std::max(FirstCentreAtOrAfter(v0->y, t.height), t.clip.y0);
    const int yEnd = std::min(FirstCentreAtOrAfter(v2->y, t.height), t.clip.y1);
    const int cx0 = std::max(t.clip.x0, 0);
    const int cx1 = std::min(t.clip.x1, t.width);
    for (int y = yStart; y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xa = EdgeX(*v0, *v2, yc);
        const float xb = yc < v1->y ? EdgeX(*v0, *v1, yc) : EdgeX(*v1, *v2, yc);
        const int xs = FirstCentreAtOrAfter(std::min(xa, xb), t.width);
        const int xe = FirstCentreAtOrAfter(std::max(xa, xb), t.width);
        if (xs >= xe || xe <= cx0 || xs >= cx1) {
            continue;
        }
        std::uint32_t* out = t.pixels + static_cast<std::size_t>(y) * t.pitch;
        const float px = static_cast<float>(xs) + 0.5f - v0->x;
        const float py = yc - v0->y;
        if constexpr (!kTextured && kFlat) {
            const int fs = std::max(xs, cx0);
            const int fe = std::min(xe, cx1);
            if (fa == 255u) {
                std::fill(out + fs, out + fe, flatPixel);
            } else {
                BlendRowConst(flatPixel, out + fs, fe - fs);
            }
            continue;
        }
        float u = 0, vv = 0, r = 0, g = 0, b = 0, a = 0;
        if constexpr (kTextured) {
            u = v0->u * tw + gu.dx * px + gu.dy * py;
            vv = v0->v * th + gv.dx * px + gv.dy * py;
        }
        if constexpr (!kFlat) {
            r = v0->color.r + gr.dx * px + gr.dy * py;
            g = v0->color.g + gg.dx * px + gg.dy * py;
            b = v0->color.b + gb.dx * px + gb.dy * py;
            a = v0->color.a + ga.dx * px + ga.dy * py;
        }
        // Left of the clip the attributes are only stepped, as the pixels there would step them;
        // right of it nothing is needed.
        int first = xs;
        for (; first < cx0; ++first) {
            if constexpr (kTextured) {
                u += gu.dx;
                vv += gv.dx;
            }
            if constexpr (!kFlat) {
                r += gr.dx;
                g += gg.dx;
                b += gb.dx;
                a += ga.dx;
            }
        }
        const int last = std::min(xe, cx1);
        // The row's source pixels go through a small buffer, then are blended four at a time.
        constexpr int kChunk = 256;
        std::uint32_t buffer[kChunk];
        for (int chunk = first; chunk < last; chunk += kChunk) {
            const int n = std::min(kChunk, last - chunk);
            if constexpr (kTextured && kFlat) {
                SampleRow(tex, u, vv, gu.dx, gv.dx, lastU, lastV, buffer, n);
                if (!plainTint) {
                    MultiplyRow(buffer, n, flatPixel);
                }
                BlendRow(buffer, out + chunk, n);
                continue;
            }
            for (int k = 0; k < n; ++k) {
                std::uint32_t pa = 0, pr = 0, pg = 0, pb = 0;
                if constexpr (kTextured) {
                    // Clamped as floats first: a far-off coordinate must not overflow the cast.
                    const int iu = u > 0.0f ? static_cast<int>(std::min(u, lastU)) : 0;
                    const int iv = vv > 0.0f ? static_cast<int>(std::min(vv, lastV)) : 0;
                    const std::uint32_t p = tex.pixels[static_cast<std::size_t>(iv) * tex.width + iu];
                    u += gu.dx;
                    vv += gv.dx;
                    pa = p >> 24;
                    pr = (p >> 16) & 0xFFu;
                    pg = (p >> 8) & 0xFFu;
                    pb = p & 0xFFu;
                } else {
                    pa = pr = pg = pb = 255u;
                }
                std::uint32_t qa = fa, qr = fr, qg = fg, qb = fb;
                if constexpr (!kFlat) {
                    auto to8 = [](float f) {
                        return static_cast<std::uint32_t>(std::clamp(f, 0.0f, 255.0f) + 0.5f);
                    };
                    qa = to8(a);
                    qr = Mul255(to8(r), qa);
                    qg = Mul255(to8(g), qa);
                    qb = Mul255(to8(b), qa);
                    r += gr.dx;
                    g += gg.dx;
                    b += gb.dx;
                    a += ga.dx;
                }
                std::uint32_t s;
                if (kTextured && kFlat) {
                    s = Pack(pa, pr, pg, pb);  // tinted below, a row at a time
                } else {
                    // Premultiplied texel times premultiplied colour: alpha a*ca, colour c*cc*ca.
                    s = Pack(Mul255(pa, qa), Mul255(pr, qr), Mul255(pg, qg), Mul255(pb, qb));
                }
                buffer[k] = s;
            }
            if (kTextured && kFlat && !plainTint) {
                MultiplyRow(buffer, n, flatPixel);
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
    if (textured) {
        flat ? RasterTriangle<true, true>(t, v[0], v[1], v[2], area, texture)
             : RasterTriangle<true, false>(t, v[0], v[1], v[2], area, texture);
    } else {
        flat ? RasterTriangle<false, true>(t, v[0], v[1], v[2], area, texture)
             : RasterTriangle<false, false>(t, v[0], v[1], v[2], area, texture);
    }
}

const SpanImage* SpanImageCache::Get(const VariantKey& key, std::span<const std::uint32_t> straight,
                                     int textureWidth, std::uint64_t frame) {
    auto found = m_Entries.find(key);
    if (found != m_Entries.end()) {
        found->second.lastUse = frame;
        return &found->second.image;
    }
    const std::size_t count = static_cast<std::size_t>(key.dstW) * static_cast<std::size_t>(key.dstH);
    if (count == 0 || count > m_Budget / 4 || straight.empty() || textureWidth <= 0) {
        return nullptr;
    }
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
    m_Pixels += count;
    return &(m_Entries[key] = std::move(entry)).image;
}

void SpanImageCache::Drop(TextureId texture) {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->first.texture == texture) {
            m_Pixels -= it->second.image.pixels.size();
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

void SpanImageCache::Clear() {
    m_Entries.clear();
    m_Pixels = 0;
}

}  // namespace engine::raster
