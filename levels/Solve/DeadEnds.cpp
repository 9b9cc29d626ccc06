/*
 * Decides whether a board can still be poured to a solved one by walking the graph of boards its
 * pours lead to. A query sorts the board's tubes within their runs, packs them into a record and
 * looks that up in an open-addressing table; a record without a verdict starts Tarjan's strongly
 * connected components walk, kept on explicit stacks instead of recursion. Entering a class lists
 * its pours through the same table, so verdicts from earlier queries cut later walks short. The
 * walk state and scratch buffers are members, so one object serves one query at a time.
 */
#include "levels/Solve/DeadEnds.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>


namespace Orlix::Solve {

namespace {

constexpr int kStopStride = 4096;  // classes walked between two stop checks

}  // namespace

DeadEnds::DeadEnds(std::span<const Tube> tubes, const SearchSettings& settings, int placeBits,
                   unsigned hiddenMark)
    : m_Settings(settings) {
    m_Count = static_cast<int>(tubes.size());
    m_PlaceBits = placeBits;
    // Log2 of the place width, so shifting a bit position gives its place: with 4 bits, bit 9 lies
    // in place 2.
    m_PlaceShift = placeBits == 4 ? 2 : 3;
    m_PlaceMask = (std::uint64_t{1} << placeBits) - 1;
    // Multiplying one place value by this copies it into every place: 3 becomes 0x3333... with 4
    // bits.
    m_Repeat = placeBits == 4 ? 0x1111111111111111ull : 0x0101010101010101ull;
    m_HiddenMarks = static_cast<std::uint64_t>(hiddenMark) * m_Repeat;
    for (int n = 0; n <= SolveBoard::kMaxTubeSize; ++n) {
        const int bits = n * placeBits;
        // Shifting a 64-bit value by 64 is undefined, so a width that fills the word gets all ones
        // directly. With 4 bits, n = 3 gives 0xFFF.
        m_Low[static_cast<std::size_t>(n)] = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    }
    m_Usable = m_Count > 0 && m_Count <= SolveBoard::kMaxTubes && (placeBits == 4 || placeBits == 8);
    for (int i = 0; i < m_Count && m_Usable; ++i) {
        const Tube& tube = tubes[static_cast<std::size_t>(i)];
        m_Size[static_cast<std::size_t>(i)] = tube.size;
        m_CompletionSize[static_cast<std::size_t>(i)] = tube.completionSize;
        m_Usable = tube.size * placeBits <= 64;
    }
    if (!m_Usable) {
        return;
    }
    int widest = 0;
    for (int i = 0; i < m_Count; ++i) {
        widest = std::max(widest, m_Size[static_cast<std::size_t>(i)] * placeBits);
    }
    // Four places of 4 bits fit a 16-bit lane; five need 20 bits and take 32.
    m_LaneBits = widest <= 16 ? 16 : widest <= 32 ? 32 : 64;
    // Rounded up to whole words: 5 tubes of 16 bits are 80 bits, so 2 words.
    m_KeyWords = static_cast<std::size_t>((m_Count * m_LaneBits + 63) / 64);
    // Runs of neighbouring tubes with the same capacity and completion size.
    for (int i = m_Count - 1; i >= 0; --i) {
        // Going backwards lets a tube copy the end its right neighbour already has. With equal
        // completion sizes, capacities 4, 4, 5 give ends 2, 2, 3 and, in the next loop, begins 0,
        // 0, 2.
        const auto at = static_cast<std::size_t>(i);
        const bool joins = i + 1 < m_Count && m_Size[at] == m_Size[at + 1] &&
                           m_CompletionSize[at] == m_CompletionSize[at + 1];
        m_RunEnd[at] = joins ? m_RunEnd[at + 1] : i + 1;
    }
    for (int i = 0; i < m_Count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m_RunBegin[at] = i > 0 && m_RunEnd[at - 1] == m_RunEnd[at] ? m_RunBegin[at - 1] : i;
    }
    for (int i = 0; i < m_Count; ++i) {
        // The salt depends only on where the run begins, so equal contents hash alike anywhere in
        // a run. The multiplier is odd, so different runs get different salts.
        m_RunSalt[static_cast<std::size_t>(i)] =
            0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(m_RunBegin[static_cast<std::size_t>(i)] + 1);
    }
    m_RecordWords = m_KeyWords + 1;
    // Starts with just the zero tail, so that even the last record can be read at full board
    // length.
    m_Records.assign(kMostWords, 0);
    // A pour has a source and another target: at most count × (count − 1) pours.
    m_Pending.assign(static_cast<std::size_t>(m_Count * m_Count) * kPendingWords, 0);
    // The size must stay a power of two, since the mask stands in for a modulo; Grow keeps this by
    // doubling.
    m_Slots.assign(1024, 0);
    m_SlotMask = m_Slots.size() - 1;
}

// XOR with the top place copied everywhere leaves zeros where a place matches, so the highest set
// bit marks the end of the run. For 0x3312 with 4 layers of 4 bits, the XOR with 0x3333 is 0x0021;
// its highest bit is in place 1, so the run is 4 - 1 - 1 = 2.
int DeadEnds::TopRun(std::uint64_t value, int count) const {
    if (count == 0) {
        return 0;
    }
    const std::uint64_t low = m_Low[static_cast<std::size_t>(count)];
    const std::uint64_t top = (value >> ((count - 1) * m_PlaceBits)) & m_PlaceMask;
    // Without the mask, the free places above the top layer would count as differing.
    const std::uint64_t differ = (value ^ (top * m_Repeat)) & low;
    return differ == 0 ? count : count - 1 - ((63 - std::countl_zero(differ)) >> m_PlaceShift);
}

// Spreads the bottom colour over `count` places and compares. Marks are stripped first, so hidden
// layers count by their colour; an empty tube compares 0 with 0.
bool DeadEnds::IsOneColour(std::uint64_t value, int count) const {
    const std::uint64_t colours = value & ~m_HiddenMarks;
    return colours == ((colours & m_PlaceMask) * m_Repeat & m_Low[static_cast<std::size_t>(count)]);
}

// Gives all boards that differ only by trades within runs one common order, so they share one
// record.
void DeadEnds::Canonical(std::uint64_t* values) const {
    for (int begin = 0; begin < m_Count; begin = m_RunEnd[static_cast<std::size_t>(begin)]) {
        const int end = m_RunEnd[static_cast<std::size_t>(begin)];
        // Insertion sort: runs are short and mostly sorted already.
        for (int i = begin + 1; i < end; ++i) {
            const std::uint64_t v = values[i];
            int j = i;
            while (j > begin && values[j - 1] > v) {
                values[j] = values[j - 1];
                --j;
            }
            values[j] = v;
        }
    }
}

// Only one lane changed, so the value can be out of order in one direction only, and its
// neighbours slide over by one lane until it fits. In the run 2, 5, 7, 9, giving lane 2 the value
// 3 moves the 5 up and yields 2, 3, 5, 9 with the answer 1.
template <typename Lane>
int DeadEnds::Replace(std::uint64_t* key, int begin, int end, int at, Lane value) {
    if (value < LaneOf<Lane>(key, at)) {
        for (Lane below = 0; at > begin && (below = LaneOf<Lane>(key, at - 1)) > value; --at) {
            SetLane(key, at, below);
        }
    } else {
        for (Lane above = 0; at + 1 < end && (above = LaneOf<Lane>(key, at + 1)) < value; ++at) {
            SetLane(key, at, above);
        }
    }
    SetLane(key, at, value);
    return at;
}

void DeadEnds::SetMemoryBudget(std::size_t bytes) {
    // With 5 tubes in 16-bit lanes a record is 3 words, so a class is charged 2 × (4 × 8 + 1) + 32
    // = 98 bytes, and 1 MiB allows 10699 classes. The record size comes from the constructor.
    m_MostClasses = bytes / (2 * ((m_RecordWords + 1) * sizeof(std::uint64_t) + 1) + 4 * sizeof(std::uint64_t));
    // The limit is already set, so it holds even when the reservation fails.
    try {
        // A walk notices the budget between classes, after the last one's pours have added theirs.
        const std::size_t most = m_MostClasses + static_cast<std::size_t>(m_Count * m_Count) + 1;
        m_Records.reserve(most * m_RecordWords + kMostWords);
        m_Walk.reserve(most);
        m_Status.reserve(most);
    } catch (const std::exception&) {
        // Only a saving: without the room the records grow as they go.
    }
}

// Slots are rebuilt from their own contents without reading a record. The entries are known to be
// distinct, so each one just takes the first free slot.
void DeadEnds::Grow() {
    std::vector<std::uint64_t> old(m_Slots.size() * 2, 0);
    old.swap(m_Slots);
    m_SlotMask = m_Slots.size() - 1;
    for (const std::uint64_t taken : old) {
        if (taken == 0) {
            continue;
        }
        // The hash's high half is kept beside the id, and its low bits pick the slot.
        std::size_t slot = static_cast<std::size_t>(taken >> 32) & m_SlotMask;
        while (m_Slots[slot] != 0) {
            slot = (slot + 1) & m_SlotMask;
        }
        m_Slots[slot] = taken;
    }
}

// `record` must not point into m_Records: the resize below may move that storage before the copy
// is made.
std::uint32_t DeadEnds::FindOrAdd(const std::uint64_t* record) {
    const std::size_t words = m_KeyWords;
    const std::uint64_t hash = record[words];
    // A slot holds the high half of the hash (its low bits pick the slot; kept whole to grow) and
    // the id + 1 (0: free); keys are compared only where the hash agrees.
    const std::uint64_t high = hash >> 32;
    std::size_t slot = static_cast<std::size_t>(high) & m_SlotMask;
    // Ends because the table is at most half full on entry, so the probe meets a free slot.
    for (;;) {
        const std::uint64_t taken = m_Slots[slot];
        if (taken == 0) {
            break;
        }
        if ((taken >> 32) == high) {
            const auto kept = static_cast<std::uint32_t>((taken & 0xFFFFFFFFu) - 1);
            const std::uint64_t* known = Record(kept);
            std::uint64_t differ = 0;
            for (std::size_t w = 0; w < words; ++w) {
                differ |= known[w] ^ record[w];
            }
            if (differ == 0) {
                return kept;
            }
        }
        slot = (slot + 1) & m_SlotMask;
    }
    const auto id = static_cast<std::uint32_t>(m_Classes);
    // The new record takes the place of the zero tail's first words, and the tail moves on.
    const std::size_t at = m_Classes * m_RecordWords;
    m_Records.resize(at + m_RecordWords + kMostWords, 0);
    std::copy_n(record, m_RecordWords, m_Records.begin() + static_cast<std::ptrdiff_t>(at));
    // The low half reads as kNoIndex, meaning not walked; the high half is 0 and has no meaning
    // until SetWalk fills it on entry.
    m_Walk.push_back(kNoIndex);  // walk order, lowest reached
    m_Status.push_back(kUnknown);
    ++m_Classes;
    // Storing id + 1 keeps class 0 from looking like a free slot when the high half of its hash is
    // 0.
    m_Slots[slot] = (high << 32) | (id + 1);
    if (m_Classes * 2 > m_Slots.size()) {
        Grow();
    }
    return id;
}

// Works on masks with one bit per tube: reads the class into masks, picks each source's targets
// from them, then builds a record per pour and looks them all up. When it returns true the list in
// m_Successors may be partial, and Classify then ends without using it.
template <typename Lane>
bool DeadEnds::ListSuccessors(std::uint32_t id) {
    // The depth-first search's pours (SolveSearch): a source that is not more than half full of one
    // colour pours onto the tubes of its top colour that hold nothing else; when there is none and
    // the source is mixed (or below smartLevel), onto every top of its colour with room and onto
    // the first empty tube, whose top reads as colour 0 (place value 1). They are listed by source,
    // then target, in the class's tube order.
    const int n = m_Count;
    const std::size_t words = m_KeyWords;
    // Valid only until FindOrAdd adds a class, which may move the records. That is why all pours
    // are written to m_Pending before the first lookup.
    const std::uint64_t* const record = Record(id);
    const std::uint64_t hashBefore = record[words];
    std::array<std::uint64_t, SolveBoard::kMaxTubes> board;
    std::array<int, SolveBoard::kMaxTubes> counts;
    std::array<std::uint8_t, SolveBoard::kMaxTubes> tops;
    std::uint32_t filled = 0;
    std::uint32_t oneColour = 0;
    std::uint32_t room = 0;
    std::uint32_t complete = 0;
    int incompleteBefore = 0;
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::uint64_t value = LaneOf<Lane>(record, i);
        board[at] = value;
        const int count = Count(value);
        const std::uint32_t bit = 1u << i;
        const bool uniform = IsOneColour(value, count);
        const int completion = m_CompletionSize[at];
        const bool done = count == 0 || count > completion || (count == completion && uniform);
        counts[at] = count;
        const auto top = static_cast<std::uint8_t>(count == 0 ? 1 : (value >> ((count - 1) * m_PlaceBits)) & m_PlaceMask);
        tops[at] = top;
        filled |= count > 0 ? bit : 0u;
        oneColour |= uniform ? bit : 0u;
        complete |= done ? bit : 0u;
        incompleteBefore += done ? 0 : 1;
        // Full tubes stay out of the masks by top, so a chosen target takes at least one layer.
        if (count < m_Size[at]) {
            room |= bit;
            m_TopMask[top] |= bit;
        }
    }
    // Each source's targets first, while the masks by top hold this class.
    std::array<std::uint32_t, SolveBoard::kMaxTubes> targetsOf{};
    // For 32 tubes the shift would be undefined; 0 - 1 wraps to all ones instead. Five tubes give
    // 0b11111.
    const std::uint32_t all = (n < 32 ? (1u << n) : 0u) - 1u;
    // Each step clears the lowest set bit, so 0b10110 visits tubes 1, 2 and 4.
    for (std::uint32_t sources = filled; sources != 0; sources &= sources - 1) {
        const int from = std::countr_zero(sources);
        const auto at = static_cast<std::size_t>(from);
        const std::uint32_t self = 1u << from;
        const bool sourceOneColour = (oneColour & self) != 0;
        // Integer half: with capacity 5, a one-colour tube of 3 layers is skipped and one of 2
        // still pours.
        if (sourceOneColour && counts[at] > m_Size[at] / 2) {
            continue;
        }
        const std::uint32_t same = m_TopMask[tops[at]] & ~self;
        // Empty tubes also read as one colour, so `filled` is needed to leave them out here.
        std::uint32_t targets = same & filled & oneColour;
        if (targets == 0 && !(counts[at] >= m_Settings.smartLevel && sourceOneColour)) {
            const std::uint32_t empty = ~filled & all & ~self;
            // `x & (~x + 1)` keeps the lowest set bit: of the empty tubes 0b01100 only 0b00100
            // remains, and with none empty the result is 0.
            targets = same | (sourceOneColour ? 0u : empty & (~empty + 1));
        }
        targetsOf[at] = targets;
    }
    // Clears just the entries this class set. It must come before the returns below, because the
    // next class ORs its bits into the same table.
    for (std::uint32_t open = room; open != 0; open &= open - 1) {
        m_TopMask[tops[static_cast<std::size_t>(std::countr_zero(open))]] = 0;
    }

