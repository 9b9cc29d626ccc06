/*
 * Writes tiny ARGB images with WriteArgbPng and judges the result by what is on disk. One test
 * decodes the file again and compares it pixel by pixel with the source; the other gives input
 * that cannot be written and expects a false return. Files go into a temporary folder made by each
 * test.
 */
#include "engine/render/PngWriter.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using engine::WriteArgbPng;

// Reads a PNG back through SDL_image as ARGB pixels.
std::vector<std::uint32_t> ReadBack(const std::filesystem::path& file, int& w, int& h) {
    std::vector<std::uint32_t> out;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        return out;
    }
    // The decoded surface may have another pixel layout, so it is converted to the 32-bit ARGB
    // words the tests compare with.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        // On either failure w and h keep the caller's values, so the zeros set in the test below
        // fail its size check.
        return out;
    }
    w = argb->w;
    h = argb->h;
    for (int y = 0; y < h; ++y) {
        // SDL's pitch counts bytes and may include padding, so the row start is found on a byte
        // pointer, and only w pixels are taken from it.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        out.insert(out.end(), row, row + w);
    }
    SDL_FreeSurface(argb);
    return out;
}

TEST(PngWriterTest, ReadsBackTheSamePixelsAndSkipsThePaddingOfEachRow) {
    // Three columns of every kind of alpha, in rows four pixels apart: the fourth column is padding.
    const int w = 3, h = 5, pitch = 4;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pitch) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const std::uint32_t alpha = x == 0 ? 0xFFu : (x == 1 ? 0x00u : 0x80u);
            // The colour differs from pixel to pixel: x = 2, y = 1 gives 0x10203 * 10 = 0x0A141E,
            // with alpha 0x80 in front. Fully transparent pixels carry a colour too, and it has to
            // survive the round trip.
            pixels[static_cast<std::size_t>(y) * pitch + x] =
                x == 3 ? 0xDEADBEEFu : (alpha << 24) | (0x10203u * static_cast<std::uint32_t>(y * 7 + x + 1));
        }
    }
    const testing_support::TempDir folder;
    const auto file = folder / "shot.png";
    std::string error;
    ASSERT_TRUE(WriteArgbPng(file, pixels.data(), w, h, pitch, error)) << error;
    int rw = 0, rh = 0;
    const auto back = ReadBack(file, rw, rh);
    ASSERT_EQ(rw, w);
    ASSERT_EQ(rh, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The copy read back is packed and the source is not: pixel (0, 1) is index 3 in one
            // and 4 in the other.
            EXPECT_EQ(back[static_cast<std::size_t>(y) * w + x],
                      pixels[static_cast<std::size_t>(y) * pitch + x])
                << x << "," << y;
        }
    }
}

TEST(PngWriterTest, FailsWithAReasonAndLeavesNoFile) {
    const testing_support::TempDir folder;
    const std::uint32_t pixel = 0xFF00FF00u;
    std::string error;
    // The parent folder does not exist, so the file cannot be created there.
    EXPECT_FALSE(WriteArgbPng(folder / "missing-dir" / "x.png", &pixel, 1, 1, 1, error));
    EXPECT_FALSE(error.empty());
    const auto narrow = folder / "narrow.png";
    EXPECT_FALSE(WriteArgbPng(narrow, &pixel, 2, 1, 1, error));  // pitch shorter than a row
    EXPECT_FALSE(std::filesystem::exists(narrow));
    EXPECT_FALSE(WriteArgbPng(narrow, nullptr, 1, 1, 1, error));
}

}  // namespace
