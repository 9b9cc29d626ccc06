// The level atlas measured on several threads gives each level the figures it has alone: the deals
// and searches of one thread never reach into another's (run under ThreadSanitizer too).
#include <gtest/gtest.h>

#include "app/cli/LevelAtlas.h"
#include "config/GameConfigLoader.h"
#include "services/ABTestApplication.h"

using namespace Orlix;

namespace {

TEST(LevelAtlas, RangeOnManyThreadsMatchesOneByOne) {
    const auto loaded = GameConfigLoader::LoadDefault();
    ASSERT_TRUE(loaded) << loaded.error();
    const GameConfig& config = *loaded;
    Orlix::Game flags;
    ASSERT_TRUE(ABTestApplication::ApplyShippedFinalResults(flags));
    cli::AtlasSettings settings;
    settings.from = 2;
    settings.to = 13;
    settings.threads = 4;
    // Budgets no loaded machine runs out of, so that the figures depend on the boards alone.
    settings.openingSeconds = 60.0;
    settings.hintSeconds = 60.0f;
    int lastDone = -1;
    const auto levels = cli::LevelAtlas::MeasureRange(flags, config, settings, [&](int done, int total) {
        EXPECT_EQ(total, 12);
        EXPECT_GE(done, lastDone);
        lastDone = done;
    });
    EXPECT_EQ(lastDone, 12);
    ASSERT_EQ(levels.size(), 12u);
    for (const cli::AtlasLevel& level : levels) {
        const cli::AtlasLevel alone = cli::LevelAtlas::Measure(flags, config, level.counter, settings);
        EXPECT_EQ(level.counter, alone.counter);
        EXPECT_EQ(level.states, alone.states);
        EXPECT_EQ(level.hintMoves, alone.hintMoves);
        EXPECT_EQ(level.deadOpenings, alone.deadOpenings);
        EXPECT_EQ(level.unknownOpenings, 0);
    }
}

}  // namespace
