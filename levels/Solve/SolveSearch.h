// The solver's depth-first search over one board: the hint's and the level check's engine.
//
// Sources are tried in ascending order, each first onto matching one-colour stacks (phase 1),
// then, unless the gate skips it, onto an empty tube or any matching top (phase 2). Every
// reached state is remembered in an exact visited set and never searched twice; a solved
// state records the path when it is strictly shorter than the best so far.
//
// The board is packed once: each tube keeps its balls in a fixed array and the state key is a
// string of 64-bit words with one fixed place (4 or 8 bits) per layer; a tube that would cross
// a word starts the next one, so a pour edits at most two words with two masks. A hidden layer's
// place also carries a mark bit, which the reveals that end a pour clear in the same edits. The hash is
// a weighted sum of the words, updated with two multiplications per pour. Bit masks of the
// tubes by top colour keep the target scans of both phases to a few mask operations, in the
// same ascending order. Each state first lists all its pours with what they lead to (the new
// tube runs and completion, the key edits, the hash) and asks for their visited-set lines
// together; a pour then costs two word edits and one probe, and only a pour that reaches a new
// state changes the board: only the two tubes' bits move in the masks, and the undo puts back
// the few words it changed. The search is one loop over a stack of frames, one per depth, each
// holding where its state's pours and polls stand and what the pour entered from it changed.
// Nothing is allocated or copied per move. The results (pours tried, their order, solutions,
// tries) are those of the plain description, kept in bench/PlainSolveSearch.h.
//
// Run() is meant for one thread (the solver's worker or a tool); the stop request is the only
// thing another thread may touch while it runs.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "levels/Solve/DeadEnds.h"
#include "levels/Solve/Move.h"
#include "levels/Solve/PackedStateSet.h"
#include "levels/Solve/SearchResult.h"
#include "levels/Solve/SearchSettings.h"
#include "levels/Solve/SolveBoard.h"
#include "levels/Solve/Tube.h"

namespace Orlix::Solve {

class SolveSearch {
public:
    // Monotonic seconds; the default reads the steady clock.
    using Clock = std::function<double()>;
    // Called on the searching thread each time a strictly shorter solution is recorded,
    // with the new best path and the new result count.
    using BestHandler = std::function<void(const std::vector<Move>& best, int resultCount)>;

    // `tubes` must satisfy SolveBoard's limits (SolveBoard::Load guarantees it).
    SolveSearch(std::span<const Tube> tubes, const SearchSettings& settings);

    // A flag that ends the search when set; polled once per source tube at every depth.
    void SetStopRequest(const std::atomic<bool>* stopRequest) {
        m_StopRequest = stopRequest != nullptr ? stopRequest : &m_NoStopRequest;
    }
    void SetClock(Clock clock) { m_Clock = std::move(clock); }
    void SetBestHandler(BestHandler handler) { m_OnBest = std::move(handler); }
    // Called before every tried pour is searched further, with the pour and the path length
    // including it (tests replay the search with it; leave unset otherwise).
    using MoveObserver = std::function<void(const Move& move, int depth)>;
    void SetMoveObserver(MoveObserver observer) { m_OnMove = std::move(observer); }

    // Skips the boards from which no chain of the search's pours reaches a solved board (see
    // DeadEnds), once the search has visited `afterStates` states: the boards it visits that are
    // not dead ends, their order and its solutions stay the same; its tries and visited count
    // shrink, so a try budget that ended the search before may no longer end it. Most hints end
    // within the first thousand states, before classifying boards would pay; past them, a search
    // that has not ended is more often one that cannot solve the board (from 4,096 states down to
    // 1,024 the dealt levels' hints took about a tenth less in all, and their p99 fell too).
    static constexpr std::size_t kFreeStates = 1024;
    void SetSkipDeadEnds(bool skip, std::size_t afterStates = kFreeStates) {
        m_SkipDeadEnds = skip;
        m_FreeStates = afterStates;
    }

    // Searches from the board given at construction; the board is restored when it returns.
    SearchResult Run();

