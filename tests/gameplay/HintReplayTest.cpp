// The hint's moves played on the game's own tube models: on hidden-layer levels every tap pair must be
// accepted, pour exactly the layers the move names, and the last move must win the level.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/Game.h"
#include "config/GameConfigLoader.h"
#include "gameplay/LevelChoice.h"
#include "gameplay/tube/TubeModel.h"
#include "levels/Solve/HintSearch.h"
#include "levels/Solve/SolveBoard.h"
#include "services/ABTestApplication.h"

using namespace Orlix;

namespace {

// The board as the game loads it: capacity, layers, the level's tube size and the covers.
std::vector<TubeModel> LoadModels(const LevelChoice& choice, const Orlix::Game& game) {
    std::vector<TubeModel> models(static_cast<std::size_t>(Solve::SolveBoard::TubeCount(choice.level)));
    for (std::size_t i = 0; i < models.size(); ++i) {
        TubeModel& model = models[i];
        model.SetCapacity(choice.tubeSize);
        model.SetId(static_cast<int>(i));
        model.SetLayersTopFirst(i < choice.level.tubes.size() ? choice.level.tubes[i].liquids : std::vector<int>{});
        model.ResetMinorTube();
        model.ResetColorInComing();
        model.HideLayers(game);
    }
    return models;
}

// Plays the moves as the multi-pour style does, one after the other; answers the first fault.
std::string Replay(std::vector<TubeModel>& models, const std::vector<Solve::Move>& moves, const Orlix::Game& game) {
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const Solve::Move& move = moves[m];
        const std::string at = "move " + std::to_string(m) + " (" + std::to_string(move.x) + " to " +
                               std::to_string(move.y) + "): ";
        TubeModel& source = models[static_cast<std::size_t>(move.x)];
        TubeModel& target = models[static_cast<std::size_t>(move.y)];
        if (source.Count() == 0) {
            return at + "the source is empty";
        }
        const int color = source.TopColor();
        if (!target.IsCanTake(color)) {
            return at + "the target refuses the pour";
        }
        const int count = source.CountOut(target, game);
        if (count != move.countBallMove) {
            return at + "the game pours " + std::to_string(count) + " layers, the hint planned " +
                   std::to_string(move.countBallMove);
        }
        target.SetColorInComing(color);
        target.Add(color, count);
        for (int i = 0; i < count; ++i) {
            source.RemoveTop();
        }
        source.ResetColorInComing();
        source.Reveal(game);
        if (target.IsCompleteAfterAnim(target.Count(), game)) {
            target.RevealAll();
        }
        target.ResetColorInComing();
    }
    for (const TubeModel& model : models) {
        if (!model.IsComplete(game)) {
            return "the board is not won after the last move";
        }
    }
    return "";
}

struct HiddenLevel {
    int counter = 0;
    LevelChoice choice;
    Orlix::Game game;
};

std::vector<HiddenLevel> HiddenLevels(int first, int last) {
    std::vector<HiddenLevel> levels;
    const auto config = GameConfigLoader::LoadDefault();
    EXPECT_TRUE(config.has_value());
    Orlix::Game game;
    EXPECT_TRUE(ABTestApplication::ApplyShippedFinalResults(game).has_value());
    if (!config) {
        return levels;
    }
    for (int counter = first; counter <= last; ++counter) {
        LevelChoice::PrepareFlags(game, counter, false);
        if (!game.IsBlindMode()) {
            continue;
        }
        auto choice = LevelChoice::Choose(game, *config, counter, false, nullptr);
        EXPECT_TRUE(choice.has_value()) << counter;
        if (choice) {
            levels.push_back(HiddenLevel{counter, std::move(*choice), game});
        }
    }
    return levels;
}

std::string PlayHint(const HiddenLevel& level) {
    const Solve::BoardShape shape = level.choice.StartShape(level.game);
    const auto tubes = Solve::SolveBoard::Load(level.choice.level, shape);
    if (!tubes) {
        return tubes.error();
    }
    Solve::SearchSettings settings;
    settings.isStopOnFirstResult = true;
    settings.solveMaxTimeSeconds = 60.0f;  // a verdict, not a race with the sanitizers
    settings.reveal = shape.reveal;
    const Solve::HintAnswer answer = Solve::HintSearch::Run(*tubes, settings);
    if (answer.moves.empty()) {
        return "the hint found no moves";
    }
    std::vector<TubeModel> models = LoadModels(level.choice, level.game);
    return Replay(models, answer.moves, level.game);
}

}  // namespace

TEST(HintOnHiddenLayers, TheShippedFlagsUseTheMultiPourRevealRules) {
    // The replay below plays moves as the multi-pour style does; the flags it tests must be those.
    Orlix::Game game;
    ASSERT_TRUE(ABTestApplication::ApplyShippedFinalResults(game).has_value());
    EXPECT_TRUE(game.isMultiTube);
    EXPECT_FALSE(game.isWaterBall);
    EXPECT_TRUE(game.isPourAllWater);
    EXPECT_GT(game.blindMode, 0);
    const Solve::RevealRule rule = LevelChoice::RevealRuleOf(game);
    EXPECT_TRUE(rule.isAllOnComplete);
    EXPECT_EQ(rule.isOneAtATime, game.blindMode == 1);
}

TEST(HintOnHiddenLayers, EveryMoveOfTheHintIsPlayedAsPlannedAndWins) {
    // Every hidden-layer level dealt at counters 4 to 199, among them those whose hint planned pours
    // of whole runs that the covers keep back.
    const std::vector<HiddenLevel> levels = HiddenLevels(4, 199);
    ASSERT_GE(levels.size(), 60u);
    std::set<int> swept;
    for (const HiddenLevel& level : levels) {
        EXPECT_EQ(PlayHint(level), "") << "counter " << level.counter;
        swept.insert(level.counter);
    }
    // Counters whose hint tapped a pour the board refused within its first five moves.
    for (const int counter : {10, 13, 31, 37, 43, 46, 55, 61, 67, 97, 136, 139, 154, 169, 190}) {
        EXPECT_EQ(swept.count(counter), 1u) << "counter " << counter << " is no longer a hidden-layer level";
    }
}

TEST(HintOnHiddenLayers, TheReplayCatchesAHintThatIgnoresTheCovers) {
    // The same levels solved as if nothing were hidden: the replay must refuse some of them, or it
    // would prove nothing above.
    const std::vector<HiddenLevel> levels = HiddenLevels(4, 199);
    int refused = 0;
    for (const HiddenLevel& level : levels) {
        Solve::BoardShape shape = level.choice.StartShape(level.game);
        shape.hiddenLayers.clear();
        const auto tubes = Solve::SolveBoard::Load(level.choice.level, shape);
        ASSERT_TRUE(tubes.has_value());
        Solve::SearchSettings settings;
        settings.isStopOnFirstResult = true;
        settings.solveMaxTimeSeconds = 60.0f;
        const Solve::HintAnswer answer = Solve::HintSearch::Run(*tubes, settings);
        std::vector<TubeModel> models = LoadModels(level.choice, level.game);
        refused += Replay(models, answer.moves, level.game).empty() ? 0 : 1;
    }
    EXPECT_GT(refused, 0);
}