    // Every pour's class record first, their slots asked for together; then the lookups.
    std::uint64_t* const pending = m_Pending.data();
    std::size_t listed = 0;
    for (int from = 0; from < n; ++from) {
        const auto fromAt = static_cast<std::size_t>(from);
        std::uint32_t targets = targetsOf[fromAt];
        if (targets == 0) {
            continue;
        }
        const std::uint64_t sourceBefore = board[fromAt];
        const int sourceCount = counts[fromAt];
        const std::uint64_t top = tops[fromAt];
        const int run = TopRun(sourceBefore, sourceCount);
        const int sourceIncomplete = ((complete >> from) & 1u) != 0 ? 0 : 1;
        // Unsigned sums wrap, so taking a term out and adding another gives exactly the hash a
        // full sum would.
        const std::uint64_t hashLeft = hashBefore - TubeHash(sourceBefore, from);
        for (; targets != 0; targets &= targets - 1) {
            const int target = std::countr_zero(targets);
            const auto targetAt = static_cast<std::size_t>(target);
            const int destCount = counts[targetAt];
            // A target of capacity 4 holding 2 layers takes 2 of a run of 3, and the third stays
            // on the source.
            const int poured = std::min(m_Size[targetAt] - destCount, run);
            const int left = sourceCount - poured;
            std::uint64_t source = sourceBefore & m_Low[static_cast<std::size_t>(left)];
            // Copies of the top are cut to the poured places and shifted above the existing
            // layers: with 4 bits, 0x3 plus two layers of 3 becomes 0x333.
            std::uint64_t dest = board[targetAt] |
                                 (top * m_Repeat & m_Low[static_cast<std::size_t>(poured)]) << (destCount * m_PlaceBits);
            // The reveals that end the pour (Tube::RevealAfterPour and the multi-pour rule): a
            // source left with hidden layers only.
            if (m_HiddenMarks != 0 && left > 0 &&
                (source & m_HiddenMarks) == (m_HiddenMarks & m_Low[static_cast<std::size_t>(left)])) {
                // Marks are stripped so that the run is measured by colour alone.
                const std::uint64_t colours = source & ~m_HiddenMarks;
                const int shown = m_Settings.reveal.isOneAtATime ? 1 : TopRun(colours, left);
                const int hiddenAfter = left - std::min(left, shown);
                // Clears the marks from `hiddenAfter` up to `left`: with 4 layers left and 2
                // shown, places 2 and 3 lose theirs and places 0 and 1 stay hidden.
                source &= ~(m_HiddenMarks & m_Low[static_cast<std::size_t>(left)] &
                            ~m_Low[static_cast<std::size_t>(hiddenAfter)]);
            }
            const bool destComplete = IsComplete(dest, destCount + poured, target);
            if (m_Settings.reveal.isAllOnComplete && destComplete) {
                dest &= ~m_HiddenMarks;
            }
            // Only two tubes change, so their old terms are swapped for new ones. With 3
            // incomplete tubes, a pour that empties one and completes another leaves 3 - 1 - 1 + 0
            // + 0 = 1.
            const int incomplete = incompleteBefore - sourceIncomplete - (((complete >> target) & 1u) != 0 ? 0 : 1) +
                                   (IsComplete(source, left, from) ? 0 : 1) + (destComplete ? 0 : 1);
            if (incomplete == 0) {
                return true;
            }
            // The pour's class: the board with the two tubes moved to their places in their runs.
            std::uint64_t* next = pending + listed * kPendingWords;
            // Copies a fixed length whatever the tube count. With narrow lanes it can run past the
            // key into the hash and what follows; the hash word is overwritten below, and
            // FindOrAdd takes no more than one record's words.
            std::memcpy(next, record, SolveBoard::kMaxTubes * sizeof(Lane));
            const int sourcePlace = Replace(next, m_RunBegin[fromAt], m_RunEnd[fromAt], from, static_cast<Lane>(source));
            // Moving the source shifts the lanes it passes. If it goes from lane 3 to lane 1, a
            // target in lane 2 is now in lane 3; moving upwards past the target shifts it down by
            // one instead.
            int destAt = target;
            if (sourcePlace < from && sourcePlace <= target && target < from) {
                ++destAt;
            } else if (sourcePlace > from && from < target && target <= sourcePlace) {
                --destAt;
            }
            Replace(next, m_RunBegin[targetAt], m_RunEnd[targetAt], destAt, static_cast<Lane>(dest));
            // The old tube numbers serve although the lanes have moved, since the salt is the same
            // throughout a run.
            const std::uint64_t hash = hashLeft - TubeHash(board[targetAt], target) + TubeHash(source, from) +
                                       TubeHash(dest, target);
            next[words] = hash;
#if defined(__GNUC__) || defined(__clang__)
            __builtin_prefetch(m_Slots.data() + (static_cast<std::size_t>(hash >> 32) & m_SlotMask));
#endif
            ++listed;
        }
    }
    // Two pours may reach the same class and list it twice; the walk then finds the second one
    // already walked or dead.
    for (std::size_t i = 0; i < listed; ++i) {
        const std::uint32_t reached = FindOrAdd(pending + i * kPendingWords);
        const std::uint8_t status = StatusOf(reached);
        if (status == kSolves) {
            return true;
        }
        if (status != kDead) {
            m_Successors.push_back(reached);
        }
    }
    return false;
}

