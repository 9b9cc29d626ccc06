#include "engine/render/SoftwareRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine::raster {
namespace {

// Owns the pixels of a test picture, row by row without padding, so target() gives the width as
// the row stride too. The target only points into px and must not be used after its Canvas is
// gone.
struct Canvas {
    int w;
    int h;
    std::vector<std::uint32_t> px;
    Canvas(int width, int height, std::uint32_t fill) : w(width), h(height), px(width * height, fill) {}
    Target target() { return {px.data(), w, w, h}; }
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// Reference source-over in floats on straight alpha, as SDL's blend mode defines it.
std::uint32_t ReferenceOver(std::uint32_t straightSrc, std::uint32_t dst) {
    const Rgba8 s = Bitmap::Unpack(straightSrc);
    const Rgba8 d = Bitmap::Unpack(dst);
    const float a = s.a / 255.0f;
    auto ch = [a](float sc, float dc) {
        return static_cast<std::uint8_t>(std::lround(sc * a + dc * (1 - a)));
    };
    // The alpha channel goes through the same formula with a source value of 255: alpha 128 over
    // 64 gives 128 + 64 * 127 / 255, about 160.
    return Bitmap::Pack({ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), ch(255, d.a)});
}

void ExpectNear(std::uint32_t got, std::uint32_t want, int tolerance) {
    const Rgba8 g = Bitmap::Unpack(got);
    const Rgba8 w = Bitmap::Unpack(want);
    EXPECT_NEAR(g.r, w.r, tolerance) << std::hex << got << " vs " << want;
    EXPECT_NEAR(g.g, w.g, tolerance) << std::hex << got << " vs " << want;
    EXPECT_NEAR(g.b, w.b, tolerance) << std::hex << got << " vs " << want;
    EXPECT_NEAR(g.a, w.a, tolerance) << std::hex << got << " vs " << want;
}

TEST(SoftwareRaster, BlendOverMatchesStraightAlphaSourceOver) {
    const std::uint32_t sources[] = {0x00FFFFFFu, 0xFFFF0000u, 0x80FFFFFFu, 0x40123456u,
                                     0xC0FF8000u, 0x01FFFFFFu, 0xFE000000u, 0x7F00FF00u};
    const std::uint32_t dests[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF336699u, 0x80204060u, 0x00000000u};
    for (std::uint32_t s : sources) {
        for (std::uint32_t d : dests) {
            // Only BlendOver wants a premultiplied source. The tolerance of 1 leaves room for
            // integer rounding against the float result.
            ExpectNear(BlendOver(Premultiply(s), d), ReferenceOver(s, d), 1);
        }
    }
}

TEST(SoftwareRaster, RowBlendsMatchThePixelBlendForEveryLengthAndOffset) {
    // Premultiplied sources of every kind (clear, opaque, translucent) and varied targets; lengths
    // and starting offsets that exercise both the four-at-a-time part and the tail.
    std::vector<std::uint32_t> src(40);
    std::vector<std::uint32_t> dst(40);
    std::uint32_t seed = 12345u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    for (std::size_t i = 0; i < src.size(); ++i) {
        // The shift clears the top byte, so the second kind gets exactly alpha 255 and 24
        // generated colour bits.
        const std::uint32_t kinds[] = {0x00000000u, 0xFF000000u | (next() >> 8), next()};
        src[i] = Premultiply(kinds[i % 3]);
        dst[i] = next();
    }
    for (int offset = 0; offset < 3; ++offset) {
        for (int n = 0; n <= 13; ++n) {
            std::vector<std::uint32_t> row = dst;
            std::vector<std::uint32_t> one = dst;
            BlendRow(src.data() + offset, row.data() + offset, n);
            // src[offset + 2] is a different kind at each offset: index 2 comes straight from the
            // generator, 3 is clear and 4 is opaque.
            BlendRowConst(src[offset + 2], one.data() + offset, n);
            // All 40 pixels are checked although index 14 is the last that may change (offset 2,
            // length 13), so a blend that writes outside its range is caught.
            for (int i = 0; i < 40; ++i) {
                const bool in = i >= offset && i < offset + n;
                EXPECT_EQ(row[i], in ? BlendOver(src[i], dst[i]) : dst[i]) << offset << " " << n << " " << i;
                EXPECT_EQ(one[i], in ? BlendOver(src[offset + 2], dst[i]) : dst[i]) << offset << " " << n;
            }
        }
    }
}

TEST(SoftwareRaster, RowBlendsAgreeWithThePixelBlendOnEveryAlphaAndTargetValue) {
    // Every source alpha against every target channel value, a row of 256 targets per alpha.
    std::vector<std::uint32_t> src(256);
    std::vector<std::uint32_t> dst(256);
    int mismatches = 0;
    for (std::uint32_t a = 0; a < 256; ++a) {
        const std::uint32_t s = Premultiply((a << 24) | 0x00FF8000u);
        for (std::uint32_t d = 0; d < 256; ++d) {
            src[d] = s;
            // Alpha, red and blue each take all 256 values over the row, red in falling order;
            // green goes from 0 to 85.
            dst[d] = (d << 24) | ((255 - d) << 16) | ((d / 3) << 8) | d;
        }
        std::vector<std::uint32_t> row = dst;
        std::vector<std::uint32_t> one = dst;
        BlendRow(src.data(), row.data(), 256);
        BlendRowConst(s, one.data(), 256);
        for (std::uint32_t d = 0; d < 256; ++d) {
            const std::uint32_t want = BlendOver(s, dst[d]);
            mismatches += (row[d] != want) + (one[d] != want);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SoftwareRaster, MultiplyRowScalesEachChannelByItsFactorRounded) {
    // Every channel value in each channel position, against factors that differ per channel.
    const std::uint32_t factors[] = {0xFFFFFFFFu, 0x00000000u, 0x80FF4001u, 0x4D1A80FEu};
    for (std::uint32_t f : factors) {
        for (int n : {256, 7}) {  // the four-at-a-time part and the tail alone
            std::vector<std::uint32_t> px(n);
            for (int i = 0; i < n; ++i) {
                // Spreads the values from 0 to 255 whatever the length: with n = 256, v equals i;
                // with n = 7 it is 0, 42, 85, 127, 170, 212, 255. A length of 1 would divide by
                // zero.
                const std::uint32_t v =
                    static_cast<std::uint32_t>(i) * 255u / static_cast<std::uint32_t>(n - 1);
                px[i] = (v << 24) | ((255 - v) << 16) | (((v * 7) & 0xFFu) << 8) | v;
            }
            const std::vector<std::uint32_t> before = px;
            MultiplyRow(px.data(), n, f);
            for (int i = 0; i < n; ++i) {
                for (int shift : {0, 8, 16, 24}) {
                    const std::uint32_t c = (before[i] >> shift) & 0xFFu;
                    const std::uint32_t k = (f >> shift) & 0xFFu;
                    // Rounded to nearest: factor 1 turns 127 into 0 (0.498) and 128 into 1
                    // (0.502). An exact half cannot occur, because 255 is odd.
                    const auto want = static_cast<std::uint32_t>(std::lround(c * k / 255.0));
                    ASSERT_EQ((px[i] >> shift) & 0xFFu, want)
                        << std::hex << f << " " << before[i] << " " << shift;
                }
            }
        }
    }
}

TEST(SoftwareRaster, PremultiplyRoundTripsAndKeepsEnds) {
    EXPECT_EQ(Premultiply(0x00FFFFFFu), 0u);
    EXPECT_EQ(Premultiply(0xFF123456u), 0xFF123456u);
    EXPECT_EQ(Premultiply(0x80FF0000u), 0x80800000u);
    for (std::uint32_t p : {0x80FF8040u, 0xC0102030u, 0x40FFFFFFu}) {
        // The way back loses precision as alpha falls: at alpha 64, one premultiplied step is
        // worth 255 / 64, about 4 straight steps.
        ExpectNear(Unpremultiply(Premultiply(p)), p, 4);
    }
}

TEST(SoftwareRaster, SpanImageSplitsRowsIntoOpaqueAndTranslucentRuns) {
    // Row 0: transparent, opaque x2, translucent, transparent. Row 1: all transparent.
    const std::vector<std::uint32_t> px{0x00000000u, 0xFF112233u, 0xFF445566u, 0x80FFFFFFu, 0x00FFFFFFu,
                                        0u,          0u,          0u,          0u,          0u};
    const SpanImage img = MakeSpanImage(px, 5, 2);
    // One entry more than there are rows: the runs of row y are those from rowRuns[y] up to
    // rowRuns[y + 1], and equal entries mean an empty row.
    ASSERT_EQ(img.rowRuns.size(), 3u);
    ASSERT_EQ(img.rowRuns[1] - img.rowRuns[0], 2u);
    EXPECT_EQ(img.runs[0].x0, 1);
    // x1 is exclusive: the run covers pixels 1 and 2.
    EXPECT_EQ(img.runs[0].x1, 3);
    EXPECT_EQ(img.runs[0].kind, SpanImage::kOpaque);
    EXPECT_EQ(img.runs[1].x0, 3);
    EXPECT_EQ(img.runs[1].x1, 4);
    EXPECT_EQ(img.runs[1].kind, SpanImage::kTranslucent);
    EXPECT_EQ(img.rowRuns[2], img.rowRuns[1]);            // nothing to draw in row 1
    EXPECT_EQ(img.pixels[3], 0x80808080u);                // premultiplied
    EXPECT_TRUE(MakeSpanImage(px, 5, 3).pixels.empty());  // too few pixels for the size
}

TEST(SoftwareRaster, FillRectClipsToTheTargetAndBlendsWhenTranslucent) {
    Canvas c(8, 6, 0xFF000000u);
    // The upper bounds are exclusive, so clipping leaves columns 0 and 1 of rows 0 to 2 here, and
    // columns 6 and 7 of rows 4 and 5 for the next call.
    FillRect(c.target(), {-3, -2, 2, 3}, {255, 0, 0, 255});
    FillRect(c.target(), {6, 4, 20, 20}, {0, 0, 255, 128});
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint32_t want = 0xFF000000u;
            if (x < 2 && y < 3) {
                want = 0xFFFF0000u;
            } else if (x >= 6 && y >= 4) {
                want = ReferenceOver(0x800000FFu, 0xFF000000u);
            }
            ExpectNear(c.at(x, y), want, 1);
        }
    }
    FillRect(c.target(), {3, 3, 3, 5}, {255, 255, 255, 255});  // empty: nothing changes
    EXPECT_EQ(c.at(3, 3), 0xFF000000u);
}

TEST(SoftwareRaster, BlitCopiesARegionClippedAtEveryEdge) {
    // A 4 x 4 picture: opaque left half, half-transparent right half, each pixel distinct.
    std::vector<std::uint32_t> src(16);
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t alpha = (i % 4) < 2 ? 0xFFu : 0x80u;
        // i * 15 is at most 225, so it stays within the red byte and differs for each pixel: a
        // copy shifted by one would show.
        src[i] = (alpha << 24) | (static_cast<std::uint32_t>(i * 15) << 16) | 0x00A0u;
    }
    const SpanImage img = MakeSpanImage(src, 4, 4);
    struct Case {
        IRect region;
        int dx, dy;
    };
    const Case cases[] = {
        {{0, 0, 4, 4}, 2, 1},    // wholly inside
        {{0, 0, 4, 4}, -2, -3},  // off the top-left corner
        {{0, 0, 4, 4}, 5, 4},    // off the bottom-right corner
        {{1, 1, 3, 4}, 0, 0},    // a sub-region
        {{1, 0, 4, 2}, -1, 5},   // a sub-region, partly off the bottom
        {{0, 0, 4, 4}, 20, 20},  // wholly outside
    };
    for (const Case& k : cases) {
        Canvas c(7, 6, 0xFF202020u);
        Blit(c.target(), img, k.region, k.dx, k.dy);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 7; ++x) {
                // Maps the canvas pixel back to the source: (dx, dy) is where the region's
                // top-left corner lands, not the picture's. For region {1, 0, 4, 2} at (-1, 5),
                // canvas pixel (0, 5) shows source pixel (2, 0).
                const int sx = x - k.dx + k.region.x0;
                const int sy = y - k.dy + k.region.y0;
                std::uint32_t want = 0xFF202020u;
                if (sx >= k.region.x0 && sx < k.region.x1 && sy >= k.region.y0 && sy < k.region.y1) {
                    want = ReferenceOver(src[sy * 4 + sx], 0xFF202020u);
                }
                ExpectNear(c.at(x, y), want, 1);
            }
        }
    }
}

