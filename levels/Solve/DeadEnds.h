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
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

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
    // Most bytes its classes may take, their tables' spare room while they grow included (a walk
    // that would pass it ends as a stopped one does).
    void SetMemoryBudget(std::size_t bytes) {
        m_MostClasses = bytes / (2 * m_RecordWords * sizeof(std::uint64_t) + 4 * sizeof(std::uint64_t));
    }

    // Whether the board with these tube values (one per tube, board order) is a dead end; false
    // whenever that is not known for sure.
    bool IsDeadEnd(const std::uint64_t* tubeValues);

    // Classes kept so far.
    std::size_t Classes() const { return m_Classes; }

private:
    enum Status : std::uint8_t { kUnknown = 0, kSolves = 1, kDead = 2 };
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

    using Board = std::array<std::uint64_t, SolveBoard::kMaxTubes>;  // a class's tube values
    struct Frame {
        std::uint32_t id = 0;
        std::uint32_t next = 0;  // the next of its successors (in m_Successors) to look at
        std::uint32_t end = 0;
        std::uint32_t begin = 0;  // its first successor
    };

    // Sorts the values within each run of interchangeable tubes.
    void Canonical(std::uint64_t* values) const;
    // Packs canonical values into a key (m_KeyWords words); answers its hash.
    std::uint64_t Pack(const std::uint64_t* values, std::uint64_t* key) const;
    // The id of the class with this key and hash, adding it (unknown) when new.
    std::uint32_t FindOrAdd(const std::uint64_t* key, std::uint64_t hash);
    // The tube values of class `id`.
    void Unpack(std::uint32_t id, std::uint64_t* values) const;
    void Grow();
    // Walks from an unknown class; true when it reaches a solved board.
    bool Classify(std::uint32_t root);
    // Appends the classes the pours from class `id` reach, dead ends left out, to m_Successors;
    // true when a pour solves the board or reaches a class known to.
    bool ListSuccessors(std::uint32_t id);
    int Incomplete(const std::uint64_t* values) const;
    // The pours from one board, in any order: `visit(from, target, count)` for each.
    template <typename Visit>
    void ForEachPour(const std::uint64_t* values, Visit&& visit) const;

    int Count(std::uint64_t value) const {
        return value == 0 ? 0 : ((63 - std::countl_zero(value)) >> m_PlaceShift) + 1;
    }
    bool IsStopping();
    // Places, from the top down, equal to the top one; hidden layers (marked) never equal it.
    int TopRun(std::uint64_t value, int count) const;
    // Every layer, hidden ones included, has the colour of the bottom one (true when empty).
    bool IsOneColour(std::uint64_t value, int count) const;
    bool IsComplete(std::uint64_t value, int tube) const;
    bool IsSolved(const std::uint64_t* values) const;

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
    std::array<int, SolveBoard::kMaxTubes> m_RunEnd{};  // one past the last tube of each tube's run
    SearchSettings m_Settings;

    // Class ids by hash (see FindOrAdd), with the classes' values and what is known of them.
    std::vector<std::uint64_t> m_Slots;
    std::size_t m_SlotMask = 0;
    std::size_t m_KeyWords = 0;
    std::array<std::size_t, SolveBoard::kMaxTubes> m_Word{};  // where each tube's value lies in a key
    std::array<int, SolveBoard::kMaxTubes> m_Shift{};
    // One record of m_RecordWords words per class: its key, then its walk order (low half) and the
    // lowest walk order it reaches on the component stack (high half), then its status; kept
    // together so that a lookup reads one place.
    std::vector<std::uint64_t> m_Records;
    std::size_t m_RecordWords = 2;
    std::size_t m_Classes = 0;
    std::uint32_t m_NextIndex = 0;
    std::size_t m_MostClasses = std::size_t{1} << 24;

    const std::uint64_t* Record(std::uint32_t id) const { return m_Records.data() + id * m_RecordWords; }
    std::uint64_t* Record(std::uint32_t id) { return m_Records.data() + id * m_RecordWords; }
    std::uint64_t StatusOf(std::uint32_t id) const { return Record(id)[m_KeyWords + 1]; }
    void SetStatus(std::uint32_t id, Status status) { Record(id)[m_KeyWords + 1] = status; }
    std::uint32_t IndexOf(std::uint32_t id) const { return static_cast<std::uint32_t>(Record(id)[m_KeyWords]); }
    std::uint32_t LowOf(std::uint32_t id) const { return static_cast<std::uint32_t>(Record(id)[m_KeyWords] >> 32); }
    void SetWalk(std::uint32_t id, std::uint32_t index, std::uint32_t low) {
        Record(id)[m_KeyWords] = index | (static_cast<std::uint64_t>(low) << 32);
    }

    std::vector<std::uint32_t> m_Successors;
    std::vector<std::uint64_t> m_Pending;  // keys and hashes of one class's pours
    std::vector<Frame> m_Frames;
    std::vector<std::uint32_t> m_Stack;  // the component stack
    StopCheck m_StopCheck;
    int m_StopCountdown = 0;
};

}  // namespace Orlix::Solve
