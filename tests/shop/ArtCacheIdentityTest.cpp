// Every picture the game draws in code comes back from the disk cache exactly as it was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ArtDiskCache.h"
#include "engine/render/Graphics.h"
#include "scene/UiStyle.h"
#include "shop/CosmeticsArt.h"
#include "shop/GameResourcesLoader.h"
#include "tests/engine/render/PixelKeepingRenderer.h"
#include "tests/support/TempDir.h"

namespace Orlix {
namespace {

// Draws every named picture through one sprite library that writes to a disk cache, then reads the
// same names through a second library on the same cache and compares them pixel by pixel. Each
// library has its own renderer that keeps its pixels, so the two results stay separate. The
// drawing has to finish before the second library starts reading.
TEST(ArtCacheIdentity, CachedPicturesMatchFreshlyDrawnOnes) {
    testing_support::TempDir dir;
    auto cache = std::make_shared<engine::ArtDiskCache>(dir / "art", "identity");

    // Drawn fresh through the recipes, and kept.
    engine::PixelKeepingRenderer drawnTarget;
    engine::Graphics graphics(drawnTarget);
    graphics.Sprites().UseDiskCache(cache);
    ASSERT_TRUE(GameResourcesLoader::LoadDefault());
    CosmeticsArt::EnsureCommon();
    scene::UiStyle::EnsureArt();
    const std::vector<std::string> names = CosmeticsArt::Names();
    // Guards against an empty or short list, with which the comparison below would prove little.
    ASSERT_GT(names.size(), 50u);
    for (const std::string& name : names) {
        CosmeticsArt::Ensure(name);
    }
    graphics.Sprites().DrawAhead(names, 4);

    // Read back by a library whose painters must never run.
    engine::PixelKeepingRenderer cachedTarget;
    engine::SpriteLibrary cached(cachedTarget);
    cached.UseDiskCache(cache);
    int draws = 0;
    for (const std::string& name : names) {
        // A cache miss shows twice: the count rises, and the empty result gives no frame to match.
        cached.DefineDrawn(name, [&draws] {
            ++draws;
            return std::vector<engine::Bitmap>{};
        });
        // Runs until both libraries have no further frame, so the frame counts are compared as
        // well: with three frames, 0 to 2 must match and 3 must be null in both.
        for (int frame = 0;; ++frame) {
            const engine::Sprite* want = graphics.Sprites().Get(name, frame);
            const engine::Sprite* got = cached.Get(name, frame);
            // Stops the test on a mismatch, so neither pointer is used below while null.
            ASSERT_EQ(want == nullptr, got == nullptr) << name << " frame " << frame;
            if (want == nullptr) {
                break;
            }
            const engine::Bitmap a = drawnTarget.Pixels(want->texture);
            const engine::Bitmap b = cachedTarget.Pixels(got->texture);
            ASSERT_EQ(a.width, b.width) << name;
            ASSERT_EQ(a.height, b.height) << name;
            // Comparing inside EXPECT_TRUE reports the name and frame without printing pixel
            // values.
            EXPECT_TRUE(a.pixels == b.pixels) << name << " frame " << frame;
        }
    }
    EXPECT_EQ(draws, 0);
}

}  // namespace
}  // namespace Orlix