    // Number of polls between two readings of the clock. The wall-time budget is therefore
    // noticed within this many tried sources, which keeps clock reads out of the hot path.
    static constexpr int kClockStride = 1024;

private:
    // Most states the visited set is sized for up front (more still fit, by growing).
    static constexpr std::size_t kReservedStates = std::size_t{1} << 20;
    // The same for a search that stops at its first result: most hints reach fewer states than
    // this, and clearing a table sized for many more took longer than their whole search.
    static constexpr std::size_t kFirstResultStates = std::size_t{1} << 10;

private:
    struct PackedTube {
        // Colour ids (at most 127), bottom first; the places above the count are free to
        // overwrite, with room past the last so that a run is written as whole words.
        std::array<std::uint8_t, SolveBoard::kMaxTubeSize + 8> balls{};
        int count = 0;
        int size = 0;
        int completionSize = 0;
        int run = 0;            // top run length
        int hidden = 0;         // bottom layers still hidden
        int firstSlot = 0;      // key slot of the bottom place
        int word = 0;           // key word holding the bottom place
        int shift = 0;          // bit of that word where the bottom place starts
        bool complete = false;  // the game's completion test, kept current
    };

    // One pour of the state under examination, listed before any is made.
    struct Pour {
        std::uint64_t sum = 0;    // hash sum (PackedStateSet::Sum) of the state the pour leads to
        std::uint64_t hash = 0;   // and its hash
        std::uint64_t taken = 0;    // when every tube lies within one key word: the bits the
        std::uint64_t given = 0;    // source's word loses, the bits the target's word gains, and
        std::uint64_t cleared = 0;  // the hidden marks the target's word loses
        int incompleteAfter = 0;  // tubes not complete after the pour (0: solved)
        std::int8_t from = 0;
        std::int8_t target = 0;
        std::int8_t count = 0;
        std::int8_t sourceRunAfter = 0;
        std::int8_t destRunAfter = 0;
        std::int8_t sourceHiddenAfter = 0;
        std::int8_t destHiddenAfter = 0;
        bool sourceCompleteAfter = false;
        bool destCompleteAfter = false;
    };

    // Where one state of the current path stands: its listed pours, the next one to try, the
    // polls made, and what the pour entered from it changed (to undo it on the way back).
    struct Frame {
        std::size_t firstPour = 0;
        std::size_t endPour = 0;
        std::size_t next = 0;       // the next listed pour to try
        std::uint32_t pouring = 0;  // the sources with pours whose poll is still to come
        int from = 0;               // the first source not yet polled
        int source = 0;             // the source whose pours are being tried
        // The board before the entered pour, where the pour itself does not tell it.
        std::uint64_t sum = 0;
        int incomplete = 0;
        std::uint32_t sourceMask = 0;
        std::uint32_t emptyMask = 0;
        std::uint32_t topColor = 0;  // the poured colour's mask words
        std::uint32_t uniformColor = 0;
        std::uint32_t topUncovered = 0;  // and those of the colour it uncovered
        std::uint32_t uniformUncovered = 0;
        std::uint8_t uncovered = 0;
        std::int8_t sourceRun = 0;
        std::int8_t destRun = 0;
        std::int8_t sourceHidden = 0;
        std::int8_t destHidden = 0;
        bool sourceComplete = false;
        bool destComplete = false;
    };

