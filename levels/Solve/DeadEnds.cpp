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

std::uint64_t DeadEnds::HashOf(const std::uint64_t* values) const {
    return PackedStateSet::Hash(values, static_cast<std::size_t>(m_Count));
}

void DeadEnds::Grow() {
    m_Slots.assign(m_Slots.size() * 2, 0);
    m_SlotMask = m_Slots.size() - 1;
    const auto count = static_cast<std::size_t>(m_Count);
    for (std::size_t id = 0; id < m_Status.size(); ++id) {
        std::size_t slot = HashOf(m_Values.data() + id * count) & m_SlotMask;
        while (m_Slots[slot] != 0) {
            slot = (slot + 1) & m_SlotMask;
        }
        m_Slots[slot] = static_cast<std::uint32_t>(id + 1);
    }
}

std::uint32_t DeadEnds::FindOrAdd(const std::uint64_t* values) {
    const auto count = static_cast<std::size_t>(m_Count);
    std::size_t slot = HashOf(values) & m_SlotMask;
    for (;;) {
        const std::uint32_t taken = m_Slots[slot];
        if (taken == 0) {
            break;
        }
        const std::uint64_t* kept = m_Values.data() + (taken - 1) * count;
        if (std::equal(values, values + count, kept)) {
            return taken - 1;
        }
        slot = (slot + 1) & m_SlotMask;
    }
    const auto id = static_cast<std::uint32_t>(m_Status.size());
    m_Values.insert(m_Values.end(), values, values + count);
    m_Status.push_back(kUnknown);
    m_Index.push_back(kNoIndex);
    m_LowLink.push_back(0);
    m_Slots[slot] = id + 1;
    if (m_Status.size() * 2 > m_Slots.size()) {
        Grow();
    }
    return id;
}

template <typename Visit>
void DeadEnds::ForEachPour(const std::uint64_t* values, Visit&& visit) const {
    // The depth-first search's pours (SolveSearch): the sources and targets it tries, each
    // pouring as much of the visible top run as fits.
    const int n = m_Count;
    std::array<int, SolveBoard::kMaxTubes> counts{};
    for (int i = 0; i < n; ++i) {
        counts[static_cast<std::size_t>(i)] = Count(values[i]);
    }
    for (int from = 0; from < n; ++from) {
        const std::uint64_t source = values[from];
        const int sourceCount = counts[static_cast<std::size_t>(from)];
        if (sourceCount == 0) {
            continue;
        }
        const bool sourceOneColour = IsOneColour(source, sourceCount);
        if (sourceOneColour && sourceCount > m_Size[static_cast<std::size_t>(from)] / 2) {
            continue;
        }
        const std::uint64_t top = (source >> ((sourceCount - 1) * m_PlaceBits)) & m_PlaceMask;
        const int run = TopRun(source, sourceCount);
        bool stacked = false;
        for (int target = 0; target < n; ++target) {
            const int targetCount = counts[static_cast<std::size_t>(target)];
            const int room = m_Size[static_cast<std::size_t>(target)] - targetCount;
            if (target == from || targetCount == 0 || room <= 0) {
                continue;
            }
            const std::uint64_t colours = values[target] & ~m_HiddenMarks;
            if (colours == (top * m_Repeat & m_Low[static_cast<std::size_t>(targetCount)])) {
                visit(from, target, std::min(room, run));
                stacked = true;
            }
        }
        if (stacked || (sourceCount >= m_Settings.smartLevel && sourceOneColour)) {
            continue;
        }
        bool emptyUsed = false;
        for (int target = 0; target < n; ++target) {
            const int targetCount = counts[static_cast<std::size_t>(target)];
            const int room = m_Size[static_cast<std::size_t>(target)] - targetCount;
            if (target == from) {
                continue;
            }
            // An empty tube's top reads as colour 0 (place value 1).
            const std::uint64_t targetTop =
                targetCount == 0 ? 1 : (values[target] >> ((targetCount - 1) * m_PlaceBits)) & m_PlaceMask;
            const bool firstEmpty = !emptyUsed && targetCount == 0 && !sourceOneColour;
            if (firstEmpty || (room > 0 && targetTop == top)) {
                visit(from, target, std::min(room, run));
                emptyUsed = emptyUsed || targetCount == 0;
            }
        }
    }
}

