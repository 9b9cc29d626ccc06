#include "engine/ui/CanvasViewport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ViewportCase {
    int w, h;
    float scale;
    PixelRect area;
};

TEST(CanvasViewport, LetterboxesAndRoundTripsPoints) {
    const ViewportCase cases[] = {
        {540, 960, 0.5f, {0, 0, 540, 960}},      // exact aspect: no bars
        {1000, 960, 0.5f, {230, 0, 540, 960}},   // too wide: bars left and right
        {540, 1200, 0.5f, {0, 120, 540, 960}},   // too tall: bars top and bottom
        {2160, 3840, 2.0f, {0, 0, 2160, 3840}},  // HiDPI
    };
    for (const auto& c : cases) {
        CanvasViewport v;
        v.SetTargetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(v.Scale(), c.scale) << c.w << "x" << c.h;
        const PixelRect a = v.CanvasArea();
        EXPECT_FLOAT_EQ(a.x, c.area.x);
        EXPECT_FLOAT_EQ(a.y, c.area.y);
        EXPECT_FLOAT_EQ(a.w, c.area.w);
        EXPECT_FLOAT_EQ(a.h, c.area.h);
        // Canvas centre is the middle of the target; the canvas top-left corner is the area's.
        const RenderPoint centre = v.ToPixels(0, 0);
        EXPECT_FLOAT_EQ(centre.x, c.w * 0.5f);
        EXPECT_FLOAT_EQ(centre.y, c.h * 0.5f);
        const RenderPoint topLeft = v.ToPixels(-540, 960);
        EXPECT_FLOAT_EQ(topLeft.x, a.x);
        EXPECT_FLOAT_EQ(topLeft.y, a.y);
        const RenderPoint back = v.ToCanvas(v.ToPixels(123, -456).x, v.ToPixels(123, -456).y);
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, -456, 1e-3);
        EXPECT_TRUE(v.InsideCanvas(centre.x, centre.y));
    }
    CanvasViewport v;
    v.SetTargetSize(1000, 960);
    EXPECT_FALSE(v.InsideCanvas(100, 480));  // on the left bar
    v.SetTargetSize(0, -3);                  // nonsense sizes stay usable
    EXPECT_GT(v.Scale(), 0.0f);
}

}  // namespace
}  // namespace engine
