// The hint's answer against the plain transcription of the depth-first search: wherever that search
// finds a solution the hint plays exactly its moves; elsewhere the hint's verdict holds up on its own
// (a solution the game's rules replay to a win, or a board no sequence of pours wins). Checked over the
// levels the game deals and over small random boards, with and without hidden layers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/cli/HintSweep.h"
#include "bench/PlainSolveSearch.h"
#include "levels/Solve/HintSearch.h"
#include "tests/levels/Solve/SolveTestBoards.h"

using namespace Orlix;

using Orlix::Solve::HintAnswer;
using Orlix::Solve::HintSearch;
using Orlix::Solve::HintSource;
using Orlix::Solve::PlainSolveSearch;
using Orlix::Solve::SearchResult;
using Orlix::Solve::SearchSettings;
using Orlix::Solve::SolveVerdict;
using Orlix::Solve::Tube;

namespace {

// The hint's settings with room for the sanitizer builds: the try budget, not the clock, bounds them.
SearchSettings Untimed(SearchSettings settings) {
    settings.solveMaxTimeSeconds = 600.0f;
    return settings;
}

// Which kind of answer each board got, so that a sweep shows it reached every kind.
struct Kinds {
    int described = 0;
    int fallback = 0;
    int unsolvable = 0;
};

void ExpectPlainAnswer(const std::vector<Tube>& tubes, const SearchSettings& settings,
                       const std::string& label, Kinds& kinds) {
    const HintAnswer hint = HintSearch::Run(tubes, settings);
    const SearchResult plain = PlainSolveSearch(tubes, settings).Run();
    if (plain.resultCount > 0) {
        ++kinds.described;
        EXPECT_EQ(hint.source, HintSource::Described) << label;
        EXPECT_EQ(hint.verdict, SolveVerdict::Solved) << label;
        EXPECT_EQ(hint.moves, plain.bestSolve) << label;
        return;
    }
    if (HintSearch::IsSolved(tubes)) {
        EXPECT_EQ(hint.source, HintSource::AlreadySolved) << label;
        EXPECT_TRUE(hint.moves.empty()) << label;
        return;
    }
    EXPECT_NE(hint.source, HintSource::Described) << label;
    switch (hint.verdict) {
        case SolveVerdict::Solved:
            ++kinds.fallback;
            EXPECT_EQ(hint.source, HintSource::Fallback) << label;
            EXPECT_EQ(solvetest::ReplayFault(tubes, hint.moves, settings.reveal), "") << label;
            break;
        case SolveVerdict::Unsolvable:
            ++kinds.unsolvable;
            EXPECT_TRUE(hint.moves.empty()) << label;
            EXPECT_FALSE(solvetest::ReferenceSolvable(tubes, settings.reveal)) << label;
            break;
        default:
            ADD_FAILURE() << label << ": no verdict within the budget";
    }
}

TEST(HintAgreement, DealtLevelsGetThePlainSearchesMovesOrAVerdictThatHolds) {
    // The first levels, and a stretch further on that holds unsolvable ones too.
    Kinds kinds;
    for (const auto& [first, last] : {std::pair{0, 299}, std::pair{750, 759}}) {
        const auto boards = Orlix::cli::DealShippedBoards(first, last);
        ASSERT_TRUE(boards) << boards.error();
        for (const auto& board : *boards) {
            ExpectPlainAnswer(board.tubes, Untimed(board.hint),
                              "counter " + std::to_string(board.counter), kinds);
        }
    }
    EXPECT_GT(kinds.described, 0);
    EXPECT_GT(kinds.fallback, 0);
    EXPECT_GT(kinds.unsolvable, 0);
}

TEST(HintAgreement, RandomSmallBoardsGetThePlainSearchesMovesOrAVerdictThatHolds) {
    Kinds kinds;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        for (const bool hidden : {false, true}) {
            const LevelData level = solvetest::RandomDeal(seed, 3 + static_cast<int>(seed % 3),
                                                          1 + static_cast<int>(seed % 2), 4);
            const Orlix::Solve::RevealRule rule{seed % 2 == 0, seed % 4 == 1};
            const Orlix::Solve::BoardShape shape =
                hidden ? solvetest::HiddenStart(level, {}, rule) : Orlix::Solve::BoardShape{};
            SearchSettings settings;
            settings.isStopOnFirstResult = true;
            settings.reveal = shape.reveal;
            ExpectPlainAnswer(solvetest::LoadTubes(level, shape), Untimed(settings),
                              "seed " + std::to_string(seed) + (hidden ? " hidden" : ""), kinds);
        }
    }
    EXPECT_GT(kinds.described, 0);
    EXPECT_GT(kinds.unsolvable + kinds.fallback, 0);
}

}  // namespace
