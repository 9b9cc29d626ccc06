// The level atlas's figures against the hint solver, its verdicts on boards that need a designer's
// look, its difficulty bands, and what its page and JSON lines carry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/cli/DealtLevel.h"
#include "app/cli/LevelAtlas.h"
#include "app/cli/LevelAtlasPage.h"
#include "config/GameConfigLoader.h"
#include "levels/Solve/HintSearch.h"
#include "levels/Solve/SolveBoard.h"
#include "services/ABTestApplication.h"

using namespace Orlix;
using Orlix::Solve::SolveVerdict;

namespace {

GameConfig LoadConfig() {
    // A function that returns a value cannot use ASSERT, so a failed load is recorded here and an
    // empty configuration returned, rather than reading a result that is not there.
    auto config = GameConfigLoader::LoadDefault();
    EXPECT_TRUE(config) << config.error();
    return config ? *config : GameConfig{};
}

Orlix::Game FinalFlags() {
    Orlix::Game flags;
    const auto applied = ABTestApplication::ApplyShippedFinalResults(flags);
    EXPECT_TRUE(applied) << applied.error();
    return flags;
}

// A board of two full tubes of alternating colours: no pour is possible, so it cannot be won, yet
// one more empty tube solves it.
LevelData Interlocked() {
    LevelData level;
    // Both tubes are full, so there is no third one to pour into.
    level.numberTube = 2;
    level.tubes = {TubeData{{0, 1, 0, 1}}, TubeData{{1, 0, 1, 0}}};
    return level;
}

TEST(LevelAtlas, FiguresAreTheHintSolversForTheSameDeal) {
    const GameConfig config = LoadConfig();
    const Orlix::Game flags = FinalFlags();
    cli::AtlasSettings settings;
    // A tutorial level, early generated levels, the first hidden-layer levels, a later one, and
    // hidden-layer levels whose covers change the hint (10, 37).
    for (int counter : {0, 3, 4, 7, 9, 10, 37, 60}) {
        SCOPED_TRACE(counter);
        const cli::AtlasLevel figures = cli::LevelAtlas::Measure(flags, config, counter, settings);
        ASSERT_TRUE(figures.error.empty()) << figures.error;

        // The same level is dealt a second time, apart from the atlas, and solved directly, so the
        // figures are compared with an independent run.
        const auto dealt = cli::DealtLevel::ForCounter(flags, config, counter);
        ASSERT_TRUE(dealt) << dealt.error();
        // The game's hint on the board as the level starts: covers over a hidden-layer level's
        // layers, lifted by the level's rule.
        const Orlix::Solve::BoardShape start = dealt->choice.StartShape(dealt->game);
        const auto tubes = Orlix::Solve::SolveBoard::Load(dealt->choice.level, start);
        ASSERT_TRUE(tubes) << tubes.error();
        // Covers are present exactly when the level is a hidden-layer one.
        EXPECT_EQ(start.hiddenLayers.empty(), !dealt->game.IsBlindMode());
        Orlix::Solve::SearchSettings hintSettings;
        // The hint is the first solution found and need not be the shortest, which is why the
        // shortest count below may be lower but never higher.
        hintSettings.isStopOnFirstResult = true;
        hintSettings.solveMaxTimeSeconds = 3.0f;
        hintSettings.reveal = start.reveal;
        const Orlix::Solve::HintAnswer hint = Orlix::Solve::HintSearch::Run(*tubes, hintSettings);

        EXPECT_EQ(figures.level, dealt->choice.level);
        EXPECT_EQ(figures.tubes, static_cast<int>(tubes->size()));
        EXPECT_EQ(figures.tubeSize, dealt->choice.tubeSize);
        EXPECT_EQ(figures.isHidden, dealt->game.IsBlindMode());
        EXPECT_EQ(figures.verdict, hint.verdict);
        // Equal state counts show that both searches went through the same amount of work, not
        // merely that they reached the same verdict.
        EXPECT_EQ(figures.states, hint.states);
        // Stops here if unsolved, because the move counts and openings below mean something only
        // for a board with a solution.
        ASSERT_EQ(figures.verdict, SolveVerdict::Solved);
        EXPECT_EQ(figures.hintMoves, static_cast<int>(hint.moves.size()));
        EXPECT_GE(figures.shortestMoves, 1);
        EXPECT_LE(figures.shortestMoves, figures.hintMoves);
        EXPECT_GT(figures.branching, 0.0);
        EXPECT_GE(figures.openings, 1);
        // Dead and undecided openings are separate parts of the first moves available, so together
        // they cannot exceed them.
        EXPECT_LE(figures.deadOpenings + figures.unknownOpenings, figures.openings);
        // The extra tube is tried only for a board that cannot be won as dealt.
        EXPECT_FALSE(figures.extraTubeVerdict);
    }
    // Counters 4 and 7 are hidden-layer levels with the final flags (level numbers 5, 8, ...).
    EXPECT_TRUE(cli::LevelAtlas::Measure(flags, config, 4, settings).isHidden);
    // Level numbers are one above the counter: counter 4 is level 5 and hidden, counter 5 is level
    // 6 and not.
    EXPECT_FALSE(cli::LevelAtlas::Measure(flags, config, 5, settings).isHidden);
}

TEST(LevelAtlas, FlagsWhatADesignerMustFix) {
    GameConfig config = LoadConfig();
    ASSERT_FALSE(config.listLevelTutorial.data.empty());
    // With the tutorial switched on, counter 0 deals the first tutorial level, so replacing that
    // entry puts the stuck board under measurement.
    config.listLevelTutorial.data[0] = Interlocked();
    Orlix::Game flags;
    flags.isHaveTutorial = true;
    const cli::AtlasLevel stuck = cli::LevelAtlas::Measure(flags, config, 0, {});
    ASSERT_TRUE(stuck.error.empty()) << stuck.error;
    EXPECT_TRUE(stuck.isTutorial);
    EXPECT_EQ(stuck.verdict, SolveVerdict::Unsolvable);
    // -1 stands for no solution, keeping it apart from a count of moves.
    EXPECT_EQ(stuck.hintMoves, -1);
    EXPECT_EQ(stuck.openings, 0);
    // With no openings there is nothing to take a share of, so the result is empty rather than
    // zero.
    EXPECT_FALSE(stuck.DeadEndShare());
    ASSERT_TRUE(stuck.extraTubeVerdict);
    EXPECT_EQ(*stuck.extraTubeVerdict, SolveVerdict::Solved);

    // A level the configuration cannot deal is reported, not skipped.
    GameConfig broken = LoadConfig();
    // The flags below deal by the difficulty table, and with both tables empty there is no row to
    // choose.
    broken.difficultyConfigV3.clear();
    broken.difficultyConfigV7.clear();
    Orlix::Game tableFlags;
    tableFlags.isDifficultyBSP = true;
    // Tutorial counters end at size - 1, so this one lies past them and has to be dealt by the
    // table.
    const int past = static_cast<int>(broken.listLevelTutorial.data.size()) + 3;
    const cli::AtlasLevel undealt = cli::LevelAtlas::Measure(tableFlags, broken, past, {});
    EXPECT_FALSE(undealt.error.empty());
    const auto line = nlohmann::json::parse(cli::LevelAtlasJsonLine(undealt));
    EXPECT_EQ(line["counter"], past);
    // A level that could not be dealt has a null verdict, distinct from the false of an unsolvable
    // one, and still keeps its counter and the reason.
    EXPECT_TRUE(line["verdict"].is_null());
    EXPECT_EQ(line["error"], undealt.error);
}

TEST(LevelAtlas, BandsFollowTheRuleThatDeals) {
    GameConfig config = LoadConfig();
    config.listLevelTutorial.data.resize(2);
    // The tutorial takes counters 0 and 1. The first row then covers 2 to 4, and the second takes
    // over at counter 5, which is level 6, with 5 colours and 6 at every 4th level.
    config.difficultyConfigV3 = {{3, 1, 0, 0}, {5, 6, 4, 6}};
    Orlix::Game table;
    table.isDifficultyBSP = true;
    table.difficultyVersion = 3;
    const auto bands = cli::LevelAtlas::Bands(table, config, 0, 20);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].label, "tutorial");
    EXPECT_EQ(bands[0].to, 1);
    EXPECT_EQ(bands[1].label, "3 colours");
    EXPECT_EQ(bands[1].from, 2);
    EXPECT_EQ(bands[1].to, 4);
    EXPECT_EQ(bands[2].label, "5 colours, every 4th: 6");
    // The last band is cut off at the end of the range asked for.
    EXPECT_EQ(bands[2].to, 20);

    // Without the table, the fixed rule: 3 colours to counter 4, 5 below 50, 7 from there.
    const auto fixed = cli::LevelAtlas::Bands(Orlix::Game{}, config, 40, 60);
    ASSERT_EQ(fixed.size(), 2u);
    EXPECT_EQ(fixed[0].label, "5 colours");
    EXPECT_EQ(fixed[1].from, 50);
    EXPECT_EQ(fixed[1].label, "7 colours");
}

