// Which boards the depth-first search's own pours can no longer take to a solved board.
//
// The depth-first search (SolveSearch) pours by rules that look only at the tubes' contents and
// capacities, apart from which empty tube a mixed source tries: the first one. Tubes of one run of
// neighbouring tubes with the same capacity and completion size can therefore trade places without
// changing which boards its pours reach, up to the same trades (the first empty tube lies in the
// first run that has one, and any empty tube of that run leads to the same board up to a trade).
// A board is a dead end when no chain of those pours, however long, reaches a solved board; every
// board it reaches is a dead end too. The search may skip a dead end it has not yet visited: the
// boards it visits that are not dead ends, their order, the paths to them and the solutions found
// stay exactly as they were, only the tries spent in dead ends go.
//
// Boards are kept once per class of trades (their tubes sorted within each run), each class
// classified once: a query on an unknown class walks the classes its pours reach, depth first,
// until one pour solves the board or reaches a class known to solve (the classes still open on the
// walk's component stack all reach it) or the walk ends (every class the walk finished is then a
// dead end). Strongly connected components are found as the walk goes, so a walk that ends on a
// solution still leaves the components it finished marked as dead ends.
//
// A tube is read as one 64-bit value, bottom place in the lowest bits, `placeBits` bits a place
// holding colour + 1 (0 when free), with `hiddenMark` set on a hidden layer: the layout of one tube
// in SolveSearch's key. Boards whose tubes do not fit one value are not handled (IsUsable).
//
// A class's key is its sorted board, one lane of 16, 32 or 64 bits a tube, and its hash the sum
// of its tubes' own hashes, so that a pour, which changes two tubes, moves each within its sorted
// run and changes two terms of the hash: a walked class's pours cost a few word edits each, and
// the board is never copied whole, sorted again or hashed again.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include "levels/Solve/PackedStateSet.h"
#include "levels/Solve/SearchSettings.h"
#include "levels/Solve/SolveBoard.h"
#include "levels/Solve/Tube.h"

namespace Orlix::Solve {

class DeadEnds {
public:
    // Polled now and then while a class is classified; true ends the walk, and every later query
    // answers "not a dead end" (the search then goes on as it would without the test).
    using StopCheck = std::function<bool()>;

    DeadEnds(std::span<const Tube> tubes, const SearchSettings& settings, int placeBits, unsigned hiddenMark);

    bool IsUsable() const { return m_Usable; }
    void SetStopCheck(StopCheck check) { m_StopCheck = std::move(check); }
    // Most bytes its classes may take (a walk that would pass it ends as a stopped one does): per
    // class its record, walk order and status with as much again to spare, and the slot table's
    // share, old and new while it doubles.
    // The classes' records are given room for as many classes as the budget allows, once: the
    // system lends the pages as they are first written, so the records never move to grow (which
    // would hold the old and the new copy at once) and only what is used is resident.
    void SetMemoryBudget(std::size_t bytes);

    // Whether the board with these tube values (one per tube, board order) is a dead end; false
    // whenever that is not known for sure.
    bool IsDeadEnd(const std::uint64_t* tubeValues);

    // Classes kept so far.
    std::size_t Classes() const { return m_Classes; }

private:
    enum Status : std::uint8_t { kUnknown = 0, kSolves = 1, kDead = 2 };
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

    struct Frame {
        std::uint32_t id = 0;
        std::uint32_t next = 0;  // the next of its successors (in m_Successors) to look at
        std::uint32_t end = 0;
        std::uint32_t begin = 0;  // its first successor
    };

    // Sorts the values within each run of interchangeable tubes.
    void Canonical(std::uint64_t* values) const;
    // The id of the class with this record (key, then hash), adding it (unknown) when new.
    std::uint32_t FindOrAdd(const std::uint64_t* record);
    void Grow();
    // Walks from an unknown class; true when it reaches a solved board.
    template <typename Lane>
    bool Classify(std::uint32_t root);
    // Appends the classes the pours from class `id` reach, dead ends left out, to m_Successors;
    // true when a pour solves the board or reaches a class known to.
    template <typename Lane>
    bool ListSuccessors(std::uint32_t id);
    // Gives lane `at` of a key whose run from `begin` to `end` is sorted the value `value` and
    // moves it to its place in the run; answers that place.
    template <typename Lane>
    static int Replace(std::uint64_t* key, int begin, int end, int at, Lane value);
    template <typename Lane>
    static Lane LaneOf(const std::uint64_t* key, int at) {
        Lane lane;
        std::memcpy(&lane, reinterpret_cast<const unsigned char*>(key) + static_cast<std::size_t>(at) * sizeof(Lane),
                    sizeof(Lane));
        return lane;
    }
    template <typename Lane>
    static void SetLane(std::uint64_t* key, int at, Lane lane) {
        std::memcpy(reinterpret_cast<unsigned char*>(key) + static_cast<std::size_t>(at) * sizeof(Lane), &lane,
                    sizeof(Lane));
    }
    // A class's hash is the sum of its tubes' hashes, each mixed with its run, so that the order
    // within a run does not count and a pour changes two terms.
    std::uint64_t TubeHash(std::uint64_t value, int tube) const {
        return PackedStateSet::Finish(value + m_RunSalt[static_cast<std::size_t>(tube)]);
    }

