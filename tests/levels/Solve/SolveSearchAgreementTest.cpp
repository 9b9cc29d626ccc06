// The packed search against the plain transcription: same pours tried in the same order,
// same solutions, same tries, on boards of every shape the game deals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/PlainSolveSearch.h"
#include "levels/Solve/SolveSearch.h"
#include "tests/levels/Solve/SolveTestBoards.h"

using namespace Orlix;

using Orlix::Solve::BoardShape;
using Orlix::Solve::Move;
using Orlix::Solve::PlainSolveSearch;
using Orlix::Solve::SearchResult;
using Orlix::Solve::SearchSettings;
using Orlix::Solve::SolveSearch;

namespace {

struct Trace {
    std::vector<Move> moves;
    std::vector<int> depths;
};

struct AgreementCase {
    std::string name;
    LevelData level;
    BoardShape shape;
    SearchSettings settings;
};

std::vector<AgreementCase> Cases() {
    std::vector<AgreementCase> cases;
    auto add = [&](std::string name, LevelData level, BoardShape shape, SearchSettings settings) {
        settings.solveMaxTimeSeconds = 1e9f;  // only the try budget may end these searches
        settings.reveal = shape.reveal;
        cases.push_back({std::move(name), std::move(level), std::move(shape), settings});
    };
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SearchSettings first;
        first.isStopOnFirstResult = true;
        first.solveMaxTryCount = 200000;
        add("first, 5 colours, seed " + std::to_string(seed), solvetest::RandomDeal(seed, 5, 2, 4), {},
            first);
        SearchSettings best;
        best.solveMaxTryCount = 60000;
        add("best, 4 colours, seed " + std::to_string(seed), solvetest::RandomDeal(seed, 4, 2, 4), {}, best);
    }
    SearchSettings best;
    best.solveMaxTryCount = 60000;
    for (std::uint32_t seed = 10; seed <= 12; ++seed) {
        add("bonus of 3 layers", solvetest::RandomDeal(seed, 5, 2, 3),
            BoardShape{std::vector<int>(7, 3), false}, best);
        add("bonus of 5 layers", solvetest::RandomDeal(seed, 4, 2, 5),
            BoardShape{std::vector<int>(6, 5), false}, best);
        // A minor tube of 2 beside one empty tube, with the minor-tube completion rule.
        add("minor tube of 2", solvetest::RandomDeal(seed, 4, 2, 4), BoardShape{{4, 4, 4, 4, 4, 2}, true},
            best);
    }
    SearchSettings shallow = best;
    shallow.limitSolveSteps = 12;
    shallow.smartLevel = 3;
    add("depth limit 12, smart level 3", solvetest::RandomDeal(21, 5, 2, 4), {}, shallow);
    SearchSettings budget;
    budget.solveMaxTryCount = 777;
    add("try budget ends the search", solvetest::RandomDeal(22, 7, 2, 4), {}, budget);
    // Colour ids from 20 up need byte-wide key slots.
    for (std::uint32_t seed = 23; seed <= 24; ++seed) {
        LevelData wide = solvetest::RandomDeal(seed, 5, 2, 4);
        for (TubeData& tube : wide.tubes) {
            for (int& color : tube.liquids) {
                color += 20;
            }
        }
        add("colour ids from 20", wide, {}, best);
    }
    // Fifteen tubes of four places: the longest key of the game's ordinary boards.
    for (std::uint32_t seed = 30; seed <= 31; ++seed) {
        SearchSettings first;
        first.isStopOnFirstResult = true;
        first.solveMaxTryCount = 300000;
        add("first, 13 colours in 15 tubes", solvetest::RandomDeal(seed, 13, 2, 4), {}, first);
        add("best, 13 colours in 15 tubes", solvetest::RandomDeal(seed, 13, 2, 4), {}, best);
    }
    // A tube of 16 places fills a whole key word; with byte-wide places, tubes of 10 layers
    // no longer fit one word and the key is written place by place.
    add("tubes of 16 layers", solvetest::RandomDeal(40, 2, 1, 16), BoardShape{std::vector<int>(3, 16), false},
        best);
    LevelData tall = solvetest::RandomDeal(41, 3, 2, 10);
    for (TubeData& tube : tall.tubes) {
        for (int& color : tube.liquids) {
            color += 20;
        }
    }
    add("colour ids from 20 in tubes of 10 layers", tall, BoardShape{std::vector<int>(5, 10), false}, best);

