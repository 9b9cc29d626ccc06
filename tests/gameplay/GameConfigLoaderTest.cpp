/*
 * Checks that the shipped game configuration parses into usable values and that damaged input is
 * refused with an error naming the file and the field. The shipped text is read from the asset
 * path and parsed through GameConfigLoader, either untouched or after an in-memory edit of its
 * JSON. Some tests then read the parsed values, while another deals levels from them through
 * LevelChoice. The failure tests look only at the error text. Each test reads the asset again, so
 * no edit carries over to another.
 */
#include "config/GameConfigLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

#include "gameplay/LevelChoice.h"
#include "platform/AssetPaths.h"
#include "services/ABTestApplication.h"

using namespace Orlix;

namespace {

using nlohmann::json;

// A file that cannot be opened is not reported here: the stream copy yields an empty string, and
// the failure surfaces when the caller parses it.
std::string ShippedText() {
    std::ifstream file(platform::AssetPath(GameConfigLoader::kAssetPath));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

GameConfig Shipped() {
    auto config = GameConfigLoader::Parse(ShippedText(), "game_config.json");
    EXPECT_TRUE(config.has_value()) << config.error();
    // On a parse failure the expectation above records the error and the caller carries on with a
    // default GameConfig, because an ASSERT cannot be used in a function that returns a value.
    return config.value_or(GameConfig{});
}

// The error for the shipped file after `edit`, or "" when it still loads.
std::string ErrorAfter(const std::function<void(json&)>& edit) {
    // Parsed afresh on every call, so each edit starts from the intact configuration and cases
    // cannot affect one another.
    json root = json::parse(ShippedText());
    edit(root);
    // The edited tree goes back to text so that it takes the same path through Parse as a real
    // file. error() is read without checking for success, so it has to be callable on a loaded
    // result and give an empty string there.
    return GameConfigLoader::Parse(root.dump(), "cfg.json").error();
}

}  // namespace

TEST(GameConfigLoader, ShippedConfigurationHoldsEverythingTheGameReads) {
    const GameConfig config = Shipped();
    // The difficulty tables go up to 13 colours, so a shorter palette would leave some dealt
    // liquids without a colour.
    ASSERT_GE(config.colorData.colors.size(), 13u);
    EXPECT_EQ(config.colorData.colorsNightV1.size(), config.colorData.colors.size());
    // Equal colours collapse in the set, so its size reaches colours plus one only when all of
    // them differ and none equals blindColor. With 13 colours that means 14 entries; one repeated
    // colour would give 13.
    const auto distinct = [&] {
        std::set<std::tuple<float, float, float, float>> colours;
        for (const engine::Color& c : config.colorData.colors) {
            colours.emplace(c.r, c.g, c.b, c.a);
        }
        const engine::Color& blind = config.colorData.blindColor;
        colours.emplace(blind.r, blind.g, blind.b, blind.a);
        return colours;
    }();
    EXPECT_EQ(distinct.size(), config.colorData.colors.size() + 1);

    ASSERT_EQ(config.listLevelTutorial.data.size(), 3u);
    EXPECT_EQ(config.listLevelTutorial.data[0].numberTube, 2);
    // The shipped V1 timings equal the AnimationData defaults, so changing one side without the
    // other fails here. V2 must differ, which also gives the defaults test below something to
    // detect.
    EXPECT_EQ(config.animDataV1, AnimationData{});
    EXPECT_NE(config.animDataV2, AnimationData{});
    EXPECT_NE(config.animDataSplitItRight, config.animDataV2);
    EXPECT_EQ(config.animDataSplitItRight.rotateBackEase, engine::Ease::OutBack);
    for (int type = 0; type < 5; ++type) {
        // The index is cast straight to HintSkillType, so the values 0 to 4 must each have a row
        // in the skill list.
        EXPECT_NE(config.hintSkillConfig.GetSkillInfo(static_cast<HintSkillType>(type)), nullptr) << type;
    }
    EXPECT_EQ(config.hintSkillConfig.GetGold(HintSkillType::Hint), 60);
    EXPECT_GE(config.liveConfig.maxLive, 1);
    EXPECT_GE(config.liveConfig.countdownTime, 1);
    EXPECT_NE(config.interDelayConfig, InterDelayConfig{});
    EXPECT_LE(config.levelProgressAddValue.x, config.levelProgressAddValue.y);
    EXPECT_LE(config.moneyEachLevelRange.x, config.moneyEachLevelRange.y);
}

TEST(GameConfigLoader, ShippedTablesRampFromThreeToThirteenColours) {
    const GameConfig config = Shipped();
    for (const auto* table : {&config.difficultyConfigV3, &config.difficultyConfigV7}) {
        // Stops the test before front() and back(), which are undefined on an empty table.
        ASSERT_FALSE(table->empty());
        EXPECT_EQ(static_cast<int>(table->front()[0]), 3);
        EXPECT_EQ(static_cast<int>(table->back()[0]), 13);
        // At least one row must have a third value of 1 or more and a fourth value above its
        // first, for example 3 colours with a fourth value of 5.
        const bool periodic = std::any_of(table->begin(), table->end(), [](const DifficultyRow& row) {
            return row[2] >= 1 && row[3] > row[0];
        });
        EXPECT_TRUE(periodic);
    }
}

TEST(GameConfigLoader, ShippedConfigurationDealsEveryLevelWithinTheBoard) {
    const GameConfig config = Shipped();
    for (const int version : {3, 7}) {
        // A new Game for each version keeps state built up over 10000 levels from leaking into the
        // other version's run.
        Orlix::Game game;
        const auto applied = ABTestApplication::ApplyShippedFinalResults(game);
        ASSERT_TRUE(applied) << applied.error();
        // Set after the shipped results are applied, so that nothing they store can replace the
        // version under test.
        game.difficultyVersion = version;
        for (int counter = 0; counter < 10000; ++counter) {
            // Flags are prepared for the same counter before the level is chosen, and the same
            // Game is carried from one counter to the next.
            LevelChoice::PrepareFlags(game, counter, false);
            const auto choice = LevelChoice::Choose(game, config, counter, false, nullptr);
            ASSERT_TRUE(choice.has_value())
                << "V" << version << " counter " << counter << ": " << choice.error();
            ASSERT_GE(choice->level.numberTube, 1);
            ASSERT_LE(choice->level.numberTube, GameConfig::kMaxTubes)
                << "V" << version << " counter " << counter;
            for (const TubeData& tube : choice->level.tubes) {
                for (const int id : tube.liquids) {
                    // A liquid id is checked as an index into the palette, so with 13 colours the
                    // highest id allowed is 12.
                    ASSERT_LT(id, static_cast<int>(config.colorData.colors.size()));
                }
            }
        }
    }
}

TEST(GameConfigLoader, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        // Text that must occur somewhere in the error: a bare path where only the location
        // matters, or path and message where the reason matters too.
        const char* field;
    };
    const std::vector<Case> cases = {
        {"missing table", [](json& j) { j.erase("difficultyConfigV7"); },
         "cfg.json: difficultyConfigV7: missing"},
        {"short row",
         [](json& j) {
             // The JSON library turns this braced list into an array, giving a row of three
             // numbers where four are needed. The error therefore names the row and not one of its
             // components.
             j["difficultyConfigV3"][2] = {5, 11, 5};
         },
         "cfg.json: difficultyConfigV3[2]:"},
        {"text in row", [](json& j) { j["difficultyConfigV3"][1][0] = "four"; }, "difficultyConfigV3[1][0]"},
        {"too many colours", [](json& j) { j["difficultyConfigV3"][3][0] = 14; }, "difficultyConfigV3[3].x"},
        {"periodic too many", [](json& j) { j["difficultyConfigV7"][1][3] = 20; }, "difficultyConfigV7[1].w"},
        {"no starting row",
         [](json& j) {
             // The table is left with a single row whose y is 9, so no row satisfies y <= 4.
             j["difficultyConfigV3"] = json::array({{3, 9, 0, 0}});
         },
         "difficultyConfigV3: needs a row with y <= 4"},
        {"colour text", [](json& j) { j["colorData"]["colors"][4] = "green"; }, "colorData.colors[4]"},
        {"night length", [](json& j) { j["colorData"]["colorsNightV1"].erase(0); },
         "colorData.colorsNightV1"},
        {"blind colour", [](json& j) { j["colorData"].erase("blindColor"); },
         "colorData.blindColor: missing"},
        {"tutorial too big", [](json& j) { j["listLevelTutorial"]["data"][0]["numberTube"] = 16; },
         "listLevelTutorial.data[0].numberTube"},
        {"tutorial colour", [](json& j) { j["listLevelTutorial"]["data"][2]["tubes"][1]["liquids"][0] = 99; },
         "listLevelTutorial.data[2].tubes[1].liquids[0]"},
        {"tutorial layers",
         [](json& j) {
             // Five layers in one tube are refused at the liquids field. The solved-board case
             // below uses four, which pass this check and reach the later one.
             j["listLevelTutorial"]["data"][1]["tubes"][0]["liquids"] = {0, 0, 0, 0, 0};
         },
         "listLevelTutorial.data[1].tubes[0].liquids"},
        {"tutorial shape", [](json& j) { j["listLevelTutorial"]["data"][1]["tubes"] = 3; },
         "listLevelTutorial.data[1]: tubes"},
        {"skill type", [](json& j) { j["hintSkillConfig"]["listSkill"][0]["skillType"] = "Magic"; },
         "hintSkillConfig.listSkill[0].skillType"},
        {"skill missing", [](json& j) { j["hintSkillConfig"]["listSkill"].erase(4); },
         "hintSkillConfig.listSkill: has no row for Restart"},
        {"skill gold", [](json& j) { j["hintSkillConfig"]["listSkill"][1]["gold"] = -5; },
         "hintSkillConfig.listSkill[1].gold"},
        {"lives period", [](json& j) { j["liveConfig"]["countdownTime"] = 0; }, "liveConfig.countdownTime"},
        {"lives huge", [](json& j) { j["liveConfig"]["goldRefill"] = 1e30; }, "liveConfig.goldRefill"},
        {"inter threshold", [](json& j) { j["interDelayConfig"]["inter60CountRequire"] = "6"; },
         "interDelayConfig.inter60CountRequire"},
        {"anim time", [](json& j) { j["animDataV2"]["timeLiquidOut"] = -1; }, "animDataV2.timeLiquidOut"},
        {"anim ease", [](json& j) { j["animDataV2"]["moveUpEase"] = "Wobbly"; },
         "animDataV2.moveUpEase: unknown ease 'Wobbly'"},
        {"anim set", [](json& j) { j["animDataSplitItRight"] = 1; },
         "animDataSplitItRight: expected an object"},
        {"price", [](json& j) { j["priceRandomTheme"] = 12.5; }, "priceRandomTheme"},
        {"price missing", [](json& j) { j.erase("priceRandomBall"); }, "cfg.json: priceRandomBall: missing"},
        {"price negative", [](json& j) { j["priceRandomTube"] = -1; }, "cfg.json: priceRandomTube"},
        {"advert reward missing", [](json& j) { j.erase("watchAdInShopMoneyReward"); },
         "watchAdInShopMoneyReward: missing"},
        {"advert lock-out negative", [](json& j) { j["watchAdDelayDuration"] = -3; }, "watchAdDelayDuration"},
        {"range order",
         [](json& j) {
             j["moneyEachLevelRange"] = {30, 15};
         },
         "moneyEachLevelRange"},
        // Numbers and boards the game could not play with.
        {"anim time huge", [](json& j) { j["animDataV1"]["timeTubeReturn"] = 1e9; },
         "animDataV1.timeTubeReturn"},
        {"gold range negative",
         [](json& j) {
             // The pair is in ascending order, so the order check cannot be what rejects it; only
             // the sign is wrong.
             j["moneyEachLevelRange"] = {-30, -15};
         },
         "moneyEachLevelRange"},
        {"gift progress huge",
         [](json& j) {
             j["levelProgressAddValue"] = {0.2, 40};
         },
         "levelProgressAddValue"},
        {"gift progress negative",
         [](json& j) {
             j["levelProgressAddValue"] = {-0.5, 0.2};
         },
         "levelProgressAddValue"},
        {"rows out of order",
         [](json& j) { std::swap(j["difficultyConfigV7"][2], j["difficultyConfigV7"][3]); },
         "difficultyConfigV7[3].y: rows must be in order of y"},
        {"tutorial without layers",
         [](json& j) { j["listLevelTutorial"]["data"][0]["tubes"] = json::array(); },
         "listLevelTutorial.data[0].tubes: the board holds no layer"},
        {"tutorial already won",
         [](json& j) {
             // One tube filled with a single colour leaves nothing to pour, so the board counts as
             // solved although each field is valid on its own.
             j["listLevelTutorial"]["data"][0]["tubes"] = json::parse(R"([{"liquids": [0, 0, 0, 0]}])");
         },
         "listLevelTutorial.data[0].tubes: the board is solved before the first pour"},
        {"tutorial unwinnable",
         [](json& j) {
             // Every value here is acceptable by itself; the refusal comes from the solver, which
             // looks at the board as a whole.
             j["listLevelTutorial"]["data"][2]["tubes"][0]["liquids"] = {0, 0, 1};
         },
         "listLevelTutorial.data[2].tubes: the solver proved the board cannot be won"},
        {"root", [](json& j) { j = json::array(); }, "cfg.json: (document): expected an object"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorAfter(c.edit);
        EXPECT_NE(error.find(c.field), std::string::npos) << c.what << ": got '" << error << "'";
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. It is needed because many cases above list a field without the file name.
        EXPECT_EQ(error.rfind("cfg.json: ", 0), 0u) << c.what;
    }
}

// Leaving out levelProgressAddValue, or emptying animDataV2, must still load, unlike the fields
// whose absence is an error in the cases above.
TEST(GameConfigLoader, OptionalFieldsKeepTheirDefaultsAndMalformedTextIsRefused) {
    const std::string error = ErrorAfter([](json& j) {
        j.erase("levelProgressAddValue");
        j["animDataV2"] = json::object();
    });
    EXPECT_EQ(error, "");
    json root = json::parse(ShippedText());
    root["animDataV2"] = json::object();
    const auto config = GameConfigLoader::Parse(root.dump(), "cfg.json");
    ASSERT_TRUE(config.has_value());
    // The shipped V2 differs from the defaults, so equality here shows that the emptied section
    // fell back to them.
    EXPECT_EQ(config->animDataV2, AnimationData{});

    // Covers empty text, an unclosed object, a stray comma, bytes that cannot begin UTF-8 text,
    // and deep unclosed nesting. Parse has to return an error for each, since an escaping
    // exception would fail the test.
    for (const char* text : {"", "{", "{\"colorData\": [1,}", "\xff\xfe", "[[[[[[[[[[[[[[[[[[[[[["}) {
        const auto parsed = GameConfigLoader::Parse(text, "broken.json");
        EXPECT_FALSE(parsed.has_value());
        EXPECT_EQ(parsed.error().rfind("broken.json: ", 0), 0u) << parsed.error();
    }
}