bool DeadEnds::ListSuccessors(std::uint32_t id) {
    const auto count = static_cast<std::size_t>(m_Count);
    std::array<std::uint64_t, SolveBoard::kMaxTubes> board{};
    std::copy_n(m_Values.begin() + static_cast<std::ptrdiff_t>(id * count), count, board.begin());
    bool solves = false;
    ForEachPour(board.data(), [&](int from, int target, int poured) {
        if (solves) {
            return;
        }
        std::array<std::uint64_t, SolveBoard::kMaxTubes> next = board;
        std::uint64_t& source = next[static_cast<std::size_t>(from)];
        std::uint64_t& dest = next[static_cast<std::size_t>(target)];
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
        if (m_Settings.reveal.isAllOnComplete && (dest & m_HiddenMarks) != 0 && IsComplete(dest, target)) {
            dest &= ~m_HiddenMarks;
        }
        if (IsSolved(next.data())) {
            solves = true;
            return;
        }
        Canonical(next.data());
        const std::uint32_t reached = FindOrAdd(next.data());
        if (m_Status[reached] == kSolves) {
            solves = true;
            return;
        }
        if (m_Status[reached] != kDead) {
            m_Successors.push_back(reached);
        }
    });
    return solves;
}

bool DeadEnds::Classify(std::uint32_t root) {
    m_Frames.clear();
    m_Stack.clear();
    m_Successors.clear();
    bool solves = false;
    auto enter = [&](std::uint32_t id) {
        m_Index[id] = m_LowLink[id] = m_NextIndex++;
        m_Stack.push_back(id);
        const auto begin = static_cast<std::uint32_t>(m_Successors.size());
        solves = ListSuccessors(id);
        m_Frames.push_back(Frame{id, begin, static_cast<std::uint32_t>(m_Successors.size()), begin});
    };
    enter(root);
    while (!solves && !m_Frames.empty()) {
        if (m_MostClasses <= m_Status.size() || (--m_StopCountdown <= 0 && IsStopping())) {
            m_Stopped = true;
            return false;
        }
        Frame& frame = m_Frames.back();
        if (frame.next < frame.end) {
            const std::uint32_t next = m_Successors[frame.next++];
            if (m_Status[next] == kSolves) {
                solves = true;
            } else if (m_Status[next] == kDead) {
                continue;
            } else if (m_Index[next] == kNoIndex) {
                enter(next);
            } else {
                // Walked, not yet classified: on the component stack.
                m_LowLink[frame.id] = std::min(m_LowLink[frame.id], m_Index[next]);
            }
            continue;
        }
        const std::uint32_t id = frame.id;
        m_Successors.resize(frame.begin);
        m_Frames.pop_back();
        if (m_LowLink[id] == m_Index[id]) {
            // A whole component, finished without reaching a solved board: dead ends.
            std::uint32_t member = 0;
            do {
                member = m_Stack.back();
                m_Stack.pop_back();
                m_Status[member] = kDead;
            } while (member != id);
        }
        if (!m_Frames.empty()) {
            const std::uint32_t parent = m_Frames.back().id;
            m_LowLink[parent] = std::min(m_LowLink[parent], m_LowLink[id]);
        }
    }
    if (solves) {
        // Every class still on the component stack reaches the one that solves.
        for (const std::uint32_t id : m_Stack) {
            m_Status[id] = kSolves;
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
    const std::uint32_t id = FindOrAdd(board.data());
    if (m_Status[id] == kUnknown) {
        Classify(id);
    }
    return m_Status[id] == kDead;
}

}  // namespace Orlix::Solve
