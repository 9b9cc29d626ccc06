#include <gtest/gtest.h>

#include "app/common/AppOptions.h"

using namespace Orlix;

namespace {

TEST(ScreenOptions, ScreenshotAndSizeAreParsedAndCheckedForSense) {
    app::AppOptions o;
    std::string error;
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    std::vector<std::string> args = {"--headless", "--screenshot", "shot.png", "--size", "1080x1920"};
    ASSERT_TRUE(app::ParseAppOptions(args, o, error)) << error;
    EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    for (const char* bad :
         {"540", "x960", "540x", "0x960", "540x-1", "99999x960", "540X960", "12x12", "a x b"}) {
        app::AppOptions p;
        std::vector<std::string> badArgs = {"--size", bad};
        EXPECT_FALSE(app::ParseAppOptions(badArgs, p, error)) << bad;
        EXPECT_NE(error.find("--size"), std::string::npos);
    }
    std::vector<std::string> empty = {"--screenshot="};
    EXPECT_FALSE(app::ParseAppOptions(empty, o, error));
}

}  // namespace
