// Pictures drawn ahead on worker threads are the ones Get would draw, each drawn once.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "shop/ArtCanvas.h"
#include "tests/engine/render/PixelKeepingRenderer.h"

namespace engine {
namespace {

// Code-drawn pictures of different sizes and shapes (sizes differ so that workers finish out of
// order), plus a recipe of the sprite kit.
void DefineArt(SpriteLibrary& library, std::atomic<int>& draws) {
    for (int k = 0; k < 9; ++k) {
        // k is captured by value because the painter runs after this loop has moved on; draws is
        // captured by reference, so the counter has to be alive whenever a painter runs. It is
        // atomic because several workers may raise it at once.
        library.DefineDrawn("art_" + std::to_string(k), [k, &draws] {
            ++draws;
            // Widths run from 40 at k = 0 to 280 at k = 8, at a fixed height of 60.
            Orlix::ArtCanvas c(40 + 30 * k, 60);
            c.FillCircle(20.0f + 7.0f * k, 30.0f, 18.0f, {0.2f * (k % 5), 0.5f, 1.0f, 0.8f});
            c.FillStar(30.0f, 30.0f, 25.0f, 10.0f, 5, 10.0f * k, {1.0f, 0.8f, 0.1f, 1.0f});
            std::vector<Bitmap> frames{c.Take()};
            // True for k = 0, 3 and 6, so a look-up of frame 1 finds a picture for those three and
            // null for the other six.
            if (k % 3 == 0) {
                frames.emplace_back(3, 2);  // a second frame
            }
            return frames;
        });
    }
    SpriteRecipe recipe;
    recipe.name = "kit_button";
    recipe.width = 120;
    recipe.height = 50;
    recipe.cornerRadius = 18;
    recipe.fill.color = {40, 160, 90, 255};
    recipe.shadow = SpriteShadow{};
    recipe.highlight = SpriteHighlight{};
    library.Define(recipe);
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    // Counts down, so the pictures are asked for in the reverse of the order they were defined in.
    for (int k = 8; k >= 0; --k) {
        names.push_back("art_" + std::to_string(k));
    }
    names.push_back("kit_button");
    return names;
}

TEST(SpriteLibraryDrawAhead, WorkersDrawTheSamePixelsOnceEach) {
    PixelKeepingRenderer lazyTarget;
    SpriteLibrary lazy(lazyTarget);
    std::atomic<int> lazyDraws{0};
    DefineArt(lazy, lazyDraws);

    PixelKeepingRenderer aheadTarget;
    SpriteLibrary ahead(aheadTarget);
    std::atomic<int> aheadDraws{0};
    DefineArt(ahead, aheadDraws);
    std::vector<std::string> asked = Names();
    asked.push_back("art_2");         // asked twice
    asked.push_back("not_a_picture");  // left for Get to warn about
    ahead.DrawAhead(asked, 4);
    // Nine, one per art picture: the second art_2 adds no draw, and kit_button is a recipe without
    // a counting painter.
    EXPECT_EQ(aheadDraws.load(), 9);

    for (const std::string& name : Names()) {
        for (int frame = 0; frame < 2; ++frame) {
            const Sprite* want = lazy.Get(name, frame);
            const Sprite* got = ahead.Get(name, frame);
            // Both libraries must agree on which frames exist, for instance none at frame 1 of
            // art_1. Asserted, since the pointers are used below.
            ASSERT_EQ(want == nullptr, got == nullptr) << name << " frame " << frame;
            if (want == nullptr) {
                continue;
            }
            const Bitmap a = lazyTarget.Pixels(want->texture);
            const Bitmap b = aheadTarget.Pixels(got->texture);
            EXPECT_EQ(a.width, b.width) << name;
            EXPECT_EQ(a.height, b.height) << name;
            EXPECT_TRUE(a.pixels == b.pixels) << name << " frame " << frame;
        }
    }
    EXPECT_EQ(aheadDraws.load(), 9) << "a picture drawn ahead is never drawn again";
    EXPECT_EQ(ahead.Get("not_a_picture"), nullptr);
    EXPECT_TRUE(ahead.Has("kit_button"));

    // Nothing left to draw: no worker is started, nothing changes.
    ahead.DrawAhead(Names(), 4);
    EXPECT_EQ(aheadDraws.load(), 9);
}

TEST(SpriteLibraryDrawAhead, APainterThatFailsIsLeftForItsLookUp) {
    PixelKeepingRenderer target;
    SpriteLibrary library(target);
    int fails = 0;
    // The return type is spelled out because the body only throws; deduced, it would be void
    // instead of a list of bitmaps.
    library.DefineDrawn("broken", [&fails]() -> std::vector<Bitmap> {
        ++fails;
        throw std::runtime_error("no paint");
    });
    library.DefineDrawn("fine", [] { return std::vector<Bitmap>{Bitmap(4, 4)}; });
    library.DrawAhead({"broken", "fine"}, 2);
    // DrawAhead returns normally although a painter threw, having run that painter once.
    EXPECT_EQ(fails, 1);
    ASSERT_NE(library.Get("fine"), nullptr);
    EXPECT_TRUE(library.Has("broken"));
    // The picture stays defined without frames, so Get runs the painter a second time, and here
    // the exception reaches the caller.
    EXPECT_THROW(library.Get("broken"), std::runtime_error);
    EXPECT_EQ(fails, 2);
}

}  // namespace
}  // namespace engine