RenderVertex V(float x, float y, Rgba8 c = {255, 255, 255, 255}, float u = 0, float v = 0) {
    return {x, y, c, u, v};
}

TEST(SoftwareRaster, FanOfAClippedPolygonBlendsEveryInsidePixelExactlyOnce) {
    // An irregular convex heptagon drawn translucent as a fan: a seam would show as a pixel blended
    // twice, a gap as one not blended at all.
    const float cx = 40.3f, cy = 37.7f;
    std::vector<RenderVertex> poly;
    for (int i = 0; i < 7; ++i) {
        const float a = 0.3f + static_cast<float>(i) * 6.2831853f / 7.0f;
        // The radii cycle through 30, 32.7 and 35.4. Even the largest stays inside the 80 x 80
        // canvas around this centre, so clipping takes nothing from the area compared at the end.
        const float r = 30.0f + static_cast<float>(i % 3) * 2.7f;
        poly.push_back(V(cx + r * std::cos(a), cy + r * std::sin(a), {255, 255, 255, 100}));
    }
    Canvas c(80, 80, 0xFF000000u);
    // Seven corners give five triangles, all from poly[0]. Neighbours share an inner edge, and a
    // pixel centre on it has to go to just one of them.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        DrawTriangle(c.target(), poly[0], poly[i], poly[i + 1], {});
    }
    // 0x64 is the vertices' alpha of 100. A second blend would give a lighter value that matches
    // neither colour, so the exact comparison finds seams.
    const std::uint32_t once = BlendOver(Premultiply(0x64FFFFFFu), 0xFF000000u);
    int inside = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const std::uint32_t p = c.at(x, y);
            ASSERT_TRUE(p == 0xFF000000u || p == once) << x << "," << y << " " << std::hex << p;
            inside += p == once ? 1 : 0;
        }
    }
    // The area of the polygon, from the shoelace formula, within the outline's pixels.
    float area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const RenderVertex& a = poly[i];
        const RenderVertex& b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    area = std::abs(area) / 2;
    EXPECT_NEAR(static_cast<float>(inside), area, 0.05f * area);
}