    // The whole search from the current board; with kObserve, every tried pour is reported.
    template <bool kObserve>
    void Search();
    // Lists the current state's pours from `firstPour` on into the frame, and starts its polls.
    void ListState(Frame& frame, std::size_t firstPour);
    // Makes the pour on the board, its key already edited, keeping in `frame` what it changes.
    void Apply(const Pour& pour, Frame& frame);
    // Undoes Apply() (the key is undone apart).
    void Undo(const Pour& pour, const Frame& frame);
    // Writes `count` balls of `color` from place `start` (the places above may change too).
    static void FillBalls(PackedTube& tube, int start, int count, int color) {
        const std::uint64_t fill = static_cast<std::uint64_t>(color) * 0x0101010101010101ull;
        std::memcpy(tube.balls.data() + start, &fill, sizeof(fill));
        if (count > 8) {
            std::memcpy(tube.balls.data() + start + 8, &fill, sizeof(fill));
        }
    }
    // Lists the pour of the top run of `from` into `target` (as much as fits), with what it
    // leads to, from the board before it; nothing is changed.
    void ListPour(Pour& pour, int from, int target) const;
    // Makes (or, with make false, undoes) the pour's change of the key, on the board before it.
    void EditKey(const Pour& pour, bool make) {
        if (!m_WordTubes) {
            EditPlaces(pour, make);
            return;
        }
        auto& sourceWord = m_Key[static_cast<std::size_t>(m_Tubes[static_cast<std::size_t>(pour.from)].word)];
        auto& targetWord =
            m_Key[static_cast<std::size_t>(m_Tubes[static_cast<std::size_t>(pour.target)].word)];
        if (make) {
            sourceWord &= ~pour.taken;
            targetWord &= ~pour.cleared;
            targetWord |= pour.given;
        } else {
            targetWord &= ~pour.given;
            targetWord |= pour.cleared;
            sourceWord |= pour.taken;
        }
    }
    // EditKey() place by place, for tubes wider than one word.
    void EditPlaces(const Pour& pour, bool make);
    // `polls` polls of the stop conditions, each followed by a try when it passes: false at
    // the first that asks to stop (the tries up to it are counted).
    bool Poll(int polls);
    bool IsOverTime();
    bool IsPastTimeBudget() const { return Now() - m_TimeStart > static_cast<double>(m_Settings.solveMaxTimeSeconds); }
    // Records the first `length` moves of the path as the best solution.
    void RecordBest(std::size_t length);
    // One place of the key given a new value.
    struct PlaceEdit {
        int slot = 0;
        unsigned value = 0;
    };
    // The places the pour changes, with their values after it (make) or before it, from the board
    // before it: the poured places of both tubes and the hidden marks the reveals clear. Answers
    // how many were written (at most kMostPlaceEdits).
    int PlaceEdits(const Pour& pour, bool make, PlaceEdit* edits) const;
    static constexpr int kMostPlaceEdits = 4 * SolveBoard::kMaxTubeSize;
    // How the key's hash sum changes with the pour's place edits (for tubes wider than one word).
    std::uint64_t PlaceSumChange(const Pour& pour) const;

    // Adds the tube's bit to the target masks, from its current contents.
    void Mark(int index) {
        const PackedTube& tube = m_Tubes[static_cast<std::size_t>(index)];
        const std::uint32_t bit = 1u << index;
        const bool uniform = tube.run == tube.count;
        // A tube more than half full of one colour is never poured out.
        m_SourceMask |= (tube.count > 0 && !(tube.count > tube.size / 2 && uniform)) ? bit : 0u;
        m_EmptyMask |= tube.count == 0 ? bit : 0u;
        if (tube.count > 0 && tube.count < tube.size) {
            const auto top = static_cast<std::size_t>(tube.balls[static_cast<std::size_t>(tube.count - 1)]);
            m_TopMask[top] |= bit;
            m_UniformMask[top] |= uniform ? bit : 0u;
        }
    }
    // RunBelow(tube, count) for count > 0, read from the key word when every tube lies in
    // one: the places below the top that differ from it, found with one bit scan.
    int RunBelowTop(const PackedTube& tube, int count) const {
        if (!m_WordTubes || count == 0) {
            return RunBelow(tube, count);
        }
        const std::uint64_t low = m_LowPlaces[static_cast<std::size_t>(count)];
        // Hidden marks aside: the run is one of colours.
        const std::uint64_t places =
            (m_Key[static_cast<std::size_t>(tube.word)] >> tube.shift) & low & ~m_HiddenMarks;
        const auto top = static_cast<std::uint64_t>(tube.balls[static_cast<std::size_t>(count - 1)] + 1);
        const std::uint64_t differ = places ^ ((top * m_PlaceRepeat) & low);
        if (differ == 0) {
            return count;
        }
        return count - 1 - ((63 - std::countl_zero(differ)) >> m_PlaceShift);
    }
    void SetSlot(int slot, unsigned value) {
        SetSlotIn(reinterpret_cast<std::uint8_t*>(m_Key.data()), slot, value);
    }
    void SetSlotIn(std::uint8_t* key, int slot, unsigned value) const;
    // The game's completion test (TubeRules::IsComplete) from the kept counts: empty is
    // complete, fewer balls than the completion size is not, more is, and exactly that many
    // is complete when they are all one colour.
    static bool IsComplete(int count, int run, int completionSize) {
        return (count == 0) | (count > completionSize) | ((count == completionSize) & (run == count));
    }
    static bool IsComplete(const PackedTube& tube) {
        return IsComplete(tube.count, tube.run, tube.completionSize);
    }
    // Length of the run of equal colours at the top of the tube's bottom `count` balls.
    static int RunBelow(const PackedTube& tube, int count) {
        int run = 0;
        while (run < count && tube.balls[static_cast<std::size_t>(count - 1 - run)] ==
                                  tube.balls[static_cast<std::size_t>(count - 1)]) {
            ++run;
        }
        return run;
    }
    static int TopRun(const PackedTube& tube) { return RunBelow(tube, tube.count); }
    double Now() const;
    // Whether the current board (its key) is a dead end, asking m_DeadEnds (made on the first
    // question).
    bool IsDeadEnd();

