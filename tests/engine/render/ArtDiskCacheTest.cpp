// The drawn pictures' disk cache: what it keeps comes back pixel for pixel, and a damaged, cut short
// or foreign file, or a folder that cannot be written, costs a redraw and a log line, never a crash.
#include "engine/render/ArtDiskCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "platform/AtomicFile.h"
#include "tests/engine/render/PixelKeepingRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::TempDir;

std::vector<Bitmap> SampleFrames() {
    std::vector<Bitmap> frames{Bitmap(7, 5), Bitmap(0, 0), Bitmap(3, 9)};
    std::uint32_t v = 0x12345678u;
    for (Bitmap& b : frames) {
        for (std::uint32_t& p : b.pixels) {
            v = v * 1664525u + 1013904223u;
            p = v;
        }
    }
    return frames;
}

void ExpectSame(const std::vector<Bitmap>& want, const std::vector<Bitmap>& got) {
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].width, got[i].width) << "frame " << i;
        EXPECT_EQ(want[i].height, got[i].height) << "frame " << i;
        EXPECT_TRUE(want[i].pixels == got[i].pixels) << "frame " << i;
    }
}

std::string Bytes(const std::filesystem::path& file) {
    return *platform::ReadWholeFile(file);
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(ArtDiskCache, KeepsFramesPerNameAndStamp) {
    TempDir dir;
    ArtDiskCache cache(dir / "art", "build 1");
    EXPECT_FALSE(cache.Load("pic").has_value());
    ASSERT_TRUE(cache.Store("pic", SampleFrames()));
    auto back = cache.Load("pic");
    ASSERT_TRUE(back.has_value());
    ExpectSame(SampleFrames(), *back);
    EXPECT_FALSE(cache.Load("other").has_value());
    // Another build or other art data never reads this one's pictures, and the first picture it
    // keeps clears the older stamp's away (what is not a stamp's folder stays).
    std::filesystem::create_directories(dir / "art" / "notes");
    ArtDiskCache next(dir / "art", "build 2");
    EXPECT_FALSE(next.Load("pic").has_value());
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor("pic")));
    ASSERT_TRUE(next.Store("other", SampleFrames()));
    EXPECT_FALSE(std::filesystem::exists(cache.Folder()));
    EXPECT_TRUE(std::filesystem::exists(next.FileFor("other")));
    EXPECT_TRUE(std::filesystem::exists(dir / "art" / "notes"));
}

// Each way a file can go bad is a miss with one warning; the bad file goes, and the picture is drawn
// and kept again.
TEST(ArtDiskCache, DamagedFilesAreDrawnAgain) {
    TempDir dir;
    ArtDiskCache cache(dir / "art", "build 1");
    ASSERT_TRUE(cache.Store("pic", SampleFrames()));
    const std::filesystem::path file = cache.FileFor("pic");
    const std::string good = Bytes(file);
    ArtDiskCache other(dir / "elsewhere", "build 1 other");
    ASSERT_TRUE(other.Store("pic", SampleFrames()));
    const std::string foreign = Bytes(other.FileFor("pic"));

    struct Case {
        const char* what;
        std::function<std::string()> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }},
        {"magic only", [&] { return good.substr(0, 8); }},
        {"cut in the header", [&] { return good.substr(0, 30); }},
        {"cut in the pixels", [&] { return good.substr(0, good.size() / 2); }},
        {"last byte missing", [&] { return good.substr(0, good.size() - 1); }},
        {"a byte too many", [&] { return good + "x"; }},
        {"pixel flipped", [&] { std::string b = good; b[b.size() - 40] ^= 0x01; return b; }},
        {"size flipped", [&] { std::string b = good; b[b.size() / 3] ^= 0x40; return b; }},
        {"not ours", [] { return std::string(5000, 'z'); }},
        {"another picture's file", [&] { return foreign; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(file, c.bytes());
        LogCapture log;
        EXPECT_FALSE(cache.Load("pic").has_value());
        EXPECT_EQ(log.Of(platform::LogLevel::Warning).size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(file));

        // Through the library: drawn once, kept again, then read back without drawing.
        PixelKeepingRenderer target;
        auto shared = std::make_shared<ArtDiskCache>(dir / "art", "build 1");
        int draws = 0;
        for (int run = 0; run < 2; ++run) {
            SpriteLibrary library(target);
            library.UseDiskCache(shared);
            library.DefineDrawn("pic", [&draws] {
                ++draws;
                return SampleFrames();
            });
            const Sprite* last = library.Get("pic", 2);
            ASSERT_NE(last, nullptr);
            EXPECT_TRUE(target.Pixels(last->texture).pixels == SampleFrames()[2].pixels);
        }
        EXPECT_EQ(draws, 1);
    }
}

// A file that is not a regular file, or a cache folder that cannot be made: the pictures are drawn
// as without a cache, and the folder is reported once.
TEST(ArtDiskCache, UnusableFolderIsReportedOnceAndPicturesStillDraw) {
    TempDir dir;
    {
        ArtDiskCache cache(dir / "art", "build 1");
        std::filesystem::create_directories(cache.FileFor("pic"));
        LogCapture log;
        EXPECT_FALSE(cache.Load("pic").has_value());
        EXPECT_EQ(log.Of(platform::LogLevel::Warning).size(), 1u);
    }
    Write(dir / "plain-file", "not a folder");
    auto cache = std::make_shared<ArtDiskCache>(dir / "plain-file" / "art", "build 1");
    LogCapture log;
    PixelKeepingRenderer target;
    SpriteLibrary library(target);
    library.UseDiskCache(cache);
    for (const char* name : {"a", "b", "c"}) {
        library.DefineDrawn(name, [] { return SampleFrames(); });
        ASSERT_NE(library.Get(name, 0), nullptr) << name;
    }
    EXPECT_EQ(log.Of(platform::LogLevel::Warning).size(), 1u);
    EXPECT_FALSE(cache->Store("d", SampleFrames()));
}

}  // namespace
}  // namespace engine