TEST(SoftwareRaster, TrianglesCoverPixelCentresHalfOpenAndClipToTheTarget) {
    // Two triangles making the square [2, 6) x [1, 5), half off the right edge of a 5-wide target.
    Canvas c(5, 6, 0u);
    const Rgba8 red{255, 0, 0, 255};
    DrawTriangle(c.target(), V(2, 1, red), V(6, 1, red), V(6, 5, red), {});
    DrawTriangle(c.target(), V(2, 1, red), V(6, 5, red), V(2, 5, red), {});
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Centres lie at x + 0.5, so columns 2 to 5 and rows 1 to 4 are inside; column 5 does
            // not exist on this target and must not spill into the next row.
            const bool in = x >= 2 && y >= 1 && y < 5;
            EXPECT_EQ(c.at(x, y), in ? 0xFFFF0000u : 0u) << x << "," << y;
        }
    }
    // Degenerate and far-off triangles draw nothing and do not crash.
    Canvas d(4, 4, 0u);
    DrawTriangle(d.target(), V(1, 1, red), V(2, 2, red), V(3, 3, red), {});
    DrawTriangle(d.target(), V(-1e9f, -1e9f, red), V(-1e9f + 5, -1e9f, red), V(-1e9f, -1e9f + 5, red), {});
    DrawTriangle(d.target(), V(NAN, 0, red), V(3, 0, red), V(0, 3, red), {});
    for (std::uint32_t p : d.px) {
        EXPECT_EQ(p, 0u);
    }
}

