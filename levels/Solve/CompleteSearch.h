// The hint's second search: exhaustive, so that it finds a solution whenever one exists or proves none does.
//
// Every pour the game allows is tried (the whole visible top run, or as much as fits, onto an empty
// tube or a top of the same colour, followed by the reveals of hidden layers the game runs), nothing
// is pruned by heuristics, and each reached state is kept
// exactly in a visited set. States are keyed with their tubes in a canonical order (tubes of the
// same capacity and completion size sorted by contents), so boards that differ only by which
// tube holds what meet once. Pours are tried most promising first (completing a tube, joining a
// stack, moving a whole run), which changes only how soon a solution turns up, never whether.
// The search ends with a solution (not the shortest), a proof (every reachable state seen), or
// no verdict when the time or memory budget or a stop request ends it first.
//
// Run() is meant for one thread; the stop request is the only thing another thread may touch.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "levels/Solve/Move.h"
#include "levels/Solve/PackedStateSet.h"
#include "levels/Solve/SolveBoard.h"
#include "levels/Solve/SolveVerdict.h"
#include "levels/Solve/Tube.h"

namespace Orlix::Solve {

struct CompleteSearchResult {
    SolveVerdict verdict = SolveVerdict::Unknown;
    std::vector<Move> moves;  // a solution when solved (empty for a board already solved)
    std::size_t states = 0;   // distinct states reached, the start included
    double seconds = 0.0;
    bool memoryFull = false;  // ended by the memory budget
};

class CompleteSearch {
public:
    using Clock = std::function<double()>;

    // `tubes` must satisfy SolveBoard's limits (SolveBoard::Load guarantees it); a board that
    // breaks them is logged and answered without a verdict.
    // Hidden layers (Tube::hidden) never pour and come to light by `reveal`.
    explicit CompleteSearch(std::span<const Tube> tubes, const RevealRule& reveal = {});

    void SetStopRequest(const std::atomic<bool>* stopRequest) {
        m_StopRequest = stopRequest != nullptr ? stopRequest : &m_NoStopRequest;
    }
    // Monotonic seconds; the default reads the steady clock.
    void SetClock(Clock clock) { m_Clock = std::move(clock); }

    // Searches within `seconds` of wall time and `maxBytes` of memory for its states.
    CompleteSearchResult Run(double seconds, std::size_t maxBytes);

    // Number of new states between two readings of the clock.
    static constexpr int kClockStride = 256;

private:
    struct BoardTube {
        // Colour + 1, bottom first, with kHiddenMark added on a hidden layer: the key tells hidden
        // layers apart, and a top run never reaches below the visible layers.
        std::array<std::uint8_t, SolveBoard::kMaxTubeSize> balls{};
        int count = 0;
        int hidden = 0;
        int size = 0;
        int completionSize = 0;
        int group = 0;  // tubes of one group (same capacity and completion size) are interchangeable
    };
    struct Pour {
        std::int8_t from = 0;
        std::int8_t target = 0;
        std::int8_t count = 0;
        std::int8_t score = 0;
    };
    struct Frame {
        std::size_t begin = 0;  // this state's first listed pour
        std::size_t next = 0;   // the next listed pour to try
        std::size_t end = 0;
    };

    static constexpr std::uint8_t kHiddenMark = 0x80;
    // Hidden layers of the two tubes of a move before it was made.
    struct HiddenBefore {
        std::int8_t source = 0;
        std::int8_t target = 0;
    };

    // Lists the board's pours from m_Pours' end, best first; returns how many.
    std::size_t ListPours();
    // Moves `count` layers as they are (no reveal); undoes a pour when the tubes are swapped.
    void MakePour(int from, int target, int count);
    // A pour as the game plays it: the layers, then the reveals that end it.
    void PourAndReveal(int from, int target, int count);
    // Takes back a move made with PourAndReveal.
    void Unpour(const Move& move, HiddenBefore before);
    // Hides the bottom `hidden` layers and shows the rest.
    static void SetHidden(BoardTube& tube, int hidden);
    // The visible top run (a hidden layer never matches the visible top).
    int TopRun(const BoardTube& tube) const;
    // The top run of colours, hidden layers included.
    static int ColourRun(const BoardTube& tube);
    bool IsComplete(const BoardTube& tube) const;
    bool IsSolved() const;
    // Writes the canonical key of the board into m_Key.
    void MakeKey();
    double Now() const;

    std::array<BoardTube, SolveBoard::kMaxTubes> m_Tubes{};
    int m_Count = 0;
    bool m_Valid = true;
    std::vector<std::uint8_t> m_Key;
    std::array<int, SolveBoard::kMaxTubes> m_Order{};  // tube indices in canonical key order
    // ListPours' targets with room by the byte of their top place (only the entries of the current
    // tops are kept current).
    std::array<std::uint32_t, 256> m_TopTargets{};
    PackedStateSet m_Visited;
    std::vector<Pour> m_Pours;
    std::vector<Frame> m_Frames;
    std::vector<Move> m_Path;
    std::vector<HiddenBefore> m_PathHidden;  // beside m_Path
    RevealRule m_Reveal;

    std::atomic<bool> m_NoStopRequest{false};
    const std::atomic<bool>* m_StopRequest = &m_NoStopRequest;
    Clock m_Clock;
};

}  // namespace Orlix::Solve