TEST(LevelAtlas, PageIsSelfContainedWithACardPerLevel) {
    const GameConfig config = LoadConfig();
    Orlix::Game flags;
    flags.isHaveTutorial = true;
    GameConfig withStuck = config;
    // Puts an unwinnable board at counter 0, so the page has a level to flag and an extra-tube
    // result to show.
    withStuck.listLevelTutorial.data[0] = Interlocked();
    cli::AtlasSettings settings;
    settings.from = 0;
    // The end is included: counters 0 to 5 make six cards.
    settings.to = 5;
    settings.threads = 2;
    cli::AtlasPage page;
    page.levels = cli::LevelAtlas::MeasureRange(flags, withStuck, settings);
    page.bands = cli::LevelAtlas::Bands(flags, withStuck, 0, 5);
    page.colors = config.colorData.colors;
    const std::string html = cli::RenderLevelAtlasPage(page);

    for (int counter = 0; counter <= 5; ++counter) {
        // The closing quote is part of the search, so "c1" cannot be satisfied by a longer
        // identifier such as "c10".
        EXPECT_NE(html.find("id=\"c" + std::to_string(counter) + "\""), std::string::npos) << counter;
    }
    EXPECT_NE(html.find("Needs a look"), std::string::npos);
    EXPECT_NE(html.find("the extra tube: then solvable"), std::string::npos);
    // Nothing to fetch: no script, no external reference besides the SVG namespace.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    for (const std::string attribute : {"src=\"", "href=\""}) {
        for (auto at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at + 1)) {
            // A reference may point only inside the page, so its value has to begin with '#'. The
            // loop visits each occurrence of the attribute.
            EXPECT_EQ(html[at + attribute.size()], '#') << html.substr(at, 40);
        }
    }
    const std::string svgNamespace = "http://www.w3.org/2000/svg";
    // Searches for the bare scheme, so an address in plain text or in a style is caught too, not
    // just one in an attribute.
    for (auto at = html.find("http"); at != std::string::npos; at = html.find("http", at + 1)) {
        EXPECT_EQ(html.compare(at, svgNamespace.size(), svgNamespace), 0) << html.substr(at, 40);
    }

    const auto line = nlohmann::json::parse(cli::LevelAtlasJsonLine(page.levels[0]));
    EXPECT_EQ(line["counter"], 0);
    EXPECT_EQ(line["verdict"], false);
    // True means that one more empty tube makes the board solvable.
    EXPECT_EQ(line["extraTube"], true);
    const auto solved = nlohmann::json::parse(cli::LevelAtlasJsonLine(page.levels[1]));
    EXPECT_EQ(solved["verdict"], true);
    // The key is left out for a solved level instead of being written as null.
    EXPECT_FALSE(solved.contains("extraTube"));
}

}  // namespace