    int Count(std::uint64_t value) const {
        return value == 0 ? 0 : ((63 - std::countl_zero(value)) >> m_PlaceShift) + 1;
    }
    bool IsStopping();
    // Places, from the top down, equal to the top one; hidden layers (marked) never equal it.
    int TopRun(std::uint64_t value, int count) const;
    // Every layer, hidden ones included, has the colour of the bottom one (true when empty).
    bool IsOneColour(std::uint64_t value, int count) const;
    // The game's completion test (TubeRules::IsComplete) for a tube holding `count` layers.
    bool IsComplete(std::uint64_t value, int count, int tube) const {
        const int completion = m_CompletionSize[static_cast<std::size_t>(tube)];
        return count == 0 || count > completion || (count == completion && IsOneColour(value, count));
    }

    bool m_Usable = true;
    bool m_Stopped = false;
    int m_Count = 0;
    int m_PlaceBits = 4;
    int m_PlaceShift = 2;
    std::uint64_t m_PlaceMask = 0xF;
    std::uint64_t m_Repeat = 0;       // 1 in the lowest bit of every place
    std::uint64_t m_HiddenMarks = 0;  // the hidden mark in every place
    std::array<std::uint64_t, SolveBoard::kMaxTubeSize + 1> m_Low{};  // the lowest n places set
    std::array<int, SolveBoard::kMaxTubes> m_Size{};
    std::array<int, SolveBoard::kMaxTubes> m_CompletionSize{};
    std::array<int, SolveBoard::kMaxTubes> m_RunBegin{};  // the first tube of each tube's run
    std::array<int, SolveBoard::kMaxTubes> m_RunEnd{};    // one past the last tube of each tube's run
    std::array<std::uint64_t, SolveBoard::kMaxTubes> m_RunSalt{};
    SearchSettings m_Settings;

    // A class's key is its canonical board, one lane a tube (16, 32 or 64 bits, the narrowest
    // that holds the widest tube), padded with zero lanes to whole words.
    int m_LaneBits = 16;
    std::size_t m_KeyWords = 0;
    // Class ids by hash (see FindOrAdd).
    std::vector<std::uint64_t> m_Slots;
    std::size_t m_SlotMask = 0;
    // Per class: its record (its key, then its hash), its walk order (low half) and the lowest
    // walk order it reaches on the component stack (high half), and its status. Records follow
    // each other in m_Records with a zero tail of a whole board's lanes after the last, so that a
    // record is read as a whole board's lanes.
    static constexpr std::size_t kMostWords = SolveBoard::kMaxTubes;  // 16 lanes of 64 bits
    std::vector<std::uint64_t> m_Records;
    std::size_t m_RecordWords = 1;
    std::vector<std::uint64_t> m_Walk;
    std::vector<std::uint8_t> m_Status;
    std::size_t m_Classes = 0;
    std::uint32_t m_NextIndex = 0;
    std::size_t m_MostClasses = std::size_t{1} << 24;

    const std::uint64_t* Record(std::uint32_t id) const { return m_Records.data() + id * m_RecordWords; }
    std::uint8_t StatusOf(std::uint32_t id) const { return m_Status[id]; }
    void SetStatus(std::uint32_t id, Status status) { m_Status[id] = status; }
    std::uint32_t IndexOf(std::uint32_t id) const { return static_cast<std::uint32_t>(m_Walk[id]); }
    std::uint32_t LowOf(std::uint32_t id) const { return static_cast<std::uint32_t>(m_Walk[id] >> 32); }
    void SetWalk(std::uint32_t id, std::uint32_t index, std::uint32_t low) {
        m_Walk[id] = index | (static_cast<std::uint64_t>(low) << 32);
    }

    // Tubes with room by their top place (an empty tube's reads as colour 0), while one class's
    // pours are listed; all zero in between.
    std::array<std::uint32_t, 256> m_TopMask{};
    std::vector<std::uint32_t> m_Successors;
    // The records of one class's pours (kPendingWords words each), room for the most pours.
    static constexpr std::size_t kPendingWords = kMostWords + 1;
    std::vector<std::uint64_t> m_Pending;
    std::vector<Frame> m_Frames;
    std::vector<std::uint32_t> m_Stack;  // the component stack
    StopCheck m_StopCheck;
    int m_StopCountdown = 0;
};

}  // namespace Orlix::Solve
