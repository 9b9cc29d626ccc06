/*
 * Runs the whole game application and reads back what its social log received, so the events are
 * checked as the game and the services hub produce them together. Each test looks at the lines
 * added after its own action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/AnalyticsLogs.h"
#include "sdk/JsonLinesReader.h"
#include "services/ServicesController.h"
#include "tests/support/GameTestApp.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

// Two tubes hold four pieces each of colours 0 and 1, alternating; numberTube asks for two more
// than are listed.
LevelData TwoColours() {
    LevelData level;
    level.numberTube = 4;
    level.tubes = {TubeData{{0, 1, 0, 1}}, TubeData{{1, 0, 1, 0}}};
    return level;
}

// The events the social SDK received so far (every event reaches it unchanged), oldest first.
std::vector<nlohmann::json> SocialEvents(GameTestApp& app) {
    // Lines may still be buffered, so they are flushed before the file is read.
    sdk::FlushAnalyticsLogs();
    const auto read = sdk::ReadJsonLinesWithRotations(app.dataDir() / "analytics" / "social.jsonl");
    EXPECT_EQ(read.badLines, 0);
    return read.lines;
}

std::vector<std::string> NamesSince(const std::vector<nlohmann::json>& lines, std::size_t from) {
    std::vector<std::string> names;
    for (std::size_t i = from; i < lines.size(); ++i) {
        names.push_back(lines[i]["name"].get<std::string>());
    }
    return names;
}

TEST(CatalogueScenario, ALevelStartPushesItsFamilyInOrderWithTheCommonParameters) {
    GameTestApp app;
    // Starting the application may already have logged events, so later checks begin from this
    // count.
    std::size_t seen = SocialEvents(app).size();

    app.Player().highestLevel = 8;
    // The index is zero-based: dealing 9 reports level 10. With the highest level at 8 it still
    // counts as a first start.
    app.Deal(TwoColours(), 9);
    auto lines = SocialEvents(app);
    EXPECT_EQ(NamesSince(lines, seen),
              (std::vector<std::string>{"play_level_first_time_10", "play_level_first_time", "play_level_10",
                                        "play_level"}));
    const nlohmann::json& play = lines.back();
    EXPECT_EQ(play["params"]["level"], 10);
    for (const char* key : {"count", "Dx", "Dy", "cumulative_revenue"}) {
        EXPECT_TRUE(play["params"].contains(key)) << key;
    }
    EXPECT_EQ(lines[seen]["params"].size(), 4u) << "a named push carries the common parameters only";
    const int playCount = play["params"]["count"].get<int>();

    // Again, no longer for the first time; level 15 has no numbered events.
    seen = lines.size();
    app.Deal(TwoColours(), 9);
    app.Deal(TwoColours(), 14);
    lines = SocialEvents(app);
    EXPECT_EQ(NamesSince(lines, seen), (std::vector<std::string>{"play_level_10", "play_level",
                                                                 "play_level_first_time", "play_level"}));
    // The second line of this batch is play_level again, and its count has grown by one since the
    // first deal.
    EXPECT_EQ(lines[seen + 1]["params"]["count"], playCount + 1);
}

TEST(CatalogueScenario, CommonParametersReplaceTheCallersValues) {
    GameTestApp app;
    ServicesController* hub = app.Controller().Services();
    ASSERT_NE(hub, nullptr);
    hub->PushEvent("custom", 2.0f, AnalyticParams{{"count", 99}, {"Dx", std::string("x")}, {"mine", 5}});
    const nlohmann::json line = SocialEvents(app).back();
    EXPECT_EQ(line["name"], "custom");
    // The count is 1 because this is the first push of "custom"; the caller's 99 is lost, while
    // "mine" survives.
    EXPECT_EQ(line["params"]["count"], 1);
    EXPECT_TRUE(line["params"]["Dx"].is_number_integer());
    EXPECT_EQ(line["params"]["mine"], 5);
}

}  // namespace