    // Hidden layers under both reveal rules: the marks in the key, the reveals in the pours, with
    // four-bit places, byte places (colour ids from 7 up), and tubes wider than one key word.
    for (const bool oneAtATime : {false, true}) {
        const Orlix::Solve::RevealRule rule{oneAtATime, !oneAtATime};
        const std::string name = oneAtATime ? "hidden, one at a time: " : "hidden, top run: ";
        for (std::uint32_t seed = 50; seed <= 52; ++seed) {
            SearchSettings first;
            first.isStopOnFirstResult = true;
            first.solveMaxTryCount = 200000;
            const LevelData five = solvetest::RandomDeal(seed, 5, 2, 4);
            add(name + "first, 5 colours", five, solvetest::HiddenStart(five, {}, rule), first);
            const LevelData four = solvetest::RandomDeal(seed, 4, 2, 4);
            add(name + "best, 4 colours", four, solvetest::HiddenStart(four, {}, rule), best);
            LevelData high = solvetest::RandomDeal(seed, 5, 2, 4);
            for (TubeData& tube : high.tubes) {
                for (int& color : tube.liquids) {
                    color += 7;
                }
            }
            add(name + "colour ids from 7", high, solvetest::HiddenStart(high, {}, rule), best);
        }
        const LevelData bonus = solvetest::RandomDeal(53, 4, 2, 5);
        add(name + "bonus of 5 layers", bonus,
            solvetest::HiddenStart(bonus, BoardShape{std::vector<int>(6, 5), false}, rule), best);
        add(name + "tubes of 10 layers", tall,
            solvetest::HiddenStart(tall, BoardShape{std::vector<int>(5, 10), false}, rule), best);
        const LevelData sixteen = solvetest::RandomDeal(54, 2, 1, 16);
        add(name + "tubes of 16 layers", sixteen,
            solvetest::HiddenStart(sixteen, BoardShape{std::vector<int>(3, 16), false}, rule), best);
    }
    return cases;
}

void ExpectSameResult(const SearchResult& fast, const SearchResult& plain) {
    EXPECT_EQ(fast.bestSolve, plain.bestSolve);
    EXPECT_EQ(fast.resultCount, plain.resultCount);
    EXPECT_EQ(fast.tryCount, plain.tryCount);
    EXPECT_EQ(fast.visitedStates, plain.visitedStates);
}

}  // namespace

TEST(SolveSearchAgreement, PackedSearchTriesTheSamePoursAsThePlainTranscription) {
    int solved = 0;
    for (const AgreementCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto tubes = solvetest::LoadTubes(c.level, c.shape);
        ASSERT_FALSE(tubes.empty());

        Trace fastTrace;
        SolveSearch fast(tubes, c.settings);
        fast.SetMoveObserver([&](const Move& m, int depth) {
            fastTrace.moves.push_back(m);
            fastTrace.depths.push_back(depth);
        });
        const SearchResult fastResult = fast.Run();

        Trace plainTrace;
        PlainSolveSearch plain(tubes, c.settings);
        plain.SetMoveObserver([&](const Move& m, int depth) {
            plainTrace.moves.push_back(m);
            plainTrace.depths.push_back(depth);
        });
        const SearchResult plainResult = plain.Run();

        ExpectSameResult(fastResult, plainResult);
        ASSERT_EQ(fastTrace.moves.size(), plainTrace.moves.size());
        EXPECT_TRUE(fastTrace.moves == plainTrace.moves);
        EXPECT_TRUE(fastTrace.depths == plainTrace.depths);
        solved += fastResult.resultCount > 0 ? 1 : 0;

        // The packed search leaves its board as it found it: a second run repeats the first.
        ExpectSameResult(fast.Run(), fastResult);
    }
    // The set must include solvable boards, or agreement on "no result" would prove little.
    EXPECT_GE(solved, 10);
}
