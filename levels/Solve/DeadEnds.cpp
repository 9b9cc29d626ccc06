#include "levels/Solve/DeadEnds.h"

#include <algorithm>
#include <bit>

#include "levels/Solve/PackedStateSet.h"

namespace Orlix::Solve {

namespace {

constexpr int kStopStride = 4096;  // classes walked between two stop checks

}  // namespace

DeadEnds::DeadEnds(std::span<const Tube> tubes, const SearchSettings& settings, int placeBits,
                   unsigned hiddenMark)
    : m_Settings(settings) {
    m_Count = static_cast<int>(tubes.size());
    m_PlaceBits = placeBits;
    m_PlaceShift = placeBits == 4 ? 2 : 3;
    m_PlaceMask = (std::uint64_t{1} << placeBits) - 1;
    m_Repeat = placeBits == 4 ? 0x1111111111111111ull : 0x0101010101010101ull;
    m_HiddenMarks = static_cast<std::uint64_t>(hiddenMark) * m_Repeat;
    for (int n = 0; n <= SolveBoard::kMaxTubeSize; ++n) {
        const int bits = n * placeBits;
        m_Low[static_cast<std::size_t>(n)] = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    }
    m_Usable = m_Count > 0 && m_Count <= SolveBoard::kMaxTubes && (placeBits == 4 || placeBits == 8);
    for (int i = 0; i < m_Count && m_Usable; ++i) {
        const Tube& tube = tubes[static_cast<std::size_t>(i)];
        m_Size[static_cast<std::size_t>(i)] = tube.size;
        m_CompletionSize[static_cast<std::size_t>(i)] = tube.completionSize;
        m_Usable = tube.size * placeBits <= 64;
    }
    int bit = 0;
    for (int i = 0; i < m_Count && m_Usable; ++i) {
        const int bits = m_Size[static_cast<std::size_t>(i)] * placeBits;
        if (bit % 64 + bits > 64) {
            bit += 64 - bit % 64;
        }
        m_Word[static_cast<std::size_t>(i)] = static_cast<std::size_t>(bit / 64);
        m_Shift[static_cast<std::size_t>(i)] = bit % 64;
        bit += bits;
    }
    m_KeyWords = static_cast<std::size_t>((bit + 63) / 64);
    m_RecordWords = m_KeyWords + 2;
    // Runs of neighbouring tubes with the same capacity and completion size.
    for (int i = m_Count - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        const bool joins = i + 1 < m_Count && m_Size[at] == m_Size[at + 1] &&
                           m_CompletionSize[at] == m_CompletionSize[at + 1];
        m_RunEnd[at] = joins ? m_RunEnd[at + 1] : i + 1;
    }
    m_Slots.assign(1024, 0);
    m_SlotMask = m_Slots.size() - 1;
}

int DeadEnds::TopRun(std::uint64_t value, int count) const {
    if (count == 0) {
        return 0;
    }
    const std::uint64_t low = m_Low[static_cast<std::size_t>(count)];
    const std::uint64_t top = (value >> ((count - 1) * m_PlaceBits)) & m_PlaceMask;
    const std::uint64_t differ = (value ^ (top * m_Repeat)) & low;
    return differ == 0 ? count : count - 1 - ((63 - std::countl_zero(differ)) >> m_PlaceShift);
}

bool DeadEnds::IsOneColour(std::uint64_t value, int count) const {
    const std::uint64_t colours = value & ~m_HiddenMarks;
    return colours == ((colours & m_PlaceMask) * m_Repeat & m_Low[static_cast<std::size_t>(count)]);
}

bool DeadEnds::IsComplete(std::uint64_t value, int tube) const {
    // The game's completion test (TubeRules::IsComplete).
    const int count = Count(value);
    const int completion = m_CompletionSize[static_cast<std::size_t>(tube)];
    if (count == 0 || count > completion) {
        return true;
    }
    return count == completion && IsOneColour(value, count);
}

bool DeadEnds::IsSolved(const std::uint64_t* values) const {
    for (int i = 0; i < m_Count; ++i) {
        if (!IsComplete(values[i], i)) {
            return false;
        }
    }
    return true;
}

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

void DeadEnds::Unpack(std::uint32_t id, std::uint64_t* values) const {
    const std::uint64_t* key = Record(id);
    for (int i = 0; i < m_Count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        values[i] = (key[m_Word[at]] >> m_Shift[at]) & m_Low[static_cast<std::size_t>(m_Size[at])];
    }
}

std::uint64_t DeadEnds::Pack(const std::uint64_t* values, std::uint64_t* key) const {
    // As SolveSearch packs its key: tube after tube, none across two words.
    std::fill_n(key, m_KeyWords, std::uint64_t{0});
    for (int i = 0; i < m_Count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        key[m_Word[at]] |= values[i] << m_Shift[at];
    }
    return PackedStateSet::Hash(key, m_KeyWords);
}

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

std::uint32_t DeadEnds::FindOrAdd(const std::uint64_t* key, std::uint64_t hash) {
    const std::size_t count = m_KeyWords;
    // A slot holds the high half of the hash (its low bits pick the slot; kept whole to grow) and
    // the id + 1 (0: free); keys are compared only where the hash agrees.
    const std::uint64_t high = hash >> 32;
    std::size_t slot = static_cast<std::size_t>(high) & m_SlotMask;
    for (;;) {
        const std::uint64_t taken = m_Slots[slot];
        if (taken == 0) {
            break;
        }
        if ((taken >> 32) == high) {
            const auto kept = static_cast<std::uint32_t>((taken & 0xFFFFFFFFu) - 1);
            if (std::equal(key, key + count, Record(kept))) {
                return kept;
            }
        }
        slot = (slot + 1) & m_SlotMask;
    }
    const auto id = static_cast<std::uint32_t>(m_Classes);
    m_Records.insert(m_Records.end(), key, key + count);
    m_Records.push_back(kNoIndex);  // walk order, lowest reached
    m_Records.push_back(kUnknown);
    ++m_Classes;
    m_Slots[slot] = (high << 32) | (id + 1);
    if (m_Classes * 2 > m_Slots.size()) {
        Grow();
    }
    return id;
}

template <typename Visit>
void DeadEnds::ForEachPour(const std::uint64_t* values, Visit&& visit) const {
    // The depth-first search's pours (SolveSearch), in no particular order: a source that is not
    // more than half full of one colour pours onto the tubes of its top colour that hold nothing
    // else; when there is none and the source is mixed (or below smartLevel), onto every top of its
    // colour with room and onto the first empty tube, whose top reads as colour 0 (place value 1).
    const int n = m_Count;
    std::array<int, SolveBoard::kMaxTubes> counts;
    std::array<std::uint64_t, SolveBoard::kMaxTubes> tops;
    std::uint32_t filled = 0;
    std::uint32_t oneColour = 0;
    std::uint32_t room = 0;
    for (int i = 0; i < n; ++i) {
        const int count = Count(values[i]);
        const std::uint32_t bit = 1u << i;
        counts[static_cast<std::size_t>(i)] = count;
        tops[static_cast<std::size_t>(i)] =
            count == 0 ? 1 : (values[i] >> ((count - 1) * m_PlaceBits)) & m_PlaceMask;
        filled |= count > 0 ? bit : 0u;
        oneColour |= IsOneColour(values[i], count) ? bit : 0u;
        room |= count < m_Size[static_cast<std::size_t>(i)] ? bit : 0u;
    }
    for (std::uint32_t sources = filled; sources != 0; sources &= sources - 1) {
        const int from = std::countr_zero(sources);
        const std::uint32_t self = 1u << from;
        const int sourceCount = counts[static_cast<std::size_t>(from)];
        const bool sourceOneColour = (oneColour & self) != 0;
        if (sourceOneColour && sourceCount > m_Size[static_cast<std::size_t>(from)] / 2) {
            continue;
        }
        const std::uint64_t top = tops[static_cast<std::size_t>(from)];
        std::uint32_t same = 0;
        for (std::uint32_t open = room & ~self; open != 0; open &= open - 1) {
            const int i = std::countr_zero(open);
            same |= static_cast<std::uint32_t>(tops[static_cast<std::size_t>(i)] == top) << i;
        }
        std::uint32_t targets = same & filled & oneColour;
        if (targets == 0 && !(sourceCount >= m_Settings.smartLevel && sourceOneColour)) {
            const std::uint32_t empty = ~filled & ((n < 32 ? (1u << n) : 0u) - 1u) & ~self;
            targets = same | (sourceOneColour ? 0u : empty & (~empty + 1));
        }
        const int run = TopRun(values[from], sourceCount);
        for (; targets != 0; targets &= targets - 1) {
            const int target = std::countr_zero(targets);
            visit(from, target, std::min(m_Size[static_cast<std::size_t>(target)] - counts[static_cast<std::size_t>(target)], run));
        }
    }
}

bool DeadEnds::ListSuccessors(std::uint32_t id) {
    Board board;
    Unpack(id, board.data());
    const int incompleteBefore = Incomplete(board.data());
    const std::size_t stride = m_KeyWords + 1;
    m_Pending.clear();
    bool solves = false;
    // Every pour's class key and hash first, their slots asked for together; then the lookups.
    ForEachPour(board.data(), [&](int from, int target, int poured) {
        if (solves) {
            return;
        }
        Board next = board;
        std::uint64_t& source = next[static_cast<std::size_t>(from)];
        std::uint64_t& dest = next[static_cast<std::size_t>(target)];
        int incomplete = incompleteBefore - (IsComplete(source, from) ? 0 : 1) - (IsComplete(dest, target) ? 0 : 1);
        const int sourceCount = Count(source);
        const int destCount = Count(dest);
        const std::uint64_t top = (source >> ((sourceCount - 1) * m_PlaceBits)) & m_PlaceMask;
        const int left = sourceCount - poured;
        source &= m_Low[static_cast<std::size_t>(left)];
        dest |= (top * m_Repeat & m_Low[static_cast<std::size_t>(poured)]) << (destCount * m_PlaceBits);
        // The reveals that end the pour (Tube::RevealAfterPour and the multi-pour rule).
        const int hidden = std::popcount(source & m_HiddenMarks);
        if (hidden > 0 && left <= hidden) {
            const std::uint64_t colours = source & ~m_HiddenMarks;
            const int shown = m_Settings.reveal.isOneAtATime ? 1 : TopRun(colours, left);
            const int hiddenAfter = left - std::min(left, shown);
            source &= ~(m_HiddenMarks & m_Low[static_cast<std::size_t>(left)] &
                        ~m_Low[static_cast<std::size_t>(hiddenAfter)]);
        }
        const bool destComplete = IsComplete(dest, target);
        if (m_Settings.reveal.isAllOnComplete && destComplete) {
            dest &= ~m_HiddenMarks;
        }
        incomplete += (IsComplete(source, from) ? 0 : 1) + (destComplete ? 0 : 1);
        if (incomplete == 0) {
            solves = true;
            return;
        }
        Canonical(next.data());
        const std::size_t at = m_Pending.size();
        m_Pending.resize(at + stride);
        const std::uint64_t hash = Pack(next.data(), m_Pending.data() + at);
        m_Pending[at + m_KeyWords] = hash;
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(m_Slots.data() + (static_cast<std::size_t>(hash >> 32) & m_SlotMask));
#endif
    });
    for (std::size_t at = 0; !solves && at < m_Pending.size(); at += stride) {
        const std::uint32_t reached = FindOrAdd(m_Pending.data() + at, m_Pending[at + m_KeyWords]);
        const std::uint64_t status = StatusOf(reached);
        if (status == kSolves) {
            solves = true;
        } else if (status != kDead) {
            m_Successors.push_back(reached);
        }
    }
    return solves;
}

int DeadEnds::Incomplete(const std::uint64_t* values) const {
    int incomplete = 0;
    for (int i = 0; i < m_Count; ++i) {
        incomplete += IsComplete(values[i], i) ? 0 : 1;
    }
    return incomplete;
}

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
        solves = ListSuccessors(id);
        m_Frames.push_back(Frame{id, begin, static_cast<std::uint32_t>(m_Successors.size()), begin});
    };
    enter(root);
    while (!solves && !m_Frames.empty()) {
        if (m_MostClasses <= m_Classes || (--m_StopCountdown <= 0 && IsStopping())) {
            m_Stopped = true;
            return false;
        }
        Frame& frame = m_Frames.back();
        if (frame.next < frame.end) {
            const std::uint32_t next = m_Successors[frame.next++];
            const std::uint64_t status = StatusOf(next);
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
        m_Successors.resize(frame.begin);
        m_Frames.pop_back();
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

bool DeadEnds::IsStopping() {
    m_StopCountdown = kStopStride;
    return m_StopCheck && m_StopCheck();
}

bool DeadEnds::IsDeadEnd(const std::uint64_t* tubeValues) {
    if (!m_Usable || m_Stopped) {
        return false;
    }
    std::array<std::uint64_t, SolveBoard::kMaxTubes> board{};
    std::copy_n(tubeValues, m_Count, board.begin());
    Canonical(board.data());
    std::array<std::uint64_t, SolveBoard::kMaxTubes> key;
    const std::uint64_t hash = Pack(board.data(), key.data());
    const std::uint32_t id = FindOrAdd(key.data(), hash);
    if (StatusOf(id) == kUnknown) {
        Classify(id);
    }
    return StatusOf(id) == kDead;
}

}  // namespace Orlix::Solve
