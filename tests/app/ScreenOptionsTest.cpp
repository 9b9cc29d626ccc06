/*
 * Checks the screenshot path and the window size given as WIDTHxHEIGHT, with 540 by 960 as the
 * default.
 */
#include <gtest/gtest.h>

#include "app/common/AppOptions.h"

using namespace Orlix;

namespace {

TEST(ScreenOptions, ScreenshotAndSizeAreParsedAndCheckedForSense) {
    EXPECT_EQ(app::AppOptions{}.width, 540);
    EXPECT_EQ(app::AppOptions{}.height, 960);
    std::vector<std::string> args = {"--headless", "--screenshot", "shot.png", "--size", "1080x1920"};
    const auto parsed = app::ParseAppOptions(args);
    ASSERT_TRUE(parsed) << parsed.error();
    const app::AppOptions& o = *parsed;
    EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    // The whole text must be two numbers joined by a lower-case x, each within limits: 99999x960
    // and 12x12 are both refused, while 1080x1920 above passes.
    for (const char* bad :
         {"540", "x960", "540x", "0x960", "540x-1", "99999x960", "540X960", "12x12", "a x b"}) {
        std::vector<std::string> badArgs = {"--size", bad};
        const auto p = app::ParseAppOptions(badArgs);
        EXPECT_FALSE(p) << bad;
        EXPECT_NE(p.error().find("--size"), std::string::npos) << p.error();
    }
    // An inline option with nothing after the equals sign is an error, not an empty path.
    std::vector<std::string> empty = {"--screenshot="};
    EXPECT_FALSE(app::ParseAppOptions(empty));
}

}  // namespace