// m_NextIndex runs on across calls. A walk that ends unstopped gives a verdict to every class it
// entered, so a class with an index but no verdict can only belong to the current walk. A stopped
// walk breaks this, which is why m_Stopped shuts out later queries.
template <typename Lane>
bool DeadEnds::Classify(std::uint32_t root) {
    m_Frames.clear();
    m_Stack.clear();
    m_Successors.clear();
    bool solves = false;
    auto enter = [&](std::uint32_t id) {
        SetWalk(id, m_NextIndex, m_NextIndex);
        ++m_NextIndex;
        m_Stack.push_back(id);
        const auto begin = static_cast<std::uint32_t>(m_Successors.size());
        solves = ListSuccessors<Lane>(id);
        m_Frames.push_back(Frame{id, begin, static_cast<std::uint32_t>(m_Successors.size()), begin});
    };
    enter(root);
    while (!solves && !m_Frames.empty()) {
        // The countdown drops once per loop step, whether that step looks at a successor or closes
        // a class.
        if (m_MostClasses <= m_Classes || (--m_StopCountdown <= 0 && IsStopping())) {
            m_Stopped = true;
            return false;
        }
        // This reference is dead once `enter` pushes a frame or pop_back removes this one, so
        // nothing may use it afterwards.
        Frame& frame = m_Frames.back();
        if (frame.next < frame.end) {
            const std::uint32_t next = m_Successors[frame.next++];
            // Read again because a class that was unknown when listed may have been found dead
            // through an earlier sibling.
            const std::uint8_t status = StatusOf(next);
            if (status == kSolves) {
                solves = true;
            } else if (status == kDead) {
                continue;
            } else if (IndexOf(next) == kNoIndex) {
                enter(next);
            } else {
                // Walked, not yet classified: on the component stack.
                SetWalk(frame.id, IndexOf(frame.id), std::min(LowOf(frame.id), IndexOf(next)));
            }
            continue;
        }
        const std::uint32_t id = frame.id;
        // The successor lists are stacked in step with the frames, so cutting back to `begin`
        // drops exactly this class's list.
        m_Successors.resize(frame.begin);
        m_Frames.pop_back();
        // Equal numbers mean nothing here leads back to an earlier open class. If A (0) pours to B
        // (1) and B back to A, B gets low 0 and stays on the stack; A then closes and pops both.
        if (LowOf(id) == IndexOf(id)) {
            // A whole component, finished without reaching a solved board: dead ends.
            std::uint32_t member = 0;
            do {
                member = m_Stack.back();
                m_Stack.pop_back();
                SetStatus(member, kDead);
            } while (member != id);
        }
        if (!m_Frames.empty()) {
            const std::uint32_t parent = m_Frames.back().id;
            // For a child whose component just closed this changes nothing: its low is its own
            // index, which is larger than the parent's.
            SetWalk(parent, IndexOf(parent), std::min(LowOf(parent), LowOf(id)));
        }
    }
    if (solves) {
        // Every class still on the component stack reaches the one that solves.
        for (const std::uint32_t id : m_Stack) {
            SetStatus(id, kSolves);
        }
    }
    return solves;
}

