#include "levels/Solve/SolveSearch.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>

#include "gameplay/TubeRules.h"
#include "platform/Log.h"

namespace Orlix::Solve {

namespace {

bool FitsLimits(std::span<const Tube> tubes) {
    if (static_cast<int>(tubes.size()) > SolveBoard::kMaxTubes) {
        return false;
    }
    for (const Tube& tube : tubes) {
        if (tube.size < 1 || tube.size > SolveBoard::kMaxTubeSize || tube.Count() > tube.size) {
            return false;
        }
        for (int ball : tube.balls) {
            if (ball < 0 || ball > SolveBoard::kMaxColorId) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

SolveSearch::SolveSearch(std::span<const Tube> tubes, const SearchSettings& settings) : m_Settings(settings) {
    if (!FitsLimits(tubes)) {
        platform::LogError("solver board breaks the solver's limits; nothing will be searched");
        tubes = {};
    }
    m_Count = static_cast<int>(tubes.size());
    int maxColor = 0;
    int slots = 0;
    for (int i = 0; i < m_Count; ++i) {
        const Tube& source = tubes[static_cast<std::size_t>(i)];
        PackedTube& tube = m_Tubes[static_cast<std::size_t>(i)];
        tube.size = source.size;
        tube.completionSize = source.completionSize;
        tube.count = source.Count();
        std::copy(source.balls.begin(), source.balls.end(), tube.balls.begin());
        tube.firstSlot = slots;
        slots += tube.size;
        for (int ball : source.balls) {
            maxColor = std::max(maxColor, ball);
        }
    }
    // A place holds colour + 1, or 0 when empty: four bits do while colour ids stay below 15.
    m_NibbleSlots = maxColor + 1 < 16;
    m_Visited.Reset(m_NibbleSlots ? static_cast<std::size_t>((slots + 1) / 2)
                                  : static_cast<std::size_t>(slots));
    m_Key.assign(m_Visited.Stride(), 0);
    m_Visited.Prepare(m_Key.data());

    m_IncompleteCount = 0;
    for (int i = 0; i < m_Count; ++i) {
        PackedTube& tube = m_Tubes[static_cast<std::size_t>(i)];
        for (int j = 0; j < tube.count; ++j) {
            SetSlot(tube.firstSlot + j, static_cast<unsigned>(tube.balls[static_cast<std::size_t>(j)] + 1));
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
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

SearchResult SolveSearch::Run() {
    m_Visited.Reset(m_Visited.KeyBytes());
    // Every state entered costs one try per tube unless the search is stopping, which bounds
    // the states a try budget can reach.
    const std::size_t reachable = static_cast<std::size_t>(std::max(m_Settings.solveMaxTryCount, 0)) /
                                      static_cast<std::size_t>(std::max(m_Count, 1)) +
                                  2;
    m_Visited.Reserve(std::min(reachable, kReservedStates));
    m_Visited.InsertPrepared(m_Key.data());
    m_CurSolve.clear();
    m_CurSolve.reserve(static_cast<std::size_t>(std::clamp(m_Settings.limitSolveSteps, 0, 4096)) + 1);
    m_BestSolve.clear();
    m_BestSolveSteps = std::numeric_limits<std::size_t>::max();
    m_ResultCount = 0;
    m_TryCount = 0;
    m_TimedOut = false;
    m_ClockCountdown = kClockStride;
    m_TimeStart = Now();

    TrySolve();

    SearchResult result;
    result.bestSolve = m_BestSolve;
    result.resultCount = m_ResultCount;
    result.tryCount = m_TryCount;
    result.seconds = Now() - m_TimeStart;
    result.visitedStates = m_Visited.Size();
    return result;
}

bool SolveSearch::IsOverTime() {
    m_ClockCountdown = kClockStride;
    if (!m_TimedOut && Now() - m_TimeStart > static_cast<double>(m_Settings.solveMaxTimeSeconds)) {
        m_TimedOut = true;
    }
    return m_TimedOut;
}

void SolveSearch::TrySolve() {
    const int count = m_Count;
    for (int from = 0; from < count; ++from) {
        if (IsNeedStop()) {
            return;
        }
        ++m_TryCount;
        const PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
        const int sourceCount = source.count;
        if (sourceCount == 0) {
            continue;
        }
        const bool sourceSameColor = source.run == sourceCount;
        // A tube more than half full of one colour is never poured out.
        if (sourceCount > source.size / 2 && sourceSameColor) {
            continue;
        }
        const int ballColor = source.balls[static_cast<std::size_t>(sourceCount - 1)];
        const auto colorIndex = static_cast<std::size_t>(ballColor);
        const int a = source.run;
        const std::uint32_t others = ~(1u << from);

        // Phase 1: onto non-empty stacks of the source's top colour only, in ascending order.
        // Every pour is undone before the next, so the masks read here stay valid throughout.
        const std::uint32_t first = m_UniformMask[colorIndex] & others;
        for (std::uint32_t targets = first; targets != 0; targets &= targets - 1) {
            const int target = std::countr_zero(targets);
            const PackedTube& t = m_Tubes[static_cast<std::size_t>(target)];
            MoveBall(from, target, ballColor, std::min(t.size - t.count, a));
        }

        if (sourceCount >= m_Settings.smartLevel) {
            if (first != 0 || sourceSameColor) {
                continue;
            }
        } else if (first != 0) {
            continue;
        }

        // Phase 2: any top of the same colour with room, and the first empty tube when the
        // source is mixed; an empty tube's top reads as colour 0, so colour 0 reaches every
        // empty tube.
        const std::uint32_t empties = m_EmptyMask & others;
        std::uint32_t second = m_TopMask[colorIndex] & others;
        if (ballColor == 0) {
            second |= empties;
        } else if (!sourceSameColor) {
            second |= empties & (~empties + 1);
        }
        for (std::uint32_t targets = second; targets != 0; targets &= targets - 1) {
            const int target = std::countr_zero(targets);
            const PackedTube& t = m_Tubes[static_cast<std::size_t>(target)];
            MoveBall(from, target, ballColor, std::min(t.size - t.count, a));
        }
    }
}

void SolveSearch::MoveBall(int from, int target, int ballColor, int countBallMove) {
    PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
    PackedTube& dest = m_Tubes[static_cast<std::size_t>(target)];
    const int sourceCount = source.count;
    const int sourceRun = source.run;
    const bool sourceComplete = source.complete;
    const int destCount = dest.count;
    const int destRun = dest.run;
    const bool destComplete = dest.complete;
    const int incompleteBefore = m_IncompleteCount;

    // A pour changes the masks of its colour, of the colour it uncovers in the source, and
    // the empty mask; the undo restores exactly those words, the key and the counts, and
    // rewrites the poured balls into the source (deeper pours may have used those places).
    const auto color = static_cast<std::size_t>(ballColor);
    const auto uncovered = static_cast<std::size_t>(
        sourceCount > countBallMove ? source.balls[static_cast<std::size_t>(sourceCount - countBallMove - 1)]
                                    : ballColor);
    const std::uint32_t topColor = m_TopMask[color];
    const std::uint32_t uniformColor = m_UniformMask[color];
    const std::uint32_t topUncovered = m_TopMask[uncovered];
    const std::uint32_t uniformUncovered = m_UniformMask[uncovered];
    const std::uint32_t empty = m_EmptyMask;
    std::array<std::uint64_t, kMaxKeyWords> key;
    std::copy(m_Key.begin(), m_Key.end(), key.begin());

    Unmark(from);
    Unmark(target);
    for (int i = 0; i < countBallMove; ++i) {
        PutBall(dest, ballColor);
        TakeBall(source);
    }
    dest.run = destCount > 0 ? destRun + countBallMove : countBallMove;
    source.run = countBallMove < sourceRun ? sourceRun - countBallMove : TopRun(source);
    source.complete = IsComplete(source);
    dest.complete = IsComplete(dest);
    Mark(from);
    Mark(target);
    m_IncompleteCount += (sourceComplete ? 1 : 0) - (source.complete ? 1 : 0) + (destComplete ? 1 : 0) -
                         (dest.complete ? 1 : 0);

    m_CurSolve.push_back(Move{from, target, countBallMove, false});
    if (m_OnMove) {
        m_OnMove(m_CurSolve.back(), static_cast<int>(m_CurSolve.size()));
    }

    if (m_IncompleteCount == 0) {
        // No deeper search from a solved state.
        if (m_CurSolve.size() < m_BestSolveSteps) {
            RecordBest();
        }
    } else if (static_cast<int>(m_CurSolve.size()) < m_Settings.limitSolveSteps &&
               m_Visited.InsertPrepared(m_Key.data())) {
        TrySolve();
    }

    for (int i = sourceCount - countBallMove; i < sourceCount; ++i) {
        source.balls[static_cast<std::size_t>(i)] = ballColor;
    }
    source.count = sourceCount;
    source.run = sourceRun;
    source.complete = sourceComplete;
    dest.count = destCount;
    dest.run = destRun;
    dest.complete = destComplete;
    m_UniformMask[uncovered] = uniformUncovered;
    m_TopMask[uncovered] = topUncovered;
    m_UniformMask[color] = uniformColor;
    m_TopMask[color] = topColor;
    m_EmptyMask = empty;
    std::copy(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(m_Key.size()), m_Key.begin());
    m_IncompleteCount = incompleteBefore;
    m_CurSolve.pop_back();
}

void SolveSearch::Mark(int index) {
    const PackedTube& tube = m_Tubes[static_cast<std::size_t>(index)];
    const std::uint32_t bit = 1u << index;
    if (tube.count == 0) {
        m_EmptyMask |= bit;
    } else if (tube.count < tube.size) {
        const auto top = static_cast<std::size_t>(tube.balls[static_cast<std::size_t>(tube.count - 1)]);
        m_TopMask[top] |= bit;
        if (tube.run == tube.count) {
            m_UniformMask[top] |= bit;
        }
    }
}

void SolveSearch::Unmark(int index) {
    const PackedTube& tube = m_Tubes[static_cast<std::size_t>(index)];
    const std::uint32_t bit = ~(1u << index);
    if (tube.count == 0) {
        m_EmptyMask &= bit;
    } else if (tube.count < tube.size) {
        const auto top = static_cast<std::size_t>(tube.balls[static_cast<std::size_t>(tube.count - 1)]);
        m_TopMask[top] &= bit;
        m_UniformMask[top] &= bit;
    }
}

void SolveSearch::RecordBest() {
    m_BestSolve.assign(m_CurSolve.begin(), m_CurSolve.end());
    m_BestSolveSteps = m_BestSolve.size();
    ++m_ResultCount;
    if (m_OnBest) {
        m_OnBest(m_BestSolve, m_ResultCount);
    }
}

void SolveSearch::PutBall(PackedTube& tube, int ballColor) {
    const int slot = tube.firstSlot + tube.count;
    tube.balls[static_cast<std::size_t>(tube.count)] = ballColor;
    ++tube.count;
    SetSlot(slot, static_cast<unsigned>(ballColor + 1));
}

void SolveSearch::TakeBall(PackedTube& tube) {
    --tube.count;
    SetSlot(tube.firstSlot + tube.count, 0);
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

bool SolveSearch::IsComplete(const PackedTube& tube) {
    return TubeRules::IsComplete(
        std::span<const int>(tube.balls.data(), static_cast<std::size_t>(tube.count)), tube.completionSize);
}

int SolveSearch::TopRun(const PackedTube& tube) {
    return TubeRules::TopRun(std::span<const int>(tube.balls.data(), static_cast<std::size_t>(tube.count)));
}

}  // namespace Orlix::Solve
