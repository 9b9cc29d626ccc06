// The game's own options: autoplay, the won-level limit and feature-flag overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/AppOptions.h"

using namespace Orlix;

namespace {

// Takes the vector by value so that a test can write its arguments as a braced list.
platform::Result<app::AppOptions> Parse(std::vector<std::string> args) {
    return app::ParseAppOptions(args);
}

TEST(GameOptions, AutoplayLevelsAndRepeatedSets) {
    // --set may be repeated, in either spelling, and the pairs keep their order. Their values stay
    // as typed, so 1 is not turned into true, while the language is matched without regard to case
    // and stored as Japanese.
    const auto parsed = Parse({"--autoplay", "--levels", "10", "--set", "isWaterBall=true",
                               "--set=blindMode=1", "--language", "japanese"});
    ASSERT_TRUE(parsed) << parsed.error();
    const app::AppOptions& options = *parsed;
    EXPECT_EQ(options.language, "Japanese");
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.levels, 10);
    // Must hold before the two entries are indexed.
    ASSERT_EQ(options.sets.size(), 2u);
    EXPECT_EQ(options.sets[0], (std::pair<std::string, std::string>{"isWaterBall", "true"}));
    EXPECT_EQ(options.sets[1], (std::pair<std::string, std::string>{"blindMode", "1"}));
}

TEST(GameOptions, BadValuesAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Messages are compared whole, so a change of wording breaks these cases. A --set entry must
    // pass three checks: it has a name and an equals sign, the name is a known flag, and the value
    // suits that flag. =1 fails the first because its name is empty.
    const Case cases[] = {
        {{"--set", "isNoSuchFlag=true"}, "--set: 'isNoSuchFlag' is not a feature flag"},
        {{"--set", "isWaterBall=maybe"}, "--set: 'maybe' is not a value for isWaterBall"},
        {{"--set", "isWaterBall"}, "--set: 'isWaterBall' is not NAME=VALUE"},
        {{"--set", "=1"}, "--set: '=1' is not NAME=VALUE"},
        {{"--levels", "0"}, "--levels: '0' is not a whole number of levels above 0"},
        {{"--levels", "x"}, "--levels: 'x' is not a whole number of levels above 0"},
        {{"--autoplay=1"}, "--autoplay: takes no value"},
        {{"--language", "Klingon"},
         "--language: 'Klingon' is not one of English, French, German, Japanese, Korean"},
        {{"--language", "pt_BR"},
         "--language: 'pt_BR' is not one of English, French, German, Japanese, Korean"},
    };
    for (const Case& c : cases) {
        const auto options = Parse(c.args);
        EXPECT_FALSE(options) << c.args[0];
        EXPECT_EQ(options.error(), c.error);
    }
}

}  // namespace
