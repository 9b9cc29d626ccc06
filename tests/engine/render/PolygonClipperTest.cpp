/*
 * Checks the clipping of polygons against convex clips by area, by vertex position and by the
 * values interpolated at the cuts. ClipPolygonToConvex writes its result to one vector and takes a
 * second as working space, while IntersectConvex combines two clips into one, as nested masks
 * need.
 */
#include "engine/render/PolygonClipper.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace engine {
namespace {

// Texture coordinates run from 0 to 1 over the square, so on a side of 10 from the origin u must
// equal x / 10 wherever a cut falls.
std::array<RenderVertex, 4> Square(float x0, float y0, float x1, float y1) {
    return {{{x0, y0, {}, 0, 0}, {x1, y0, {}, 1, 0}, {x1, y1, {}, 1, 1}, {x0, y1, {}, 0, 1}}};
}

// Shoelace formula: the sum is twice the signed area, and the absolute value makes the winding
// irrelevant. An empty polygon gives 0, because the loop never runs.
float Area(const std::vector<RenderVertex>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& u = p[i];
        const auto& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) * 0.5f;
}

TEST(PolygonClipper, ClipsSquareToDiamondWithEitherWinding) {
    const auto subject = Square(0, 0, 10, 10);
    // A diamond centred on (10, 5) keeps only the triangle left of x = 10 inside the square.
    ClipPolygon diamond{{10, 0}, {15, 5}, {10, 10}, {5, 5}};
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<RenderVertex> out;
        std::vector<RenderVertex> scratch;
        ClipPolygonToConvex(subject, diamond, out, scratch);
        // The remaining triangle (10, 0), (10, 10), (5, 5) has base 10 and height 5: area 25.
        EXPECT_NEAR(Area(out), 25.0f, 1e-3f);
        for (const auto& v : out) {
            EXPECT_GE(v.x, 5.0f - 1e-4f);
            EXPECT_LE(v.x, 10.0f + 1e-4f);
            EXPECT_NEAR(v.u, v.x / 10.0f, 1e-4f);  // texture coordinates follow the cut
            EXPECT_NEAR(v.v, v.y / 10.0f, 1e-4f);
        }
        // Reverses the winding for the second pass, which must give the same result.
        diamond = ClipPolygon(diamond.rbegin(), diamond.rend());
    }
}

TEST(PolygonClipper, DisjointAndDegenerateClipsLeaveNothing) {
    const auto subject = Square(0, 0, 10, 10);
    std::vector<RenderVertex> out;
    std::vector<RenderVertex> scratch;
    ClipPolygonToConvex(subject, {{20, 20}, {30, 20}, {30, 30}}, out, scratch);
    EXPECT_TRUE(out.empty());
    ClipPolygonToConvex(subject, {{0, 0}, {5, 5}, {10, 10}}, out, scratch);  // zero area
    EXPECT_TRUE(out.empty());
    ClipPolygonToConvex(subject, {{0, 0}, {5, 5}}, out, scratch);
    EXPECT_TRUE(out.empty());
}

TEST(PolygonClipper, InterpolatesColourAlongCutEdges) {
    std::array<RenderVertex, 4> subject = Square(0, 0, 10, 10);
    subject[0].color = subject[3].color = {0, 0, 0, 255};
    subject[1].color = subject[2].color = {200, 100, 0, 255};
    std::vector<RenderVertex> out;
    std::vector<RenderVertex> scratch;
    // Only the clip's left side cuts the square, halfway between x = 0 and x = 10, so the new
    // vertices get half of (200, 100).
    ClipPolygonToConvex(subject, {{5, -1}, {20, -1}, {20, 20}, {5, 20}}, out, scratch);
    ASSERT_EQ(out.size(), 4u);
    for (const auto& v : out) {
        if (std::abs(v.x - 5.0f) < 1e-4f) {
            EXPECT_EQ(v.color.r, 100);
            EXPECT_EQ(v.color.g, 50);
        }
    }
}

TEST(PolygonClipper, IntersectionOfNestedMasksIsTheOverlap) {
    const ClipPolygon a{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const ClipPolygon b{{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    const ClipPolygon both = IntersectConvex(a, b);
    // SignedArea2 is twice the area, hence the half: the overlap runs from 5 to 10 both ways, 25
    // in all.
    EXPECT_NEAR(std::abs(SignedArea2(both)) * 0.5f, 25.0f, 1e-3f);
    EXPECT_TRUE(IntersectConvex(a, {{20, 20}, {30, 20}, {30, 30}}).empty());
    const auto inside = Square(6, 6, 9, 9);
    EXPECT_TRUE(AllInsideConvex(inside, both));
    EXPECT_FALSE(AllInsideConvex(Square(4, 6, 9, 9), both));
}

}  // namespace
}  // namespace engine
