#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

// A picture drawn by code costs nothing until something asks for it, and is drawn once.
TEST(SpriteLibrary, CodeDrawnPictureIsDrawnOnFirstLookUpOnly) {
    NullRenderer renderer(64, 64);
    SpriteLibrary library(renderer);
    int draws = 0;
    library.DefineDrawn("pic", [&draws] {
        ++draws;
        return std::vector<Bitmap>{Bitmap(3, 2), Bitmap(5, 4)};
    });
    EXPECT_TRUE(library.Has("pic"));
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(renderer.LiveTextures(), 0);

    const Sprite* second = library.Get("pic", 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->width, 5);
    EXPECT_EQ(second->height, 4);
    ASSERT_NE(library.Get("pic", 0), nullptr);
    EXPECT_EQ(library.Get("pic", 2), nullptr);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(renderer.LiveTextures(), 2);

    // Bitmaps handed in replace a painter that never ran.
    library.DefineDrawn("later", [&draws] {
        ++draws;
        return std::vector<Bitmap>{Bitmap(1, 1)};
    });
    library.AddFrames("later", {Bitmap(7, 7)});
    ASSERT_NE(library.Get("later"), nullptr);
    EXPECT_EQ(library.Get("later")->width, 7);
    EXPECT_EQ(draws, 1);
}

}  // namespace
}  // namespace engine
