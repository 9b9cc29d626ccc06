#include "levels/Solve/SolveSearch.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/core/Clock.h"
#include "platform/Log.h"

namespace Orlix::Solve {

SolveSearch::SolveSearch(std::span<const Tube> tubes, const SearchSettings& settings) : m_Settings(settings) {
    if (!SolveBoard::FitsLimits(tubes)) {
        platform::LogError("solver board breaks the solver's limits; nothing will be searched");
        tubes = {};
    }
    m_Count = static_cast<int>(tubes.size());
    int maxColor = 0;
    bool hasHidden = false;
    for (const Tube& tube : tubes) {
        for (int ball : tube.balls) {
            maxColor = std::max(maxColor, ball);
        }
        hasHidden = hasHidden || tube.hidden > 0;
    }
    // A place holds colour + 1, or 0 when empty: four bits do while colour ids stay below 15,
    // or below 7 when the place's top bit marks a hidden layer.
    m_NibbleSlots = maxColor + 1 < (hasHidden ? 8 : 16);
    const int placeBits = m_NibbleSlots ? 4 : 8;
    m_PlaceBits = placeBits;
    m_PlaceShift = m_NibbleSlots ? 2 : 3;
    m_PlaceRepeat = m_NibbleSlots ? 0x1111111111111111ull : 0x0101010101010101ull;
    m_HiddenMark = hasHidden ? (m_NibbleSlots ? 0x8u : 0x80u) : 0u;
    m_HiddenMarks = m_HiddenMark * m_PlaceRepeat;
    for (int n = 0; n <= SolveBoard::kMaxTubeSize; ++n) {
        const int bits = n * placeBits;
        m_LowPlaces[static_cast<std::size_t>(n)] =
            bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    }
    // Tubes follow each other in the key, but one that would cross a 64-bit word starts the
    // next word instead, so a pour rewrites at most two whole words.
    m_WordTubes = true;
    int bit = 0;
    for (int i = 0; i < m_Count; ++i) {
        const Tube& source = tubes[static_cast<std::size_t>(i)];
        PackedTube& tube = m_Tubes[static_cast<std::size_t>(i)];
        tube.size = source.size;
        tube.completionSize = source.completionSize;
        tube.count = source.Count();
        tube.hidden = source.hidden;
        std::copy(source.balls.begin(), source.balls.end(), tube.balls.begin());
        const int bits = tube.size * placeBits;
        if (bits > 64) {
            m_WordTubes = false;
        } else if (bit % 64 + bits > 64) {
            bit += 64 - bit % 64;
        }
        tube.firstSlot = bit / placeBits;
        tube.word = bit / 64;
        tube.shift = bit % 64;
        bit += bits;
    }
    m_Visited.Reset(static_cast<std::size_t>((bit + 7) / 8));
    m_Key.assign(m_Visited.Stride(), 0);
    m_Visited.Prepare(m_Key.data());

    m_IncompleteCount = 0;
    for (int i = 0; i < m_Count; ++i) {
        PackedTube& tube = m_Tubes[static_cast<std::size_t>(i)];
        for (int j = 0; j < tube.count; ++j) {
            SetSlot(tube.firstSlot + j, static_cast<unsigned>(tube.balls[static_cast<std::size_t>(j)] + 1) |
                                            (j < tube.hidden ? m_HiddenMark : 0u));
        }
        tube.run = TopRun(tube);
        tube.complete = IsComplete(tube);
        m_IncompleteCount += tube.complete ? 0 : 1;
        Mark(i);
    }
}

double SolveSearch::Now() const {
    if (m_Clock) {
        return m_Clock();
    }
    return engine::MonotonicSeconds();
}

SearchResult SolveSearch::Run() {
    m_Visited.SetMemoryBudget(m_Settings.maxVisitedBytes);
    if (m_Visited.Size() != 0 || m_Visited.IsFull()) {
        m_Visited.Reset(m_Visited.KeyBytes());  // a search run again starts from an empty set
    }
    // Every state entered costs one try per tube unless the search is stopping, which bounds
    // the states a try budget can reach; a full search is sized for that up front. A search
    // that stops at its first result (a hint) usually ends long before its budget, so its set
    // starts small and grows only if it has to: a large table is touched all over by even a
    // few keys, and its pages would be cleared for nothing.
    const std::size_t reachable = static_cast<std::size_t>(std::max(m_Settings.solveMaxTryCount, 0)) /
                                      static_cast<std::size_t>(std::max(m_Count, 1)) +
                                  2;
    m_Visited.Reserve(
        std::min(reachable, m_Settings.isStopOnFirstResult ? kFirstResultStates : kReservedStates));
    m_Sum = PackedStateSet::Sum(m_Key.data(), m_Key.size());
    m_Visited.InsertPrepared(m_Key.data(), PackedStateSet::Finish(m_Sum));
    m_Pours.assign(static_cast<std::size_t>(m_Count) * static_cast<std::size_t>(m_Count) * 16 + 1, Pour{});
    // Deeper paths grow both as they are reached.
    const auto deepest = static_cast<std::size_t>(std::clamp(m_Settings.limitSolveSteps, 0, 4096)) + 1;
    m_Frames.assign(deepest, Frame{});
    m_CurSolve.assign(deepest, Move{});
    m_BestSolve.clear();
    m_BestSolveSteps = std::numeric_limits<std::size_t>::max();
    m_ResultCount = 0;
    m_ResultStop = false;
    m_TryCount = 0;
    m_TimedOut = false;
    m_ClockCountdown = kClockStride;
    m_TimeStart = Now();

    // The dead ends' tables are made when first asked for: most searches end before.
    m_DeadEnds.reset();
    m_AsksDeadEnds = m_SkipDeadEnds && m_WordTubes && m_Count > 0;
    if (m_OnMove) {
        Search<true>();
    } else {
        Search<false>();
    }
    m_DeadEnds.reset();

    SearchResult result;
    result.bestSolve = m_BestSolve;
    result.resultCount = m_ResultCount;
    result.tryCount = m_TryCount;
    result.seconds = Now() - m_TimeStart;
    result.visitedStates = m_Visited.Size();
    result.memoryFull = m_Visited.IsFull();
    if (result.memoryFull) {
        platform::LogWarning("solver search reached its memory budget of " +
                             std::to_string(m_Settings.maxVisitedBytes >> 20) + " MiB and ended");
    }
    return result;
}

bool SolveSearch::IsOverTime() {
    m_ClockCountdown = kClockStride;
    if (!m_TimedOut && IsPastTimeBudget()) {
        m_TimedOut = true;
    }
    return m_TimedOut;
}

bool SolveSearch::Poll(int polls) {
    // The same answers, in the same order, as `polls` single polls each followed by a try.
    if (m_ResultStop || m_StopRequest->load(std::memory_order_relaxed)) {
        return false;
    }
    const long long limit = m_Settings.solveMaxTryCount;
    if (static_cast<long long>(m_TryCount) + polls - 1 > limit) {
        // The poll that sees the budget passed ends the search; the tries before it count.
        if (m_TryCount <= limit) {
            m_TryCount = static_cast<int>(limit + 1);
        }
        return false;
    }
    m_ClockCountdown -= polls;
    if (m_ClockCountdown <= 0 ? IsOverTime() : m_TimedOut) {
        return false;
    }
    m_TryCount += polls;
    return true;
}

void SolveSearch::Apply(const Pour& pour, Frame& frame) {
    const int from = pour.from;
    const int target = pour.target;
    PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
    PackedTube& dest = m_Tubes[static_cast<std::size_t>(target)];
    const int ballColor = source.balls[static_cast<std::size_t>(source.count - 1)];
    const int sourceLeft = source.count - pour.count;
    const int destAfter = dest.count + pour.count;

    frame.sum = m_Sum;
    frame.incomplete = m_IncompleteCount;
    frame.sourceMask = m_SourceMask;
    frame.emptyMask = m_EmptyMask;
    frame.sourceRun = static_cast<std::int8_t>(source.run);
    frame.destRun = static_cast<std::int8_t>(dest.run);
    frame.sourceComplete = source.complete;
    frame.destComplete = dest.complete;
    frame.sourceHidden = static_cast<std::int8_t>(source.hidden);
    frame.destHidden = static_cast<std::int8_t>(dest.hidden);

    // Only the two tubes' bits change in the masks. The source leaves its colour's masks and
    // joins those of the colour it uncovers (or the empty tubes); the target, whose top had
    // the poured colour or which was empty, stays in or joins that colour's masks while it
    // has room.
    const std::uint32_t fromBit = 1u << from;
    const std::uint32_t targetBit = 1u << target;
    const auto color = static_cast<std::size_t>(ballColor);
    const auto uncovered = static_cast<std::size_t>(
        sourceLeft > 0 ? source.balls[static_cast<std::size_t>(sourceLeft - 1)] : ballColor);
    const bool destRoom = destAfter < dest.size;
    const bool destUniform = pour.destRunAfter == destAfter;
    const bool sourceUniform = pour.sourceRunAfter == sourceLeft;
    frame.uncovered = static_cast<std::uint8_t>(uncovered);
    frame.topColor = m_TopMask[color];
    frame.uniformColor = m_UniformMask[color];
    frame.topUncovered = m_TopMask[uncovered];
    frame.uniformUncovered = m_UniformMask[uncovered];
    m_TopMask[color] = (m_TopMask[color] & ~(fromBit | targetBit)) | (destRoom ? targetBit : 0u);
    m_UniformMask[color] =
        (m_UniformMask[color] & ~(fromBit | targetBit)) | (destRoom && destUniform ? targetBit : 0u);
    m_TopMask[uncovered] |= sourceLeft > 0 ? fromBit : 0u;
    m_UniformMask[uncovered] |= sourceLeft > 0 && sourceUniform ? fromBit : 0u;
    m_EmptyMask = (m_EmptyMask & ~targetBit) | (sourceLeft == 0 ? fromBit : 0u);
    // A tube more than half full of one colour is never poured out.
    const bool sourcePours = sourceLeft > 0 && !(sourceLeft > source.size / 2 && sourceUniform);
    const bool destPours = !(destAfter > dest.size / 2 && destUniform);
    m_SourceMask =
        (m_SourceMask & ~(fromBit | targetBit)) | (sourcePours ? fromBit : 0u) | (destPours ? targetBit : 0u);

    FillBalls(dest, dest.count, pour.count, ballColor);
    dest.count = destAfter;
    source.count = sourceLeft;
    dest.run = pour.destRunAfter;
    source.run = pour.sourceRunAfter;
    source.complete = pour.sourceCompleteAfter;
    dest.complete = pour.destCompleteAfter;
    source.hidden = pour.sourceHiddenAfter;
    dest.hidden = pour.destHiddenAfter;
    m_IncompleteCount = pour.incompleteAfter;
    m_Sum = pour.sum;
}

void SolveSearch::Undo(const Pour& pour, const Frame& frame) {
    PackedTube& source = m_Tubes[static_cast<std::size_t>(pour.from)];
    PackedTube& dest = m_Tubes[static_cast<std::size_t>(pour.target)];
    const int ballColor = dest.balls[static_cast<std::size_t>(dest.count - 1)];
    // The mask words the pour changed, as they were (the uncovered colour's first, as it may
    // be the poured one).
    m_TopMask[frame.uncovered] = frame.topUncovered;
    m_UniformMask[frame.uncovered] = frame.uniformUncovered;
    m_TopMask[static_cast<std::size_t>(ballColor)] = frame.topColor;
    m_UniformMask[static_cast<std::size_t>(ballColor)] = frame.uniformColor;
    m_EmptyMask = frame.emptyMask;
    m_SourceMask = frame.sourceMask;

    // Deeper pours may have used the source's places above its count: the poured balls are
    // written back.
    FillBalls(source, source.count, pour.count, ballColor);
    source.count += pour.count;
    dest.count -= pour.count;
    source.run = frame.sourceRun;
    dest.run = frame.destRun;
    source.complete = frame.sourceComplete;
    dest.complete = frame.destComplete;
    source.hidden = frame.sourceHidden;
    dest.hidden = frame.destHidden;
    m_IncompleteCount = frame.incomplete;
    m_Sum = frame.sum;
}

void SolveSearch::ListState(Frame& frame, std::size_t firstPour) {
    const int count = m_Count;
    // The board is the same before every pour of this state (each pour is undone before the
    // next), so all its pours are listed first, with all they need: their lines of the
    // visited set are then requested together, and the probes that follow mostly find them
    // already in cache.
    // Room for every pour one state can have, so that the listing below never checks.
    const std::size_t most = static_cast<std::size_t>(count) * static_cast<std::size_t>(count);
    if (m_Pours.size() < firstPour + most) {
        m_Pours.resize(std::max(m_Pours.size() * 2, firstPour + most));
    }
    Pour* const pours = m_Pours.data();
    std::size_t endPour = firstPour;
    std::uint32_t pouring = 0;  // the sources with at least one pour
    for (std::uint32_t sources = m_SourceMask; sources != 0; sources &= sources - 1) {
        const int from = std::countr_zero(sources);
        const PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
        const int sourceCount = source.count;
        const bool sourceSameColor = source.run == sourceCount;
        const int ballColor = source.balls[static_cast<std::size_t>(sourceCount - 1)];
        const auto colorIndex = static_cast<std::size_t>(ballColor);
        const std::uint32_t others = ~(1u << from);

        // Phase 1: onto non-empty stacks of the source's top colour only, in ascending order.
        const std::uint32_t first = m_UniformMask[colorIndex] & others;
        std::uint32_t targets = first;
        // The gate: phase 2 is skipped when phase 1 pours, or when a source of at least
        // smartLevel balls is all one colour.
        if (first == 0 && !(sourceCount >= m_Settings.smartLevel && sourceSameColor)) {
            // Phase 2: any top of the same colour with room, and the first empty tube when the
            // source is mixed; an empty tube's top reads as colour 0, so colour 0 reaches every
            // empty tube.
            const std::uint32_t empties = m_EmptyMask & others;
            targets = m_TopMask[colorIndex] & others;
            if (ballColor == 0) {
                targets |= empties;
            } else if (!sourceSameColor) {
                targets |= empties & (~empties + 1);
            }
        }
        if (targets == 0) {
            continue;
        }
        pouring |= ~others;
        for (; targets != 0; targets &= targets - 1) {
            Pour& pour = pours[endPour++];
            ListPour(pour, from, std::countr_zero(targets));
            m_Visited.Prefetch(pour.hash);
        }
    }
    frame.firstPour = firstPour;
    frame.endPour = endPour;
    frame.next = firstPour;
    frame.pouring = pouring;
    frame.from = 0;
}

template <bool kObserve>
void SolveSearch::Search() {
    const int count = m_Count;
    const auto limit = static_cast<std::size_t>(std::max(m_Settings.limitSolveSteps, 0));
    std::size_t depth = 0;  // moves on the path, and the frame of the current state
    Frame* frame = m_Frames.data();
    ListState(*frame, 0);
    for (;;) {
        // Every source is polled and counted as one try, in ascending order; between two
        // sources that pour nothing can change what a poll answers, so the polls in between
        // are made in one step.
        const int source = frame->pouring != 0 ? std::countr_zero(frame->pouring) : count;
        if (Poll(source - frame->from + (source < count ? 1 : 0)) && source < count) {
            frame->source = source;
            frame->pouring &= frame->pouring - 1;
            frame->from = source + 1;
        } else {
            // This state is done: back to the pour that entered it, undone, and on with the
            // pours after it.
            if (depth == 0) {
                return;
            }
            --depth;
            frame = m_Frames.data() + depth;
            const Pour& pour = m_Pours[frame->next - 1];
            Undo(pour, *frame);
            EditKey(pour, false);
        }
        // The pours of the frame's source from its next one on; deeper states list their
        // pours after this state's, which stay where they are (the buffer only grows between
        // listings, so indices, not pointers, are kept).
        for (;;) {
            if (frame->next == frame->endPour || m_Pours[frame->next].from != frame->source) {
                break;
            }
            const Pour& pour = m_Pours[frame->next++];
            Move& move = m_CurSolve[depth];
            move = Move{pour.from, pour.target, pour.count, false};
            const std::size_t length = depth + 1;
            if constexpr (kObserve) {
                m_OnMove(move, static_cast<int>(length));
            }
            if (pour.incompleteAfter == 0) {
                // No deeper search from a solved state.
                if (length < m_BestSolveSteps) {
                    RecordBest(length);
                }
            } else if (length < limit) {
                // The key first: it decides whether the state is new; only a new state is
                // entered.
                EditKey(pour, true);
                if (m_Visited.InsertPrepared(m_Key.data(), pour.hash) &&
                    !(m_AsksDeadEnds && m_Visited.Size() > m_FreeStates && IsDeadEnd())) {
                    Apply(pour, *frame);
                    const std::size_t endPour = frame->endPour;
                    depth = length;
                    if (depth + 1 >= m_Frames.size()) {
                        m_Frames.resize(m_Frames.size() * 2);
                        m_CurSolve.resize(m_Frames.size());
                    }
                    frame = m_Frames.data() + depth;
                    ListState(*frame, endPour);
                    break;
                }
                EditKey(pour, false);
                if (m_Visited.IsFull()) {
                    // Out of memory for new states: the search ends as a stopped one does.
                    m_ResultStop = true;
                }
            }
        }
    }
}

void SolveSearch::ListPour(Pour& pour, int from, int target) const {
    const PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
    const PackedTube& dest = m_Tubes[static_cast<std::size_t>(target)];
    // Hidden layers never pour.
    const int count = std::min({dest.size - dest.count, source.run, source.count - source.hidden});
    const int sourceLeft = source.count - count;
    pour.from = static_cast<std::int8_t>(from);
    pour.target = static_cast<std::int8_t>(target);
    pour.count = static_cast<std::int8_t>(count);

    // What the pour does to the two tubes' runs and completion follows from the counts, so a
    // pour that solves the board is known without making it. The target's top, if any, has
    // the poured colour.
    const int sourceRunAfter = count < source.run ? source.run - count : RunBelowTop(source, sourceLeft);
    const int destRunAfter = dest.count > 0 ? dest.run + count : count;
    pour.sourceRunAfter = static_cast<std::int8_t>(sourceRunAfter);
    pour.destRunAfter = static_cast<std::int8_t>(destRunAfter);
    pour.sourceCompleteAfter = IsComplete(sourceLeft, sourceRunAfter, source.completionSize);
    pour.destCompleteAfter = IsComplete(dest.count + count, destRunAfter, dest.completionSize);
    pour.incompleteAfter = m_IncompleteCount + (source.complete ? 1 : 0) -
                           (pour.sourceCompleteAfter ? 1 : 0) + (dest.complete ? 1 : 0) -
                           (pour.destCompleteAfter ? 1 : 0);
    // The reveals that end the pour: a source left with hidden layers only uncovers one or their
    // top run (a pour never takes a hidden layer, so it leaves at least as many layers as are
    // hidden); a target the pour completes may show all of its layers.
    int sourceHiddenAfter = source.hidden;
    if (source.hidden > 0 && sourceLeft == source.hidden) {
        sourceHiddenAfter -= std::min(source.hidden, m_Settings.reveal.isOneAtATime ? 1 : sourceRunAfter);
    }
    const int destHiddenAfter = m_Settings.reveal.isAllOnComplete && pour.destCompleteAfter ? 0 : dest.hidden;
    pour.sourceHiddenAfter = static_cast<std::int8_t>(sourceHiddenAfter);
    pour.destHiddenAfter = static_cast<std::int8_t>(destHiddenAfter);

    const auto value =
        static_cast<std::uint64_t>(source.balls[static_cast<std::size_t>(source.count - 1)] + 1);
    if (m_WordTubes) {
        const int placeBits = m_PlaceBits;
        const std::uint64_t low = m_LowPlaces[static_cast<std::size_t>(count)];
        const std::uint64_t run = (value * m_PlaceRepeat) & low;  // the poured places' bits
        // The hidden marks of the places the reveals uncover.
        const std::uint64_t revealed =
            m_HiddenMarks & m_LowPlaces[static_cast<std::size_t>(source.hidden)] &
            ~m_LowPlaces[static_cast<std::size_t>(sourceHiddenAfter)];
        pour.taken = (run << (source.shift + sourceLeft * placeBits)) | (revealed << source.shift);
        pour.given = run << (dest.shift + dest.count * placeBits);
        pour.cleared = (m_HiddenMarks & m_LowPlaces[static_cast<std::size_t>(dest.hidden)] &
                        ~m_LowPlaces[static_cast<std::size_t>(destHiddenAfter)])
                       << dest.shift;
        // Taking subtracts those bits from the source's word, giving adds them to the
        // target's (whose places there are empty), and clearing subtracts set bits again.
        const std::uint64_t destWeight = PackedStateSet::Weight(static_cast<std::size_t>(dest.word));
        pour.sum = m_Sum + pour.given * destWeight - pour.cleared * destWeight -
                   pour.taken * PackedStateSet::Weight(static_cast<std::size_t>(source.word));
    } else {
        pour.sum = m_Sum + PlaceSumChange(pour);
    }
    pour.hash = PackedStateSet::Finish(pour.sum);
}

int SolveSearch::PlaceEdits(const Pour& pour, bool make, PlaceEdit* edits) const {
    const PackedTube& source = m_Tubes[static_cast<std::size_t>(pour.from)];
    const PackedTube& dest = m_Tubes[static_cast<std::size_t>(pour.target)];
    const auto value = static_cast<unsigned>(source.balls[static_cast<std::size_t>(source.count - 1)] + 1);
    const int sourceLeft = source.count - pour.count;
    int n = 0;
    for (int i = 0; i < pour.count; ++i) {
        edits[n++] = PlaceEdit{source.firstSlot + sourceLeft + i, make ? 0 : value};
        edits[n++] = PlaceEdit{dest.firstSlot + dest.count + i, make ? value : 0};
    }
    auto unmark = [&](const PackedTube& tube, int from, int to) {
        for (int j = from; j < to; ++j) {
            const auto colour = static_cast<unsigned>(tube.balls[static_cast<std::size_t>(j)] + 1);
            edits[n++] = PlaceEdit{tube.firstSlot + j, make ? colour : colour | m_HiddenMark};
        }
    };
    unmark(source, pour.sourceHiddenAfter, source.hidden);
    unmark(dest, pour.destHiddenAfter, dest.hidden);
    return n;
}

void SolveSearch::EditPlaces(const Pour& pour, bool make) {
    std::array<PlaceEdit, kMostPlaceEdits> edits;
    const int n = PlaceEdits(pour, make, edits.data());
    for (int i = 0; i < n; ++i) {
        SetSlot(edits[static_cast<std::size_t>(i)].slot, edits[static_cast<std::size_t>(i)].value);
    }
}

std::uint64_t SolveSearch::PlaceSumChange(const Pour& pour) const {
    std::array<PlaceEdit, kMostPlaceEdits> edits;
    const int count = PlaceEdits(pour, true, edits.data());
    // The key words the edits touch, as they are and as they become.
    const int shift = m_NibbleSlots ? 4 : 3;  // places per word: 16 or 8
    constexpr std::size_t kMostWords = 8;
    std::array<std::uint64_t, kMostWords> words;
    std::array<int, kMostWords> index;
    std::size_t n = 0;
    std::uint64_t change = 0;
    auto* base = reinterpret_cast<std::uint8_t*>(words.data());
    const int wordSlots = 1 << shift;
    for (int e = 0; e < count; ++e) {
        const PlaceEdit& edit = edits[static_cast<std::size_t>(e)];
        const int w = edit.slot >> shift;
        std::size_t k = 0;
        while (k < n && index[k] != w) {
            ++k;
        }
        if (k == n) {
            // Two tubes of at most 16 places span at most six words.
            index[n] = w;
            words[n] = m_Key[static_cast<std::size_t>(w)];
            change -= words[n] * PackedStateSet::Weight(static_cast<std::size_t>(w));
            ++n;
        }
        SetSlotIn(base + k * 8, (edit.slot & (wordSlots - 1)), edit.value);
    }
    for (std::size_t k = 0; k < n; ++k) {
        change += words[k] * PackedStateSet::Weight(static_cast<std::size_t>(index[k]));
    }
    return change;
}

bool SolveSearch::IsDeadEnd() {
    if (!m_DeadEnds) {
        std::vector<Tube> board(static_cast<std::size_t>(m_Count));
        for (int i = 0; i < m_Count; ++i) {
            board[static_cast<std::size_t>(i)] =
                Tube(i, m_Tubes[static_cast<std::size_t>(i)].size, m_Tubes[static_cast<std::size_t>(i)].completionSize);
        }
        m_DeadEnds = std::make_unique<DeadEnds>(board, m_Settings, m_PlaceBits, m_HiddenMark);
        // Its classes take a quarter of the memory budget beside the visited set's.
        m_DeadEnds->SetMemoryBudget(m_Settings.maxVisitedBytes / 4);
        m_DeadEnds->SetStopCheck([this] {
            return m_StopRequest->load(std::memory_order_relaxed) || IsPastTimeBudget();
        });
    }
    std::array<std::uint64_t, SolveBoard::kMaxTubes> values{};
    for (int i = 0; i < m_Count; ++i) {
        const PackedTube& tube = m_Tubes[static_cast<std::size_t>(i)];
        values[static_cast<std::size_t>(i)] = (m_Key[static_cast<std::size_t>(tube.word)] >> tube.shift) &
                                              m_LowPlaces[static_cast<std::size_t>(tube.size)];
    }
    return m_DeadEnds->IsDeadEnd(values.data());
}

void SolveSearch::RecordBest(std::size_t length) {
    m_BestSolve.assign(m_CurSolve.begin(), m_CurSolve.begin() + static_cast<std::ptrdiff_t>(length));
    m_BestSolveSteps = m_BestSolve.size();
    ++m_ResultCount;
    m_ResultStop = m_Settings.isStopOnFirstResult;
    if (m_OnBest) {
        m_OnBest(m_BestSolve, m_ResultCount);
    }
}

void SolveSearch::SetSlotIn(std::uint8_t* key, int slot, unsigned value) const {
    const std::size_t s = static_cast<std::size_t>(slot);
    if (m_NibbleSlots) {
        std::uint8_t& byte = key[s >> 1];
        const unsigned shift = (s & 1u) * 4u;
        byte = static_cast<std::uint8_t>((byte & ~(0xFu << shift)) | (value << shift));
    } else {
        key[s] = static_cast<std::uint8_t>(value);
    }
}

}  // namespace Orlix::Solve