    SearchSettings m_Settings;
    std::array<PackedTube, SolveBoard::kMaxTubes> m_Tubes{};
    int m_Count = 0;
    int m_IncompleteCount = 0;

    // Bit i stands for tube i. Tubes with room whose balls are all `c`: m_UniformMask[c];
    // tubes with room whose top is `c`: m_TopMask[c] (both non-empty only); empty tubes: m_EmptyMask.
    std::array<std::uint32_t, SolveBoard::kMaxColorId + 1> m_UniformMask{};
    std::array<std::uint32_t, SolveBoard::kMaxColorId + 1> m_TopMask{};
    std::uint32_t m_EmptyMask = 0;
    // Tubes that may be poured out: not empty, and not more than half full of one colour.
    std::uint32_t m_SourceMask = 0;

    bool m_NibbleSlots = true;
    bool m_WordTubes = true;  // every tube lies within one 64-bit key word
    int m_PlaceBits = 4;
    int m_PlaceShift = 2;             // log2 of m_PlaceBits
    std::uint64_t m_PlaceRepeat = 0;  // 1 in the lowest bit of every place
    // A hidden layer's place holds its colour + 1 with this bit set (0 on a board without any), so
    // the key tells hidden layers apart; m_HiddenMarks has the bit in every place.
    unsigned m_HiddenMark = 0;
    std::uint64_t m_HiddenMarks = 0;
    std::array<std::uint64_t, SolveBoard::kMaxTubeSize + 1> m_LowPlaces{};  // the lowest n places set
    // The current state's packed key, kept prepared for the visited set (see PackedStateSet).
    std::vector<std::uint64_t> m_Key;
    std::uint64_t m_Sum = 0;  // PackedStateSet::Sum of m_Key, kept current
    PackedStateSet m_Visited;
    // The listed pours of every state on the current path, deepest last.
    std::vector<Pour> m_Pours;
    // One frame per state of the current path, and the path's moves (both indexed by depth).
    std::vector<Frame> m_Frames;
    std::vector<Move> m_CurSolve;
    std::vector<Move> m_BestSolve;
    std::size_t m_BestSolveSteps = 0;
    int m_ResultCount = 0;
    bool m_ResultStop = false;  // a first-result search has its result
    int m_TryCount = 0;
    double m_TimeStart = 0.0;
    bool m_TimedOut = false;
    int m_ClockCountdown = 0;

    bool m_SkipDeadEnds = false;
    std::size_t m_FreeStates = kFreeStates;
    bool m_AsksDeadEnds = false;           // this run skips them
    std::unique_ptr<DeadEnds> m_DeadEnds;  // from the first question on

    std::atomic<bool> m_NoStopRequest{false};
    const std::atomic<bool>* m_StopRequest = &m_NoStopRequest;
    Clock m_Clock;
    BestHandler m_OnBest;
    MoveObserver m_OnMove;
};

}  // namespace Orlix::Solve
