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
    m_Visited.Reset(m_NibbleSlots ? static_cast<std::size_t>((slots + 1) / 2) : static_cast<std::size_t>(slots));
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
    // Every pour below is undone before the next, so the targets of every source can be read
    // from the board as it is now; the visited set is then asked early for the places of all
    // reachable states, which overlaps their memory loads.
    std::array<std::uint32_t, SolveBoard::kMaxTubes> phase1{};
    std::array<std::uint32_t, SolveBoard::kMaxTubes> phase2{};
    const bool probed = static_cast<int>(m_CurSolve.size()) + 1 < m_Settings.limitSolveSteps;
    for (int from = 0; from < count; ++from) {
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
        const auto ballColor = static_cast<std::size_t>(source.balls[static_cast<std::size_t>(sourceCount - 1)]);
        const std::uint32_t others = ~(1u << from);

        // Phase 1: onto non-empty stacks of the source's top colour only.
        const std::uint32_t first = m_UniformMask[ballColor] & others;
        phase1[static_cast<std::size_t>(from)] = first;
        const bool gated = sourceCount >= m_Settings.smartLevel ? (first != 0 || sourceSameColor) : first != 0;
        if (!gated) {
            // Phase 2: any top of the same colour with room, and the first empty tube when the
            // source is mixed; an empty tube's top reads as colour 0, so colour 0 reaches every
            // empty tube.
            const std::uint32_t empties = m_EmptyMask & others;
            std::uint32_t second = m_TopMask[ballColor] & others;
            if (ballColor == 0) {
                second |= empties;
            } else if (!sourceSameColor) {
                second |= empties & (~empties + 1);
            }
            phase2[static_cast<std::size_t>(from)] = second;
        }
        if (probed) {
            for (std::uint32_t t = first | phase2[static_cast<std::size_t>(from)]; t != 0; t &= t - 1) {
                const PackedTube& target = m_Tubes[static_cast<std::size_t>(std::countr_zero(t))];
                PrefetchPour(from, std::countr_zero(t), static_cast<int>(ballColor),
                             std::min(target.size - target.count, source.run));
            }
        }
    }

    for (int from = 0; from < count; ++from) {
        if (IsNeedStop()) {
            return;
        }
        ++m_TryCount;
        const PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
        const std::uint32_t first = phase1[static_cast<std::size_t>(from)];
        const std::uint32_t second = phase2[static_cast<std::size_t>(from)];
        if ((first | second) == 0) {
            continue;
        }
        const int ballColor = source.balls[static_cast<std::size_t>(source.count - 1)];
        const int a = source.run;
        // All phase-1 targets in ascending order, then all phase-2 targets (never both kinds).
        for (std::uint32_t targets : {first, second}) {
            for (; targets != 0; targets &= targets - 1) {
                const int target = std::countr_zero(targets);
                const PackedTube& t = m_Tubes[static_cast<std::size_t>(target)];
                MoveBall(from, target, ballColor, std::min(t.size - t.count, a));
            }
        }
    }
}

void SolveSearch::PrefetchPour(int from, int target, int ballColor, int countBallMove) const {
    std::array<std::uint64_t, kMaxKeyWords> key;
    std::copy(m_Key.begin(), m_Key.end(), key.begin());
    auto* bytes = reinterpret_cast<std::uint8_t*>(key.data());
    const PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
    const PackedTube& dest = m_Tubes[static_cast<std::size_t>(target)];
    for (int i = 0; i < countBallMove; ++i) {
        SetSlotIn(bytes, source.firstSlot + source.count - 1 - i, 0);
        SetSlotIn(bytes, dest.firstSlot + dest.count + i, static_cast<unsigned>(ballColor + 1));
    }
    m_Visited.Prefetch(key.data());
}

void SolveSearch::MoveBall(int from, int target, int ballColor, int countBallMove) {
    PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
    PackedTube& dest = m_Tubes[static_cast<std::size_t>(target)];
    const int sourceRun = source.run;
    const int destRun = dest.run;
    const bool sourceComplete = source.complete;
    const bool destComplete = dest.complete;
    const bool destOnColor = dest.count > 0 && dest.balls[static_cast<std::size_t>(dest.count - 1)] == ballColor;

    Unmark(from);
    Unmark(target);
    for (int i = 0; i < countBallMove; ++i) {
        PutBall(dest, ballColor);
        TakeBall(source);
    }
    dest.run = destOnColor ? destRun + countBallMove : countBallMove;
    source.run = countBallMove < sourceRun ? sourceRun - countBallMove : TopRun(source);
    source.complete = IsComplete(source);
    dest.complete = IsComplete(dest);
    Mark(from);
    Mark(target);
    const int incompleteBefore = m_IncompleteCount;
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

    Unmark(from);
    Unmark(target);
    for (int i = 0; i < countBallMove; ++i) {
        TakeBall(dest);
        PutBall(source, ballColor);
    }
    source.run = sourceRun;
    dest.run = destRun;
    source.complete = sourceComplete;
    dest.complete = destComplete;
    Mark(from);
    Mark(target);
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
    return TubeRules::IsComplete(std::span<const int>(tube.balls.data(), static_cast<std::size_t>(tube.count)),
                                 tube.completionSize);
}

int SolveSearch::TopRun(const PackedTube& tube) {
    return TubeRules::TopRun(std::span<const int>(tube.balls.data(), static_cast<std::size_t>(tube.count)));
}

}  // namespace Orlix::Solve
