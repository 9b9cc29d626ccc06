/*
 * Checks how Painter groups quads into renderer calls, using a NullRenderer that records the calls
 * it gets. Quads are drawn between Begin and End, and the recorded calls are read after End, once
 * the last batch has been flushed.
 */
#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

// One square parallel to the axes and one standing on its corner: only the first can take the
// rectangle path.
const std::array<RenderPoint, 4> kSquare{{{10, 10}, {30, 10}, {30, 30}, {10, 30}}};
const std::array<RenderPoint, 4> kTilted{{{20, 5}, {35, 20}, {20, 35}, {5, 20}}};

TEST(Painter, BatchesByTextureAndFlushesInDrawOrder) {
    NullRenderer r(100, 100);
    Painter p(r);
    p.Begin({});
    p.DrawQuad(1, kSquare, {}, {});
    p.DrawQuad(1, kTilted, {}, {});
    p.DrawQuad(2, kSquare, {}, {});
    p.DrawQuad(1, kSquare, {}, {});
    p.DrawQuad(1, {{{200, 200}, {210, 200}, {210, 210}, {200, 210}}}, {}, {});  // off the target
    p.DrawQuad(1, kSquare, {}, {255, 255, 255, 0});                             // invisible
    p.End();
    ASSERT_EQ(r.Calls().size(), 3u);
    EXPECT_EQ(r.Calls()[0].texture, 1u);
    // Two neighbouring quads with texture 1 share a call, at two triangles each; the later one
    // cannot join them, since texture 2 must be drawn in between.
    EXPECT_EQ(r.Calls()[0].triangles, 4);
    EXPECT_EQ(r.Calls()[1].texture, 2u);
    EXPECT_EQ(r.Calls()[2].texture, 1u);
    EXPECT_EQ(p.Stats().culledQuads, 1);
    EXPECT_EQ(r.Frames(), 1);
}

TEST(Painter, RectanglePathKeepsOrderAndCutsToRectangularClips) {
    NullRenderer r(100, 100);
    r.SetPrefersRects(true);
    Painter p(r);
    p.Begin({});
    p.DrawQuad(1, kTilted, {}, {});  // triangles
    p.DrawQuad(2, kSquare, {}, {});  // a rectangle: the triangles before it go first
    p.PushClip({{0, 0}, {20, 0}, {20, 100}, {0, 100}});
    p.DrawQuad(2, kSquare, {}, {});                      // cut to x < 20, still a rectangle
    p.PushClip({{15, 0}, {25, 10}, {15, 20}, {5, 10}});  // nested, not rectangular
    p.DrawQuad(2, kSquare, {}, {});                      // triangles now
    p.PopClip();
    p.PopClip();
    p.End();
    ASSERT_EQ(r.Calls().size(), 4u);
    EXPECT_FALSE(r.Calls()[0].rect);
    EXPECT_TRUE(r.Calls()[1].rect);
    EXPECT_TRUE(r.Calls()[2].rect);
    EXPECT_FALSE(r.Calls()[3].rect);
    // The two quads drawn under a clip count; the first two were drawn before any PushClip.
    EXPECT_EQ(p.Stats().clippedQuads, 2);
    EXPECT_FALSE(p.HasClip());
}

TEST(Painter, MeshIndicesOutsideTheVerticesAreDropped) {
    NullRenderer r(100, 100);
    Painter p(r);
    p.Begin({});
    const std::array<RenderVertex, 3> v{{{0, 0, {}, 0, 0}, {50, 0, {}, 1, 0}, {0, 50, {}, 0, 1}}};
    const std::array<int, 9> idx{0, 1, 2, 0, 1, 3, -1, 0, 1};
    p.DrawTriangles(kNoTexture, v, idx);
    p.End();
    ASSERT_EQ(r.Calls().size(), 1u);
    // Index 3 is past the last vertex and -1 before the first; each drops its own triangle, and
    // only 0, 1, 2 is left.
    EXPECT_EQ(r.Calls()[0].triangles, 1);
}

}  // namespace
}  // namespace engine
