// The figures of the level atlas: what each level counter deals and what the hint solver makes of it.
//
// One level is measured on its own (Measure) from the deal the game makes at its counter; a range is
// measured on every core (MeasureRange), each level independent of the others, so the figures of a
// level do not depend on the range or the thread count. The hint's figures are those of
// `solve --hint` / `solve --verdict` for the same counter: the same search with the same budget.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "config/Game.h"
#include "config/GameConfig.h"
#include "levels/Solve/SolveVerdict.h"

namespace Orlix::cli {

struct AtlasSettings {
    int from = 0;  // first level counter
    int to = 0;    // last level counter, included
    int threads = 1;
    float hintSeconds = 3.0f;         // the hint's budget, as in the game
    int shortestTries = 20000;        // tries of the shortest-solution search (the solver's --best)
    double openingSeconds = 0.25;     // budget of the verdict after each opening pour
    std::size_t openingBytes = std::size_t{64} << 20;
};

struct AtlasLevel {
    int counter = 0;
    std::string error;        // the deal failed: nothing else is filled
    bool isTutorial = false;  // a designer-made board
    LevelData level;          // as dealt (tubes top layer first)
    int colors = 0;           // distinct colours on the board
    int tubes = 0;
    int tubeSize = 0;
    bool isHidden = false;      // layers under each top one start hidden
    bool isBonusAfter = false;  // the flags offer a bonus level once this level is won
    Orlix::Solve::SolveVerdict verdict = Orlix::Solve::SolveVerdict::Unknown;
    int hintMoves = -1;      // length of the hint's solution; -1 without one
    int shortestMoves = -1;  // shortest solution the best-first search recorded; -1 without one
    std::size_t states = 0;  // states the hint searched
    double seconds = 0.0;    // the hint's search time
    double branching = 0.0;  // mean pours the game allows per position along the hint's solution
    int openings = 0;        // pours the game allows from the start
    int deadOpenings = 0;    // of those, pours after which the level cannot be won
    int unknownOpenings = 0; // of those, pours whose verdict ran out of budget
    // For a level proved unsolvable: the verdict with one more empty tube of the level's size (the
    // extra-tube aid); nothing otherwise.
    std::optional<Orlix::Solve::SolveVerdict> extraTubeVerdict;

    // Share of decided openings that lose the level; nothing when none was decided.
    std::optional<double> DeadEndShare() const;
};

// One stretch of level counters that the same difficulty rule deals.
struct AtlasBand {
    int from = 0;  // level counters, both included
    int to = 0;
    std::string label;  // "tutorial", "5 colours", "5 colours, every 4th: 6"
};

class LevelAtlas {
public:
    // Figures of one level counter under `flags` (defaults or the shipped final flags).
    static AtlasLevel Measure(const Orlix::Game& flags, const GameConfig& config, int counter,
                              const AtlasSettings& settings);

    // Every counter of settings.from..to, in order, measured on settings.threads threads.
    // `onProgress(done, total)` is called on the calling thread while the work runs.
    static std::vector<AtlasLevel> MeasureRange(const Orlix::Game& flags, const GameConfig& config,
                                                const AtlasSettings& settings,
                                                const std::function<void(int done, int total)>& onProgress = {});

    // The difficulty rule's stretches over the range: the table's rows when the flags deal from the
    // difficulty table, the fixed colour rule otherwise, with the tutorial levels first.
    static std::vector<AtlasBand> Bands(const Orlix::Game& flags, const GameConfig& config, int from, int to);
};

}  // namespace Orlix::cli