TEST(SoftwareRaster, TexturedTrianglesMapTexelsAndMultiplyTheVertexColour) {
    // A 2 x 2 texture stretched over 8 x 8 pixels: each quarter shows one texel, tinted.
    const std::vector<std::uint32_t> texels{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
    const SpanImage img = MakeSpanImage(texels, 2, 2);
    // Points into img's premultiplied pixels, so img has to outlive it.
    const TriangleTexture tex{img.pixels.data(), 2, 2};
    const Rgba8 tint{255, 128, 255, 255};
    Canvas c(8, 8, 0xFF000000u);
    DrawTriangle(c.target(), V(0, 0, tint, 0, 0), V(8, 0, tint, 1, 0), V(8, 8, tint, 1, 1), tex);
    DrawTriangle(c.target(), V(0, 0, tint, 0, 0), V(8, 8, tint, 1, 1), V(0, 8, tint, 0, 1), tex);
    ExpectNear(c.at(1, 1), 0xFFFF0000u, 0);
    // The pixel centre (6.5, 2.5) of 8 falls at (1.6, 0.6) of 2 in the texture, inside the green
    // texel; the tint's 128 brings it down to 0x80.
    ExpectNear(c.at(6, 2), 0xFF008000u, 1);
    ExpectNear(c.at(2, 6), 0xFF0000FFu, 0);
    ExpectNear(c.at(6, 6), ReferenceOver(0x80FF80FFu, 0xFF000000u), 1);

    // Coordinates far outside [0, 1] clamp to the edge texels.
    Canvas e(4, 4, 0xFF000000u);
    const Rgba8 white{255, 255, 255, 255};
    // u and v pass through zero halfway along the edges. Their ends are far beyond the range of
    // int, and C++ leaves such a conversion undefined, so clamping has to come before it.
    DrawTriangle(e.target(), V(0, 0, white, -1e12f, -1e12f), V(4, 0, white, 1e12f, -1e12f),
                 V(0, 4, white, -1e12f, 1e12f), tex);
    EXPECT_EQ(e.at(0, 0), 0xFFFF0000u);  // top-left texel
    EXPECT_EQ(e.at(2, 0), 0xFF00FF00u);  // top-right texel
    EXPECT_EQ(e.at(0, 2), 0xFF0000FFu);  // bottom-left texel

    // Vertex colours that differ are interpolated across the triangle.
    Canvas g(9, 2, 0xFF000000u);
    const Rgba8 black{0, 0, 0, 255};
    DrawTriangle(g.target(), V(0, 0, black), V(9, 0, white), V(9, 2, white), {});
    DrawTriangle(g.target(), V(0, 0, black), V(9, 2, white), V(0, 2, black), {});
    for (int x = 1; x < 9; ++x) {
        EXPECT_GT(g.at(x, 1) & 0xFFu, g.at(x - 1, 1) & 0xFFu) << x;
    }
    // The centre of pixel 4 is 4.5 of 9 across, so it gets half of 255.
    EXPECT_NEAR(static_cast<int>(g.at(4, 1) & 0xFFu), 127, 2);
}

TEST(SoftwareRaster, FlatTintedTrianglesSampleTheTexelsThePixelWalkSamples) {
    // Opaque texels that name themselves in green and blue, with no red: a vertex colour whose red
    // alone varies sends the triangle through the per-pixel path and leaves every texel as it is,
    // so it must pick the same texel at every pixel as the flat path's sampler does. The triangles
    // are turned, scaled, reach past the texture on every side (clamped texels) and are clipped; the
    // flat path steps four rows side by side in runs of 256 pixels and samples up to eight pixels at
    // a time, so there are rows longer than a run, clipped on the left, and a sliver whose rows hold
    // one to four pixels.
    constexpr int kW = 37;
    constexpr int kH = 23;
    std::vector<std::uint32_t> texels(kW * kH);
    for (int i = 0; i < kW * kH; ++i) {
        texels[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i);
    }
    const SpanImage img = MakeSpanImage(texels, kW, kH);
    const TriangleTexture tex{img.pixels.data(), kW, kH};
    const Rgba8 white{255, 255, 255, 255};
    const Rgba8 cyan{0, 255, 255, 255};
    struct Case {
        RenderVertex a, b, c;
        IRect clip;
        int atLeast;  // pixels drawn
    };
    const Case cases[] = {
        {V(3.3f, 40.1f, white, -0.2f, -0.1f), V(91.7f, 2.4f, white, 1.3f, -0.2f),
         V(120.2f, 77.9f, white, 1.1f, 1.4f), {0, 0, 300, 300}, 1000},
        {V(10.5f, 10.5f, white, 0.0f, 0.0f), V(250.0f, 31.0f, white, 1.0f, 0.0f),
         V(40.0f, 190.0f, white, 0.0f, 1.0f), {17, 9, 211, 150}, 1000},
        {V(299.0f, 5.0f, white, 1.0f, 1.0f), V(2.0f, 120.0f, white, 0.0f, 0.3f),
         V(180.0f, 260.0f, white, 0.6f, -0.4f), {0, 0, 300, 300}, 1000},
        {V(0.3f, 2.2f, white, -0.1f, 0.0f), V(299.6f, 40.5f, white, 0.9f, 0.2f),
         V(3.1f, 297.4f, white, -0.1f, 1.1f), {9, 5, 300, 293}, 1000},
        {V(4.6f, 1.2f, white, 0.0f, 0.0f), V(8.9f, 1.7f, white, 1.0f, 0.0f),
         V(296.3f, 298.1f, white, 0.4f, 1.0f), {0, 0, 300, 300}, 400},
    };
    for (const Case& k : cases) {
        Canvas flat(300, 300, 0xFF000000u);
        Canvas walked(300, 300, 0xFF000000u);
        Target ft = flat.target();
        Target wt = walked.target();
        ft.clip = wt.clip = k.clip;
        DrawTriangle(ft, k.a, k.b, k.c, tex);
        RenderVertex b = k.b;
        b.color = cyan;
        DrawTriangle(wt, k.a, b, k.c, tex);
        int drawn = 0;
        for (std::size_t i = 0; i < flat.px.size(); ++i) {
            ASSERT_EQ(flat.px[i], walked.px[i]) << "pixel " << i % 300 << "," << i / 300;
            drawn += flat.px[i] != 0xFF000000u ? 1 : 0;
        }
        EXPECT_GT(drawn, k.atLeast);
    }
}

TEST(SoftwareRaster, SpanImageCacheReusesCopiesAndDropsThemWithTheirTexture) {
    std::vector<std::uint32_t> px(16 * 16, 0xFFFFFFFFu);
    // The budget counts pixels: a 32 x 32 copy takes 1024, so four fill it, and one is exactly the
    // quarter that a single copy may take; 64 x 64 is 4096 and is refused.
    SpanImageCache cache(4096);
    const VariantKey red{7, {255, 0, 0, 255}, 0, 0, 16, 16, 32, 32};
    // The last argument orders the uses: it grows as the test goes on, and a hit renews it.
    const SpanImage* a = cache.Get(red, px, 16, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 32);
    EXPECT_EQ(a->pixels[0], 0xFFFF0000u);
    EXPECT_EQ(cache.Get(red, px, 16, 2), a);
    EXPECT_EQ(cache.Count(), 1u);
    // Too big for a quarter of the budget.
    EXPECT_EQ(cache.Get({7, {255, 255, 255, 255}, 0, 0, 16, 16, 64, 64}, px, 16, 2), nullptr);
    // Over budget: the least recently used goes, and the copy used since stays.
    auto key = [](std::uint8_t g) { return VariantKey{8, {0, g, 0, 255}, 0, 0, 16, 16, 32, 32}; };
    ASSERT_NE(cache.Get(key(1), px, 16, 2), nullptr);
    ASSERT_NE(cache.Get(key(2), px, 16, 3), nullptr);
    ASSERT_NE(cache.Get(key(3), px, 16, 4), nullptr);
    EXPECT_EQ(cache.Count(), 4u);
    EXPECT_EQ(cache.Get(red, px, 16, 5), a);
    // Key 1, last used at 2, is now the oldest and makes room; without the Get at 5, red would
    // have been just as old.
    ASSERT_NE(cache.Get(key(4), px, 16, 6), nullptr);
    EXPECT_EQ(cache.Count(), 4u);
    EXPECT_EQ(cache.Get(red, px, 16, 7), a);
    // Removes the three copies made from texture 8 in one go; the pointer to the copy of texture 7
    // stays valid.
    cache.Drop(8);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Get(red, px, 16, 8), a);
}

}  // namespace
}  // namespace engine::raster
