#include "levels/Solve/SolveSearch.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>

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
    for (const Tube& tube : tubes) {
        for (int ball : tube.balls) {
            maxColor = std::max(maxColor, ball);
        }
    }
    // A place holds colour + 1, or 0 when empty: four bits do while colour ids stay below 15.
    m_NibbleSlots = maxColor + 1 < 16;
    const int placeBits = m_NibbleSlots ? 4 : 8;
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
    m_Hash = PackedStateSet::Hash(m_Key.data(), m_Key.size());
    m_Visited.InsertPrepared(m_Key.data(), m_Hash);
    m_Pours.clear();
    m_Pours.reserve(static_cast<std::size_t>(m_Count) * static_cast<std::size_t>(m_Count) * 8);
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

bool SolveSearch::Poll(int polls) {
    // The same answers, in the same order, as `polls` single polls each followed by a try.
    if ((m_Settings.isStopOnFirstResult && m_ResultCount > 0) || m_StopRequest->load(std::memory_order_relaxed)) {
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

void SolveSearch::TrySolve() {
    const int count = m_Count;
    // The board is the same before every pour of this state (each pour is undone before the
    // next), so all its pours are listed first: their lines of the visited set are then
    // requested together, and the probes that follow mostly find them already in cache.
    const std::size_t firstPour = m_Pours.size();
    for (std::uint32_t sources = m_SourceMask; sources != 0; sources &= sources - 1) {
        const int from = std::countr_zero(sources);
        const PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
        const int sourceCount = source.count;
        const bool sourceSameColor = source.run == sourceCount;
        const int ballColor = source.balls[static_cast<std::size_t>(sourceCount - 1)];
        const auto colorIndex = static_cast<std::size_t>(ballColor);
        const int a = source.run;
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
        for (; targets != 0; targets &= targets - 1) {
            const int target = std::countr_zero(targets);
            const PackedTube& t = m_Tubes[static_cast<std::size_t>(target)];
            Pour pour;
            pour.from = static_cast<std::int8_t>(from);
            pour.target = static_cast<std::int8_t>(target);
            pour.count = static_cast<std::int8_t>(std::min(t.size - t.count, a));
            pour.hash = m_Hash ^ PourHashChange(from, target, pour.count);
            m_Visited.Prefetch(pour.hash);
            m_Pours.push_back(pour);
        }
    }
    const std::size_t endPour = m_Pours.size();

    // Sources are polled and tried in ascending order; the ones that cannot pour are polled
    // and counted in one step.
    std::size_t next = firstPour;
    int from = 0;
    for (std::uint32_t sources = m_SourceMask;; sources &= sources - 1) {
        const int source = sources != 0 ? std::countr_zero(sources) : count;
        if (!Poll(source - from + (source < count ? 1 : 0)) || source >= count) {
            break;
        }
        for (; next < endPour && m_Pours[next].from == source; ++next) {
            const Pour pour = m_Pours[next];
            MoveBall(pour.from, pour.target, pour.count, pour.hash);
        }
        from = source + 1;
    }
    m_Pours.resize(firstPour);
}

std::uint64_t SolveSearch::PourHashChange(int from, int target, int count) const {
    const PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
    const PackedTube& dest = m_Tubes[static_cast<std::size_t>(target)];
    if (m_WordTubes) {
        const WordPour pour = MakeWordPour(source, dest, count);
        const std::uint64_t sourceWord = m_Key[pour.sourceWord];
        if (pour.sourceWord == pour.targetWord) {
            return PackedStateSet::MixWord(sourceWord, pour.sourceWord) ^
                   PackedStateSet::MixWord((sourceWord & ~pour.clear) | pour.set, pour.sourceWord);
        }
        const std::uint64_t targetWord = m_Key[pour.targetWord];
        return PackedStateSet::MixWord(sourceWord, pour.sourceWord) ^
               PackedStateSet::MixWord(sourceWord & ~pour.clear, pour.sourceWord) ^
               PackedStateSet::MixWord(targetWord, pour.targetWord) ^
               PackedStateSet::MixWord(targetWord | pour.set, pour.targetWord);
    }
    return PlaceHashChange(source.firstSlot + source.count - count, dest.firstSlot + dest.count, count,
                           static_cast<unsigned>(source.balls[static_cast<std::size_t>(source.count - 1)] + 1));
}

std::uint64_t SolveSearch::PlaceHashChange(int sourceSlot, int targetSlot, int count, unsigned value) const {
    // The key words the pour changes: the places it empties and the places it fills.
    const int shift = m_NibbleSlots ? 4 : 3;  // places per word: 16 or 8
    std::array<std::uint64_t, 6> words;
    std::array<int, 6> index;
    int n = 0;
    for (int w = sourceSlot >> shift; w <= (sourceSlot + count - 1) >> shift; ++w) {
        index[static_cast<std::size_t>(n++)] = w;
    }
    const int sourceWords = n;
    for (int w = targetSlot >> shift; w <= (targetSlot + count - 1) >> shift; ++w) {
        bool seen = false;
        for (int k = 0; k < sourceWords; ++k) {
            seen = seen || index[static_cast<std::size_t>(k)] == w;
        }
        if (!seen) {
            index[static_cast<std::size_t>(n++)] = w;
        }
    }
    std::uint64_t change = 0;
    for (int k = 0; k < n; ++k) {
        const auto w = static_cast<std::size_t>(index[static_cast<std::size_t>(k)]);
        words[static_cast<std::size_t>(k)] = m_Key[w];
        change ^= PackedStateSet::MixWord(m_Key[w], w);
    }
    auto* base = reinterpret_cast<std::uint8_t*>(words.data());
    const int wordSlots = 1 << shift;
    auto put = [&](int slot, unsigned v) {
        const int w = slot >> shift;
        int k = 0;
        while (index[static_cast<std::size_t>(k)] != w) {
            ++k;
        }
        SetSlotIn(base + k * 8, (slot & (wordSlots - 1)), v);
    };
    for (int i = 0; i < count; ++i) {
        put(sourceSlot + i, 0);
        put(targetSlot + i, value);
    }
    for (int k = 0; k < n; ++k) {
        change ^= PackedStateSet::MixWord(words[static_cast<std::size_t>(k)],
                                          static_cast<std::size_t>(index[static_cast<std::size_t>(k)]));
    }
    return change;
}

void SolveSearch::MoveBall(int from, int target, int countBallMove, std::uint64_t hash) {
    PackedTube& source = m_Tubes[static_cast<std::size_t>(from)];
    PackedTube& dest = m_Tubes[static_cast<std::size_t>(target)];
    const int sourceCount = source.count;
    const int sourceLeft = sourceCount - countBallMove;
    const int ballColor = source.balls[static_cast<std::size_t>(sourceCount - 1)];
    const int destCount = dest.count;

    // What the pour does to the two tubes' runs and completion is known from the counts, so
    // a pour that solves the board, reaches the depth limit or leads to a visited state is
    // decided without changing the board; only a new state is entered.
    const int sourceRunAfter = countBallMove < source.run ? source.run - countBallMove : RunBelow(source, sourceLeft);
    const int destRunAfter = destCount > 0 ? dest.run + countBallMove : countBallMove;
    const bool sourceCompleteAfter = IsComplete(sourceLeft, sourceRunAfter, source.completionSize);
    const bool destCompleteAfter = IsComplete(destCount + countBallMove, destRunAfter, dest.completionSize);
    const int incompleteAfter = m_IncompleteCount + (source.complete ? 1 : 0) - (sourceCompleteAfter ? 1 : 0) +
                                (dest.complete ? 1 : 0) - (destCompleteAfter ? 1 : 0);

    m_CurSolve.push_back(Move{from, target, countBallMove, false});
    if (m_OnMove) {
        m_OnMove(m_CurSolve.back(), static_cast<int>(m_CurSolve.size()));
    }

    if (incompleteAfter == 0) {
        // No deeper search from a solved state.
        if (m_CurSolve.size() < m_BestSolveSteps) {
            RecordBest();
        }
    } else if (static_cast<int>(m_CurSolve.size()) < m_Settings.limitSolveSteps) {
        // The key first: it decides whether the state is new.
        const auto value = static_cast<unsigned>(ballColor + 1);
        WordPour wordPour{};
        std::uint64_t sourceWord = 0;
        std::uint64_t targetWord = 0;
        if (m_WordTubes) {
            wordPour = MakeWordPour(source, dest, countBallMove);
            sourceWord = m_Key[wordPour.sourceWord];
            targetWord = m_Key[wordPour.targetWord];
            m_Key[wordPour.sourceWord] = sourceWord & ~wordPour.clear;
            m_Key[wordPour.targetWord] |= wordPour.set;
        } else {
            for (int i = 0; i < countBallMove; ++i) {
                SetSlot(dest.firstSlot + destCount + i, value);
                SetSlot(source.firstSlot + sourceLeft + i, 0);
            }
        }

        if (m_Visited.InsertPrepared(m_Key.data(), hash)) {
            // A pour changes the masks of its colour, of the colour it uncovers in the source,
            // and the empty and source masks; the undo restores exactly those words and the
            // counts, and rewrites the poured balls into the source (deeper pours may have
            // used those places).
            const int sourceRun = source.run;
            const bool sourceComplete = source.complete;
            const int destRun = dest.run;
            const bool destComplete = dest.complete;
            const int incompleteBefore = m_IncompleteCount;
            const std::uint64_t hashBefore = m_Hash;
            const auto color = static_cast<std::size_t>(ballColor);
            const auto uncovered = static_cast<std::size_t>(
                sourceLeft > 0 ? source.balls[static_cast<std::size_t>(sourceLeft - 1)] : ballColor);
            const std::uint32_t topColor = m_TopMask[color];
            const std::uint32_t uniformColor = m_UniformMask[color];
            const std::uint32_t topUncovered = m_TopMask[uncovered];
            const std::uint32_t uniformUncovered = m_UniformMask[uncovered];
            const std::uint32_t empty = m_EmptyMask;
            const std::uint32_t sourceMask = m_SourceMask;

            Unmark(from);
            Unmark(target);
            for (int i = 0; i < countBallMove; ++i) {
                dest.balls[static_cast<std::size_t>(destCount + i)] = ballColor;
            }
            dest.count = destCount + countBallMove;
            source.count = sourceLeft;
            dest.run = destRunAfter;
            source.run = sourceRunAfter;
            source.complete = sourceCompleteAfter;
            dest.complete = destCompleteAfter;
            Mark(from);
            Mark(target);
            m_IncompleteCount = incompleteAfter;
            m_Hash = hash;

            TrySolve();

            for (int i = 0; i < countBallMove; ++i) {
                source.balls[static_cast<std::size_t>(sourceLeft + i)] = ballColor;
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
            m_SourceMask = sourceMask;
            m_Hash = hashBefore;
            m_IncompleteCount = incompleteBefore;
        }

        // The deeper search left the key as the pour made it; put the poured places back.
        if (m_WordTubes) {
            m_Key[wordPour.targetWord] = targetWord;
            m_Key[wordPour.sourceWord] = sourceWord;
        } else {
            for (int i = 0; i < countBallMove; ++i) {
                SetSlot(source.firstSlot + sourceLeft + i, value);
                SetSlot(dest.firstSlot + destCount + i, 0);
            }
        }
    }
    m_CurSolve.pop_back();
}

void SolveSearch::Mark(int index) {
    const PackedTube& tube = m_Tubes[static_cast<std::size_t>(index)];
    const std::uint32_t bit = 1u << index;
    // A tube more than half full of one colour is never poured out.
    if (tube.count > 0 && !(tube.count > tube.size / 2 && tube.run == tube.count)) {
        m_SourceMask |= bit;
    }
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
    m_SourceMask &= bit;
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
