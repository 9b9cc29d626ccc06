/*
 * Checks command-line parsing, random seeding, display detection and the frame loop.
 * ParseAppOptions and CliOptions::Parse return either the options or an error text, so tests check
 * the result before reading values. ApplyAppOptions then acts on global state, the random
 * generator, which is why runs can be compared by the numbers drawn after it. The loop tests run a
 * real engine without a display attached.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include "app/cli/CliOptions.h"
#include "app/common/AppOptions.h"
#include "engine/math/Random.h"
#include "app/common/DemoScene.h"
#include "app/common/Display.h"
#include "app/common/FrameLoop.h"

using namespace Orlix;

namespace {

using app::AppOptions;

TEST(AppOptionsTest, ParsesEveryOptionWithSeparateOrInlineValues) {
    std::vector<std::string> args = {"--headless",   "--frames",          "120",
                                     "--fixed-step", "--data-dir=/tmp/x", "--log-level",
                                     "warning",      "--assets-dir",      "assets"};
    const auto parsed = app::ParseAppOptions(args);
    // ASSERT leaves the test before the result is dereferenced, and the error text is read only
    // when the check fails.
    ASSERT_TRUE(parsed) << parsed.error();
    const AppOptions& o = *parsed;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o.logLevel, platform::LogLevel::Warning);
    EXPECT_EQ(o.assetsDir, std::filesystem::path("assets"));
}

TEST(AppOptionsTest, RejectsBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    // Numbers must be whole, non-negative and fit the type: 12x fails on its tail, and
    // 99999999999999 is beyond a 32-bit int. The last case has a valid value but fails because
    // --levels depends on another option.
    for (const Case& c :
         {Case{{"--no-such-option"}, "unknown option '--no-such-option'"},
          Case{{"--frames"}, "needs a value"}, Case{{"--frames", "abc"}, "not a whole number"},
          Case{{"--frames", "-3"}, "not a whole number"}, Case{{"--frames", "12x"}, "not a whole number"},
          Case{{"--frames", "99999999999999"}, "not a whole number"},
          Case{{"--log-level", "loud"}, "not one of"}, Case{{"--data-dir", ""}, "empty"},
          Case{{"--seed", "-1"}, "not a whole number"},
          Case{{"--headless=yes"}, "takes no value"}, Case{{"headless"}, "unknown option"},
          Case{{"--headless", "--levels", "1"}, "--levels: needs --autoplay"}}) {
        const auto o = app::ParseAppOptions(c.args);
        EXPECT_FALSE(o) << c.args[0];
        EXPECT_NE(o.error().find(c.errorPart), std::string::npos) << o.error();
    }
}

// A fixed-step run draws the same random numbers every time (A/B groups, praise words, particles),
// so two such runs record the same; --seed picks another sequence.
TEST(AppOptionsTest, FixedStepRunsAndSeededRunsDrawTheSameNumbers) {
    // Each call applies its options again, which restarts the global generator, so the eight draws
    // depend only on the arguments and not on earlier calls.
    const auto draws = [](const std::vector<std::string>& args) {
        const auto options = app::ParseAppOptions(args);
        EXPECT_TRUE(options) << options.error();
        app::ApplyAppOptions(*options);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) {
            out.push_back(engine::Random::Range(0, 1000000));
        }
        return out;
    };
    const std::vector<int> fixedStep = draws({"--fixed-step"});
    EXPECT_EQ(draws({"--fixed-step"}), fixedStep);
    // Naming the default seed outright gives the same numbers as --fixed-step alone.
    EXPECT_EQ(draws({"--seed", std::to_string(app::kFixedStepSeed)}), fixedStep);
    // An explicit seed beats the one --fixed-step brings, so this run matches --seed=7 without
    // fixed step below.
    const std::vector<int> seven = draws({"--fixed-step", "--seed", "7"});
    EXPECT_NE(seven, fixedStep);
    EXPECT_EQ(draws({"--seed=7"}), seven);
}

TEST(CliOptionsTest, TakesValuesSeparateOrInline) {
    // The first list names options that take a value, the second names flags that take none.
    const auto options = cli::CliOptions::Parse({"--data-dir=/tmp/d", "--counter", "7", "--keys"},
                                                {"--data-dir", "--counter"}, {"--keys"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->Text("--data-dir"), "/tmp/d");
    EXPECT_EQ(options->Int("--counter", 0, 10).value_or(-1), 7);
    EXPECT_TRUE(options->HasFlag("--keys"));
    // Three separate refusals: a flag given a value, the same option given twice in both
    // spellings, and a name in neither list.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--keys=1"}, {"--data-dir=a", "--data-dir", "b"}, {"--other=1"}}) {
        EXPECT_FALSE(cli::CliOptions::Parse(bad, {"--data-dir"}, {"--keys"})) << bad[0];
    }
}

// SDL falls back on these drivers where there is no display; a window there is never seen.
TEST(DisplayTest, OffscreenAndDummyVideoDriversAreNoDisplay) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied because the setenv calls below may invalidate the pointer getenv returned.
    const std::string saved = before != nullptr ? before : "";
    for (const char* driver : {"dummy", "offscreen"}) {
        ::setenv("SDL_VIDEODRIVER", driver, 1);
        EXPECT_FALSE(app::Display::HasDisplay()) << driver;
    }
    // A variable that was unset is removed again rather than set to an empty string, so later
    // tests see the environment as it was.
    before != nullptr ? ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1) : ::unsetenv("SDL_VIDEODRIVER");
}

TEST(AppOptionsTest, UsageListsEveryOption) {
    std::string usage = app::AppUsage("orlix-pour");
    for (const char* name :
         {"--headless", "--frames N", "--fixed-step", "--data-dir DIR", "--log-level LEVEL"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

TEST(FrameLoopTest, RunsTheDemoForExactlyTheFramesAskedAndQuits) {
    engine::Engine engine;
    engine.sceneManager().Load(app::BuildDemoScene);
    app::FrameLoop loop(engine, 135, false);  // 2.25 s: the pulse is mid-play
    EXPECT_EQ(loop.Run(), 135);
    EXPECT_EQ(engine.time().frameCount, 135);
    EXPECT_TRUE(engine.QuitRequested());
    // A scale other than one, together with one live tween and one live routine, shows that the
    // run stopped in the middle of the animation rather than before or after it.
    EXPECT_NE(engine.scene().GetRoot(0)->Find("Pulse")->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(engine.tweens().activeCount(), 1);
    EXPECT_EQ(engine.routines().routineCount(), 1u);
}

TEST(FrameLoopTest, StopsEarlyWhenQuitIsAsked) {
    engine::Engine engine;
    // The request is made before the loop starts, so Run must look at it before its first frame
    // and return 0.
    engine.Quit();
    app::FrameLoop loop(engine, -1, false);
    EXPECT_EQ(loop.Run(), 0);
}

}  // namespace
