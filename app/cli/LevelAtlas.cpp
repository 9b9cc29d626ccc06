/*
 * Works out difficulty figures for levels. Measure deals one counter, runs the hint search, looks
 * for a shorter solution, replays the hint's moves to count choices, and tries each opening pour
 * with the complete search. MeasureRange spreads Measure over worker threads and returns the
 * results in counter order. Bands runs no search: it labels counters from the flags and
 * configuration and joins neighbours with equal labels.
 */
#include "app/cli/LevelAtlas.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "app/cli/DealtLevel.h"
#include "levels/Solve/CompleteSearch.h"
#include "levels/Solve/HintSearch.h"
#include "levels/Solve/SearchSettings.h"
#include "levels/Solve/SolveSearch.h"

namespace Orlix::cli {

namespace {

using Orlix::Solve::SolveVerdict;
using Orlix::Solve::Tube;

struct Pour {
    int from = 0;
    int target = 0;
    int count = 0;
};

// The pours a player can make: the visible top run (as much as fits) of a tube that is not complete,
// onto another tube with room that is empty or shows the same top colour.
std::vector<Pour> PlayerPours(const std::vector<Tube>& tubes) {
    std::vector<Pour> pours;
    for (const Tube& from : tubes) {
        if (from.IsEmpty() || from.IsSolve()) {
            continue;
        }
        for (const Tube& target : tubes) {
            if (&target == &from || !target.IsHaveSlot()) {
                continue;
            }
            if (target.IsEmpty() || target.GetTopColor() == from.GetTopColor()) {
                // Limits the pour to the room left: a top run of 3 onto a tube with 2 free slots
                // moves 2 layers.
                pours.push_back({from.index, target.index, std::min(from.CountPourBall(), target.SlotRemain())});
            }
        }
    }
    return pours;
}

// Uses tube indexes as positions in the vector, so a tube's index must equal its place. The reveal
// rule goes along so that covers lift during a replay as they do in the searches.
void Apply(std::vector<Tube>& tubes, int from, int target, int count, const Orlix::Solve::RevealRule& reveal) {
    tubes[static_cast<std::size_t>(from)].PourInto(tubes[static_cast<std::size_t>(target)], count, reveal);
}

int DistinctColors(const LevelData& level) {
    std::set<int> colors;
    for (const TubeData& tube : level.tubes) {
        colors.insert(tube.liquids.begin(), tube.liquids.end());
    }
    return static_cast<int>(colors.size());
}

}  // namespace

std::optional<double> AtlasLevel::DeadEndShare() const {
    // Openings whose search ran out of budget are left out of the share: 8 openings with 2 unknown
    // and 3 dead give 3 / 6 = 0.5. With nothing decided there is no share at all, which is
    // different from a share of 0.
    const int decided = openings - unknownOpenings;
    if (decided <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(deadOpenings) / decided;
}

AtlasLevel LevelAtlas::Measure(const Orlix::Game& flags, const GameConfig& config, int counter,
                               const AtlasSettings& settings) {
    AtlasLevel figures;
    figures.counter = counter;
    const auto dealt = DealtLevel::ForCounter(flags, config, counter);
    if (!dealt) {
        // The failure is stored in the result, so one counter that cannot be dealt does not stop
        // the rest of a range.
        figures.error = dealt.error();
        return figures;
    }
    const auto loaded = dealt->SolverTubes();
    if (!loaded) {
        figures.error = loaded.error();
        return figures;
    }
    const std::vector<Tube>& start = *loaded;
    figures.isTutorial = dealt->choice.source == LevelChoice::Source::Tutorial;
    figures.level = dealt->choice.level;
    figures.colors = DistinctColors(figures.level);
    figures.tubes = static_cast<int>(start.size());
    figures.tubeSize = dealt->choice.tubeSize;
    figures.isHidden = dealt->game.IsBlindMode();
    figures.isBonusAfter = dealt->game.IsShowBonusLevel(counter + 1, false);

    // The hint's searches, as the game's (and solve --hint) run them on the dealt board.
    const Orlix::Solve::SearchSettings hintSettings = dealt->HintSettings(settings.hintSeconds);
    const Orlix::Solve::RevealRule& reveal = hintSettings.reveal;
    const Orlix::Solve::HintAnswer hint = Orlix::Solve::HintSearch::Run(start, hintSettings);
    figures.verdict = hint.verdict;
    figures.states = hint.states;
    figures.seconds = hint.seconds;
    if (hint.verdict == SolveVerdict::Solved) {
        figures.hintMoves = static_cast<int>(hint.moves.size());
        // The hint's length is only a first upper bound; the search below may lower it.
        figures.shortestMoves = figures.hintMoves;
    }

    // This search goes on after its first solution until the tries or the time run out, so its
    // result is the shortest found within those limits, not a proven minimum.
    Orlix::Solve::SearchSettings best;
    best.isStopOnFirstResult = false;
    best.solveMaxTryCount = settings.shortestTries;
    best.solveMaxTimeSeconds = settings.hintSeconds;
    best.reveal = reveal;
    const Orlix::Solve::SearchResult shortest = Orlix::Solve::SolveSearch(start, best).Run();
    // A negative shortestMoves means the hint found no solution, and then whatever length this
    // search found is taken.
    if (!shortest.bestSolve.empty() &&
        (figures.shortestMoves < 0 || static_cast<int>(shortest.bestSolve.size()) < figures.shortestMoves)) {
        figures.shortestMoves = static_cast<int>(shortest.bestSolve.size());
    }

    // Choices along the hint's way through the level.
    if (!hint.moves.empty()) {
        std::vector<Tube> board = start;
        std::size_t choices = 0;
        for (const Orlix::Solve::Move& move : hint.moves) {
            choices += PlayerPours(board).size();
            Apply(board, move.x, move.y, move.countBallMove, reveal);
        }
        // Average number of pours open to the player before each hint move: 3 moves met with 2, 4
        // and 3 choices give 3.0. The check for empty moves above also prevents a division by
        // zero.
        figures.branching = static_cast<double>(choices) / static_cast<double>(hint.moves.size());
    }

    // Openings that lose the level.
    const std::vector<Pour> openings = PlayerPours(start);
    figures.openings = static_cast<int>(openings.size());
    for (const Pour& pour : openings) {
        // Each opening starts from a fresh copy, so the pours are judged one at a time and never
        // add up.
        std::vector<Tube> board = start;
        Apply(board, pour.from, pour.target, pour.count, reveal);
        const auto verdict =
            Orlix::Solve::CompleteSearch(board, reveal).Run(settings.openingSeconds, settings.openingBytes).verdict;
        figures.deadOpenings += verdict == SolveVerdict::Unsolvable ? 1 : 0;
        figures.unknownOpenings += verdict == SolveVerdict::Unknown ? 1 : 0;
    }

    // Only a level proven unsolvable is tried again with one more empty tube; an unknown verdict
    // is not enough. The new tube's index is the old tube count, which keeps index and position
    // equal.
    if (hint.verdict == SolveVerdict::Unsolvable) {
        std::vector<Tube> board = start;
        board.emplace_back(static_cast<int>(board.size()), figures.tubeSize,
                           dealt->shape.isHaveMinorTube ? figures.tubeSize : 0);
        figures.extraTubeVerdict = Orlix::Solve::HintSearch::Run(board, hintSettings).verdict;
    }
    return figures;
}

std::vector<AtlasLevel> LevelAtlas::MeasureRange(const Orlix::Game& flags, const GameConfig& config,
                                                 const AtlasSettings& settings,
                                                 const std::function<void(int done, int total)>& onProgress) {
    // Both ends count: 5 to 7 gives 3 levels. A reversed range gives 0 and an empty result.
    const int total = std::max(0, settings.to - settings.from + 1);
    std::vector<AtlasLevel> levels(static_cast<std::size_t>(total));
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    int done = 0;

    auto work = [&] {
        // The atomic counter hands each index to exactly one worker, so a slow level holds up only
        // the thread working on it.
        for (int i = next++; i < total; i = next++) {
            AtlasLevel figures = Measure(flags, config, settings.from + i, settings);
            // The lock is taken after Measure, so the searches run in parallel and only storing
            // the result is serialised. Writing by index keeps counter order whichever worker
            // finishes first.
            std::lock_guard lock(mutex);
            levels[static_cast<std::size_t>(i)] = std::move(figures);
            ++done;
            changed.notify_one();
        }
    };
    const int threads = std::clamp(settings.threads, 1, std::max(1, total));
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(work);
    }
    {
        std::unique_lock lock(mutex);
        int reported = -1;
        while (done < total) {
            // The wait may end by notice, by timeout or for no reason, so `done` is read again
            // under the lock each time round. The timeout also picks up a notice sent while the
            // callback was running unlocked.
            changed.wait_for(lock, std::chrono::milliseconds(500));
            if (onProgress && done != reported) {
                reported = done;
                const int now = done;
                // The callback runs on the calling thread without the lock, so slow output does
                // not block workers storing results. `now` keeps the count that was read under the
                // lock.
                lock.unlock();
                onProgress(now, total);
                lock.lock();
            }
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (onProgress) {
        // After the joins all results are stored, so this last report is made even for an empty
        // range, as 0 of 0.
        onProgress(total, total);
    }
    return levels;
}

std::vector<AtlasBand> LevelAtlas::Bands(const Orlix::Game& flags, const GameConfig& config, int from, int to) {
    const int tutorials = static_cast<int>(config.listLevelTutorial.data.size());
    const std::vector<DifficultyRow>& table = config.difficultyConfig(flags);
    // The rule that deals counter L, as a label; counters with the same label form one band.
    auto label = [&](int counter) -> std::string {
        // Designer boards play where the tutorial or the difficulty table puts them (see LevelChoice).
        if (counter < tutorials && (flags.isHaveTutorial || flags.isDifficultyBSP)) {
            return "tutorial";
        }
        if (!flags.isDifficultyBSP) {
            return std::to_string(LevelChoice::GetNumLiquid(counter)) + " colours";
        }
        const DifficultyRow* row = GameConfig::RowFromTable(table, counter);
        if (row == nullptr) {
            return "no difficulty row";
        }
        // A row with 5, 10 and 7 in columns 0, 2 and 3 reads "5 colours, every 10th: 7"; a column
        // 2 below 1 leaves only "5 colours".
        std::string text = std::to_string(static_cast<int>((*row)[0])) + " colours";
        if (static_cast<int>((*row)[2]) >= 1) {
            text += ", every " + std::to_string(static_cast<int>((*row)[2])) + "th: " +
                    std::to_string(static_cast<int>((*row)[3]));
        }
        return text;
    };
    std::vector<AtlasBand> bands;
    for (int counter = from; counter <= to; ++counter) {
        std::string text = label(counter);
        // Compares with the last band only, so a label that comes back after a different one opens
        // a new band.
        if (!bands.empty() && bands.back().label == text) {
            bands.back().to = counter;
        } else {
            bands.push_back({counter, counter, std::move(text)});
        }
    }
    return bands;
}

}  // namespace Orlix::cli