// The countdown starts at 0, so the first step of the first walk polls at once. Without a check
// set, it never stops.
bool DeadEnds::IsStopping() {
    m_StopCountdown = kStopStride;
    return m_StopCheck && m_StopCheck();
}

// Expects one value per tube. Only boards that pours produce are tested for being solved, not the
// queried board itself.
bool DeadEnds::IsDeadEnd(const std::uint64_t* tubeValues) {
    if (!m_Usable || m_Stopped) {
        return false;
    }
    std::array<std::uint64_t, SolveBoard::kMaxTubes> board{};
    std::copy_n(tubeValues, m_Count, board.begin());
    Canonical(board.data());
    // Zeroed so that the unused lanes of the last key word match those of other records; keys are
    // compared by whole words.
    std::array<std::uint64_t, kMostWords + 1> record{};
    std::uint64_t hash = 0;
    for (int i = 0; i < m_Count; ++i) {
        const std::uint64_t value = board[static_cast<std::size_t>(i)];
        if (m_LaneBits == 16) {
            SetLane(record.data(), i, static_cast<std::uint16_t>(value));
        } else if (m_LaneBits == 32) {
            SetLane(record.data(), i, static_cast<std::uint32_t>(value));
        } else {
            SetLane(record.data(), i, value);
        }
        hash += TubeHash(value, i);
    }
    record[m_KeyWords] = hash;
    const std::uint32_t id = FindOrAdd(record.data());
    if (StatusOf(id) == kUnknown) {
        if (m_LaneBits == 16) {
            Classify<std::uint16_t>(id);
        } else if (m_LaneBits == 32) {
            Classify<std::uint32_t>(id);
        } else {
            Classify<std::uint64_t>(id);
        }
    }
    // A walk that was stopped leaves the class unknown, so the answer is false.
    return StatusOf(id) == kDead;
}

}  // namespace Orlix::Solve
