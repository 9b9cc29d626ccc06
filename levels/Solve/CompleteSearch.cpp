#include "levels/Solve/CompleteSearch.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>

#include "platform/Log.h"

namespace Orlix::Solve {

CompleteSearch::CompleteSearch(std::span<const Tube> tubes, const RevealRule& reveal) : m_Reveal(reveal) {
    m_Valid = SolveBoard::FitsLimits(tubes);
    if (!m_Valid) {
        platform::LogError("solver board breaks the solver's limits; nothing will be searched");
        return;
    }
    m_Count = static_cast<int>(tubes.size());
    // Groups are numbered in the order of their (capacity, completion size), so that the key
    // lays out the same capacities in the same places whatever the tubes hold.
    std::vector<std::pair<int, int>> shapes;
    for (const Tube& tube : tubes) {
        shapes.emplace_back(tube.size, tube.completionSize);
    }
    std::sort(shapes.begin(), shapes.end());
    shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
    std::size_t keyBytes = 0;
    for (int i = 0; i < m_Count; ++i) {
        const Tube& source = tubes[static_cast<std::size_t>(i)];
        BoardTube& tube = m_Tubes[static_cast<std::size_t>(i)];
        tube.size = source.size;
        tube.completionSize = source.completionSize;
        tube.count = source.Count();
        for (int j = 0; j < tube.count; ++j) {
            tube.balls[static_cast<std::size_t>(j)] =
                static_cast<std::uint8_t>(source.balls[static_cast<std::size_t>(j)] + 1);
        }
        // FitsLimits keeps colour + 1 below the mark on a board with hidden layers.
        SetHidden(tube, source.hidden);
        tube.group = static_cast<int>(std::lower_bound(shapes.begin(), shapes.end(),
                                                       std::make_pair(source.size, source.completionSize)) -
                                      shapes.begin());
        keyBytes += static_cast<std::size_t>(tube.size);
    }
    m_Key.assign(keyBytes, 0);
}

// Only differences between two readings are used, so the clock's starting point does not matter.
double CompleteSearch::Now() const {
    if (m_Clock) {
        return m_Clock();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Counts the equal layers from the top down. An empty tube gives 0, and the count test comes first
// so that no index below zero is read.
int CompleteSearch::TopRun(const BoardTube& tube) const {
    int run = 0;
    while (run < tube.count && tube.balls[static_cast<std::size_t>(tube.count - 1 - run)] ==
                                   tube.balls[static_cast<std::size_t>(tube.count - 1)]) {
        ++run;
    }
    return run;
}

int CompleteSearch::ColourRun(const BoardTube& tube) {
    int run = 0;
    const int top = tube.count > 0 ? tube.balls[static_cast<std::size_t>(tube.count - 1)] & ~kHiddenMark : 0;
    while (run < tube.count &&
           (tube.balls[static_cast<std::size_t>(tube.count - 1 - run)] & ~kHiddenMark) == top) {
        ++run;
    }
    return run;
}

void CompleteSearch::SetHidden(BoardTube& tube, int hidden) {
    tube.hidden = hidden;
    for (int j = 0; j < tube.count; ++j) {
        auto& ball = tube.balls[static_cast<std::size_t>(j)];
        ball = static_cast<std::uint8_t>(j < hidden ? ball | kHiddenMark : ball & ~kHiddenMark);
    }
}

bool CompleteSearch::IsComplete(const BoardTube& tube) const {
    // The game's completion test (TubeRules::IsComplete), which reads colours whether hidden or not.
    if (tube.count == 0 || tube.count > tube.completionSize) {
        return true;
    }
    return tube.count == tube.completionSize && ColourRun(tube) == tube.count;
}

bool CompleteSearch::IsSolved() const {
    for (int i = 0; i < m_Count; ++i) {
        if (!IsComplete(m_Tubes[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    return true;
}

// The caller ensures that the count fits and is one colour. Under that rule the same call with the
// tubes swapped undoes a pour exactly, which Run relies on to step back.
void CompleteSearch::MakePour(int from, int target, int count) {
    BoardTube& source = m_Tubes[static_cast<std::size_t>(from)];
    BoardTube& dest = m_Tubes[static_cast<std::size_t>(target)];
    for (int k = 0; k < count; ++k) {
        dest.balls[static_cast<std::size_t>(dest.count++)] =
            source.balls[static_cast<std::size_t>(source.count - 1)];
        // Places above the count stay zero: the key reads whole capacities.
        source.balls[static_cast<std::size_t>(--source.count)] = 0;
    }
}

void CompleteSearch::PourAndReveal(int from, int target, int count) {
    BoardTube& source = m_Tubes[static_cast<std::size_t>(from)];
    BoardTube& dest = m_Tubes[static_cast<std::size_t>(target)];
    m_PathHidden.push_back(
        HiddenBefore{static_cast<std::int8_t>(source.hidden), static_cast<std::int8_t>(dest.hidden)});
    MakePour(from, target, count);
    // As the game ends a pour: a source left with hidden layers only uncovers one or their top run,
    // and a target the pour completes may show all of its layers.
    if (source.hidden > 0 && source.count <= source.hidden) {
        SetHidden(source,
                  source.count - std::min(source.count, m_Reveal.isOneAtATime ? 1 : ColourRun(source)));
    }
    if (m_Reveal.isAllOnComplete && dest.hidden > 0 && IsComplete(dest)) {
        SetHidden(dest, 0);
    }
}

void CompleteSearch::Unpour(const Move& move, HiddenBefore before) {
    MakePour(move.y, move.x, move.countBallMove);
    SetHidden(m_Tubes[static_cast<std::size_t>(move.x)], before.source);
    SetHidden(m_Tubes[static_cast<std::size_t>(move.y)], before.target);
}

void CompleteSearch::MakeKey() {
    // Any total order of the contents makes the key canonical: tubes compare as their group, then
    // their places read as two words (the places above the count are zero).
    std::array<std::array<std::uint64_t, 2>, SolveBoard::kMaxTubes> words;
    for (int i = 0; i < m_Count; ++i) {
        const BoardTube& tube = m_Tubes[static_cast<std::size_t>(i)];
        static_assert(sizeof(tube.balls) == 2 * sizeof(std::uint64_t));
        std::memcpy(words[static_cast<std::size_t>(i)].data(), tube.balls.data(), sizeof(tube.balls));
    }
    auto before = [this, &words](int a, int b) {
        const int x = m_Tubes[static_cast<std::size_t>(a)].group;
        const int y = m_Tubes[static_cast<std::size_t>(b)].group;
        if (x != y) {
            return x < y;
        }
        return words[static_cast<std::size_t>(a)] < words[static_cast<std::size_t>(b)];
    };
    // The order is kept from the state before, and at most two tubes change between two states: an
    // insertion sort puts the nearly sorted list right in a few steps.
    for (int i = 1; i < m_Count; ++i) {
        const int tube = m_Order[static_cast<std::size_t>(i)];
        int j = i;
        while (j > 0 && before(tube, m_Order[static_cast<std::size_t>(j - 1)])) {
            m_Order[static_cast<std::size_t>(j)] = m_Order[static_cast<std::size_t>(j - 1)];
            --j;
        }
        m_Order[static_cast<std::size_t>(j)] = tube;
    }
    std::size_t at = 0;
    for (int i = 0; i < m_Count; ++i) {
        const BoardTube& tube = m_Tubes[static_cast<std::size_t>(m_Order[static_cast<std::size_t>(i)])];
        std::memcpy(m_Key.data() + at, tube.balls.data(), static_cast<std::size_t>(tube.size));
        at += static_cast<std::size_t>(tube.size);
    }
}

std::size_t CompleteSearch::ListPours() {
    const std::size_t first = m_Pours.size();
    // The targets by top: empty tubes, and tubes with room by their top place's byte (the entry of
    // every top is cleared first, so that a full source finds its colour's entry current).
    std::uint32_t empty = 0;
    for (int i = 0; i < m_Count; ++i) {
        const BoardTube& tube = m_Tubes[static_cast<std::size_t>(i)];
        if (tube.count == 0) {
            empty |= tube.size > 0 ? 1u << i : 0u;
        } else {
            m_TopTargets[tube.balls[static_cast<std::size_t>(tube.count - 1)]] = 0;
        }
    }
    for (int i = 0; i < m_Count; ++i) {
        const BoardTube& tube = m_Tubes[static_cast<std::size_t>(i)];
        if (tube.count > 0 && tube.count < tube.size) {
            m_TopTargets[tube.balls[static_cast<std::size_t>(tube.count - 1)]] |= 1u << i;
        }
    }
    for (int from = 0; from < m_Count; ++from) {
        const BoardTube& source = m_Tubes[static_cast<std::size_t>(from)];
        if (source.count == 0) {
            continue;
        }
        const int run = TopRun(source);
        const std::uint8_t color = source.balls[static_cast<std::size_t>(source.count - 1)];
        std::uint32_t emptyGroups = 0;  // groups whose first empty tube is already listed
        // In ascending order, as the tubes are listed.
        for (std::uint32_t targets = (empty | m_TopTargets[color]) & ~(1u << from); targets != 0;
             targets &= targets - 1) {
            const int target = std::countr_zero(targets);
            const BoardTube& dest = m_Tubes[static_cast<std::size_t>(target)];
            const int count = std::min(run, dest.size - dest.count);
            if (dest.count == 0) {
                // Every empty tube of one group leads to the same state; a whole one-colour tube
                // moved into an empty tube like it changes nothing.
                const std::uint32_t bit = 1u << dest.group;
                if ((emptyGroups & bit) != 0 || (count == source.count && dest.group == source.group)) {
                    continue;
                }
                emptyGroups |= bit;
            }
            const bool completes = dest.count + count == dest.completionSize &&
                                   (dest.count == 0 || ColourRun(dest) == dest.count) && count == run;
            const int score = (completes ? 8 : 0) + (dest.count > 0 ? 4 : 0) + (count == run ? 2 : 0) +
                              (count == source.count || run == source.count ? 0 : 1);
            m_Pours.push_back(Pour{static_cast<std::int8_t>(from), static_cast<std::int8_t>(target),
                                   static_cast<std::int8_t>(count), static_cast<std::int8_t>(score)});
        }
    }
    // Best score first, listing order kept among equals: an insertion sort, as the lists are short
    // (a stable sort would allocate its buffer at every state).
    for (std::size_t i = first + 1; i < m_Pours.size(); ++i) {
        const Pour pour = m_Pours[i];
        std::size_t j = i;
        while (j > first && m_Pours[j - 1].score < pour.score) {
            m_Pours[j] = m_Pours[j - 1];
            --j;
        }
        m_Pours[j] = pour;
    }
    return m_Pours.size() - first;
}

CompleteSearchResult CompleteSearch::Run(double seconds, std::size_t maxBytes) {
    CompleteSearchResult result;
    const double start = Now();
    if (!m_Valid) {
        return result;
    }
    if (IsSolved()) {
        result.verdict = SolveVerdict::Solved;
        result.states = 1;
        result.seconds = Now() - start;
        return result;
    }
    m_Visited.SetMemoryBudget(maxBytes);
    m_Visited.Reset(m_Key.size());
    for (int i = 0; i < m_Count; ++i) {
        m_Order[static_cast<std::size_t>(i)] = i;
    }
    MakeKey();
    m_Visited.Insert(m_Key.data());
    m_Pours.clear();
    m_Frames.clear();
    m_Path.clear();
    m_PathHidden.clear();
    const std::size_t firstListed = ListPours();
    m_Frames.push_back(Frame{0, 0, firstListed});

    bool ended = false;  // a budget or a stop request ended the search
    int countdown = kClockStride;
    while (!m_Frames.empty() && !ended) {
        Frame& frame = m_Frames.back();
        if (frame.next == frame.end) {
            // Every pour from this state is searched: back to the state before it.
            m_Pours.resize(frame.begin);
            m_Frames.pop_back();
            if (!m_Path.empty()) {
                const Move move = m_Path.back();
                m_Path.pop_back();
                Unpour(move, m_PathHidden.back());
                m_PathHidden.pop_back();
            }
            continue;
        }
        const Pour pour = m_Pours[frame.next++];
        PourAndReveal(pour.from, pour.target, pour.count);
        m_Path.push_back(Move{pour.from, pour.target, pour.count, false});
        if (IsSolved()) {
            result.verdict = SolveVerdict::Solved;
            result.moves = m_Path;
            break;
        }
        MakeKey();
        if (m_Visited.Insert(m_Key.data())) {
            if (--countdown <= 0) {
                countdown = kClockStride;
                const std::size_t bytes = m_Visited.MemoryBytes() + m_Pours.capacity() * sizeof(Pour) +
                                          m_Frames.capacity() * sizeof(Frame) +
                                          m_Path.capacity() * sizeof(Move) +
                                          m_PathHidden.capacity() * sizeof(HiddenBefore);
                result.memoryFull = maxBytes != 0 && bytes > maxBytes;
                ended = result.memoryFull || m_StopRequest->load(std::memory_order_relaxed) ||
                        Now() - start > seconds;
            }
            const std::size_t begin = m_Pours.size();
            const std::size_t listed = ListPours();
            m_Frames.push_back(Frame{begin, begin, begin + listed});
            continue;
        }
        if (m_Visited.IsFull()) {
            result.memoryFull = true;
            ended = true;
        }
        Unpour(m_Path.back(), m_PathHidden.back());
        m_Path.pop_back();
        m_PathHidden.pop_back();
    }
    if (result.verdict != SolveVerdict::Solved && !ended && m_Frames.empty()) {
        result.verdict = SolveVerdict::Unsolvable;
    }
    if (result.memoryFull) {
        platform::LogWarning("complete solver search reached its memory budget of " +
                             std::to_string(maxBytes >> 20) + " MiB and ended");
    }
    // The board is put back as it was given.
    while (!m_Path.empty()) {
        Unpour(m_Path.back(), m_PathHidden.back());
        m_Path.pop_back();
        m_PathHidden.pop_back();
    }
    result.states = m_Visited.Size();
    result.seconds = Now() - start;
    return result;
}

}  // namespace Orlix::Solve
