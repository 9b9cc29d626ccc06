#include "levels/Solve/SolveSearch.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "gameplay/TubeRules.h"
#include "platform/Log.h"

namespace Orlix::Solve {

namespace {

// Fixed-seed splitmix64: the same board always hashes the same way, so runs are reproducible.
std::uint64_t NextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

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
    m_SlotValues = maxColor + 2;
    m_NibbleSlots = m_SlotValues <= 16;
    m_Key.assign(m_NibbleSlots ? static_cast<std::size_t>((slots + 1) / 2) : static_cast<std::size_t>(slots), 0);

    std::uint64_t seed = 0x4F524C49585F534Full;
    m_Zobrist.assign(static_cast<std::size_t>(slots) * static_cast<std::size_t>(m_SlotValues), 0);
    for (std::size_t i = 0; i < m_Zobrist.size(); ++i) {
        const bool emptyPlace = i % static_cast<std::size_t>(m_SlotValues) == 0;
        m_Zobrist[i] = emptyPlace ? 0 : NextRandom(seed);
    }

    m_IncompleteCount = 0;
    for (int i = 0; i < m_Count; ++i) {
        PackedTube& tube = m_Tubes[static_cast<std::size_t>(i)];
        for (int j = 0; j < tube.count; ++j) {
            SetSlot(tube.firstSlot + j, static_cast<unsigned>(tube.balls[static_cast<std::size_t>(j)] + 1));
        }
        tube.run = TopRun(tube);
        tube.complete = IsComplete(tube);
        m_IncompleteCount += tube.complete ? 0 : 1;
    }
    m_Visited.Reset(m_Key.size());
}

double SolveSearch::Now() const {
    if (m_Clock) {
        return m_Clock();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

SearchResult SolveSearch::Run() {
    m_Visited.Reset(m_Key.size());
    m_Visited.Insert(m_Key.data(), m_Hash);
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

bool SolveSearch::IsNeedStop() {
    if (m_Settings.isStopOnFirstResult && m_ResultCount > 0) {
        return true;
    }
    if (m_TimedOut) {
        return true;
    }
    if (--m_ClockCountdown <= 0) {
        m_ClockCountdown = kClockStride;
        if (Now() - m_TimeStart > static_cast<double>(m_Settings.solveMaxTimeSeconds)) {
            m_TimedOut = true;
            return true;
        }
    }
    if (m_TryCount > m_Settings.solveMaxTryCount) {
        return true;
    }
    return m_StopRequest != nullptr && m_StopRequest->load(std::memory_order_relaxed);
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
        const int a = source.run;

        // Phase 1: onto non-empty stacks of the source's top colour only.
        bool phase1Moved = false;
        for (int target = 0; target < count; ++target) {
            if (target == from) {
                continue;
            }
            const PackedTube& t = m_Tubes[static_cast<std::size_t>(target)];
            if (t.count > 0 && t.count < t.size && t.run == t.count &&
                t.balls[static_cast<std::size_t>(t.count - 1)] == ballColor) {
                MoveBall(from, target, ballColor, std::min(t.size - t.count, a));
                phase1Moved = true;
            }
        }

        if (sourceCount >= m_Settings.smartLevel) {
            if (phase1Moved || sourceSameColor) {
                continue;
            }
        } else if (phase1Moved) {
            continue;
        }

        // Phase 2: the first empty tube (only from a mixed source), or any top of the same
        // colour with room; an empty tube's top reads as colour 0, so colour 0 reaches every
        // empty tube this way.
        bool emptyUsed = false;
        for (int target = 0; target < count; ++target) {
            if (target == from) {
                continue;
            }
            const PackedTube& t = m_Tubes[static_cast<std::size_t>(target)];
            const bool targetEmpty = t.count == 0;
            const int targetTop = targetEmpty ? 0 : t.balls[static_cast<std::size_t>(t.count - 1)];
            if ((!emptyUsed && targetEmpty && !sourceSameColor) || (t.count < t.size && targetTop == ballColor)) {
                MoveBall(from, target, ballColor, std::min(t.size - t.count, a));
                if (targetEmpty) {
                    emptyUsed = true;
                }
            }
        }
    }
}

void SolveSearch::MoveBall(int from, int target, int ballColor, int countBallMove) {
    PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
    PackedTube& dest = m_Tubes[static_cast<std::size_t>(target)];
    const int sourceRun = source.run;
    const int destRun = dest.run;
    const bool sourceComplete = source.complete;
    const bool destComplete = dest.complete;
    const bool destOnColor = dest.count > 0 && dest.balls[static_cast<std::size_t>(dest.count - 1)] == ballColor;

    for (int i = 0; i < countBallMove; ++i) {
        PutBall(dest, ballColor);
        TakeBall(source);
    }
    dest.run = destOnColor ? destRun + countBallMove : countBallMove;
    source.run = countBallMove < sourceRun ? sourceRun - countBallMove : TopRun(source);
    source.complete = IsComplete(source);
    dest.complete = IsComplete(dest);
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
               m_Visited.Insert(m_Key.data(), m_Hash)) {
        TrySolve();
    }

    for (int i = 0; i < countBallMove; ++i) {
        TakeBall(dest);
        PutBall(source, ballColor);
    }
    source.run = sourceRun;
    dest.run = destRun;
    source.complete = sourceComplete;
    dest.complete = destComplete;
    m_IncompleteCount = incompleteBefore;
    m_CurSolve.pop_back();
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

void SolveSearch::SetSlot(int slot, unsigned value) {
    const std::size_t s = static_cast<std::size_t>(slot);
    unsigned old = 0;
    if (m_NibbleSlots) {
        std::uint8_t& byte = m_Key[s >> 1];
        const unsigned shift = (s & 1u) * 4u;
        old = (byte >> shift) & 0xFu;
        byte = static_cast<std::uint8_t>((byte & ~(0xFu << shift)) | (value << shift));
    } else {
        old = m_Key[s];
        m_Key[s] = static_cast<std::uint8_t>(value);
    }
    const std::size_t row = s * static_cast<std::size_t>(m_SlotValues);
    m_Hash ^= m_Zobrist[row + old] ^ m_Zobrist[row + value];
}

bool SolveSearch::IsComplete(const PackedTube& tube) {
    return TubeRules::IsComplete(std::span<const int>(tube.balls.data(), static_cast<std::size_t>(tube.count)),
                                 tube.completionSize);
}

int SolveSearch::TopRun(const PackedTube& tube) {
    return TubeRules::TopRun(std::span<const int>(tube.balls.data(), static_cast<std::size_t>(tube.count)));
}

}  // namespace Orlix::Solve
