// A direct transcription of the solver's search over text state keys in an ordered map.
//
// Kept only as the baseline for the state-visit benchmark and as the reference that the
// packed search is checked against move for move; the game never uses it. It works on
// copies of Orlix::Solve::Tube exactly as the plain description reads: every move rebuilds
// the whole key text and looks it up in a std::map. Hidden layers follow the game's pour rule: a
// pour moves the visible top run only, then the reveals run; a tube's key text ends with its count of
// hidden layers.
#pragma once

#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "levels/Solve/Move.h"
#include "levels/Solve/SearchResult.h"
#include "levels/Solve/SearchSettings.h"
#include "levels/Solve/Tube.h"

namespace Orlix::Solve {

class PlainSolveSearch {
public:
    PlainSolveSearch(std::span<const Tube> tubes, const SearchSettings& settings)
        : m_Tubes(tubes.begin(), tubes.end()), m_Settings(settings) {}

    using MoveObserver = std::function<void(const Move& move, int depth)>;
    // The observer is told of each move as it is applied, before the visited check, so moves into
    // known arrangements are reported too. Depth starts at 1.
    void SetMoveObserver(MoveObserver observer) { m_OnMove = std::move(observer); }

    SearchResult Run() {
        m_DictInfo.clear();
        // Entering the start first keeps a route that leads back to it from being searched again.
        m_DictInfo[GetAllTubeInfoString()] = 0;
        m_CurSolve.clear();
        m_BestSolve.clear();
        m_ResultCount = 0;
        m_BestSolveSteps = INT_MAX;
        m_TryCount = 0;
        m_TimeStart = std::chrono::steady_clock::now();
        TrySolve(-1);
        SearchResult result;
        result.bestSolve = m_BestSolve;
        result.resultCount = m_ResultCount;
        result.tryCount = m_TryCount;
        result.seconds = Elapsed();
        // Includes the start, but not arrangements that a move solved or that were reached at the
        // step limit, as those are not entered.
        result.visitedStates = m_DictInfo.size();
        return result;
    }

    std::string GetAllTubeInfoString() const {
        std::string key;
        for (const Tube& tube : m_Tubes) {
            key += tube.GetInfoString();
            if (tube.hidden > 0) {
                key += '#';
                key += std::to_string(tube.hidden);
            }
            key += " ";
        }
        return key;
    }

private:
    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_TimeStart).count();
    }

    // Asked only before each source column. Target loops already under way still finish their
    // moves after a stop, and those can record a shorter solution.
    bool IsNeedStop() const {
        if (m_Settings.isStopOnFirstResult && m_ResultCount > 0) {
            return true;
        }
        return Elapsed() > static_cast<double>(m_Settings.solveMaxTimeSeconds) ||
               m_TryCount > m_Settings.solveMaxTryCount;
    }

    void TrySolve(int forceMoveColumn) {
        const int count = static_cast<int>(m_Tubes.size());
        for (int from = 0; from < count; ++from) {
            if (IsNeedStop()) {
                return;
            }
            ++m_TryCount;
            if (forceMoveColumn >= 0 && from != forceMoveColumn) {
                continue;
            }
            Tube& source = m_Tubes[static_cast<std::size_t>(from)];
            if (source.IsEmpty() || (source.IsOverHalfSize() && source.IsSameColor())) {
                continue;
            }
            const int ballColor = source.GetTopColor();
            const int a = source.CountPourBall();
            bool phase1Moved = false;
            for (int target = 0; target < count; ++target) {
                if (target == from) {
                    continue;
                }
                Tube& t = m_Tubes[static_cast<std::size_t>(target)];
                if (t.IsHaveSlot() && t.IsSameColor(ballColor) && !t.IsEmpty()) {
                    MoveBall(from, target, std::min(t.SlotRemain(), a));
                    phase1Moved = true;
                }
            }
            if (source.Count() >= m_Settings.smartLevel) {
                if (phase1Moved || source.IsSameColor()) {
                    continue;
                }
            } else if (phase1Moved) {
                continue;
            }
            bool emptyUsed = false;
            for (int target = 0; target < count; ++target) {
                if (target == from) {
                    continue;
                }
                Tube& t = m_Tubes[static_cast<std::size_t>(target)];
                if ((!emptyUsed && t.IsEmpty() && !source.IsSameColor()) ||
                    (t.IsHaveSlot() && t.GetTopColor() == ballColor)) {
                    const bool wasEmpty = t.IsEmpty();
                    MoveBall(from, target, std::min(t.SlotRemain(), a));
                    if (wasEmpty) {
                        emptyUsed = true;
                    }
                }
            }
        }
    }

    // Pours the source's top colour, as the game does with the reveals that end the pour.
    void MoveBall(int from, int target, int countBallMove) {
        Tube& source = m_Tubes[static_cast<std::size_t>(from)];
        Tube& t = m_Tubes[static_cast<std::size_t>(target)];
        const int sourceHidden = source.hidden;
        const int targetHidden = t.hidden;
        source.PourInto(t, countBallMove, m_Settings.reveal);
        m_CurSolve.push_back(Move{from, target, countBallMove, false});
        if (m_OnMove) {
            m_OnMove(m_CurSolve.back(), static_cast<int>(m_CurSolve.size()));
        }
        const std::string key = GetAllTubeInfoString();
        bool solved = true;
        for (const Tube& tube : m_Tubes) {
            solved = solved && tube.IsSolve();
        }
        if (solved) {
            if (static_cast<int>(m_CurSolve.size()) < m_BestSolveSteps) {
                m_BestSolve = m_CurSolve;
                m_BestSolveSteps = static_cast<int>(m_BestSolve.size());
                ++m_ResultCount;
            }
        } else if (m_DictInfo.find(key) == m_DictInfo.end() &&
                   static_cast<int>(m_CurSolve.size()) < m_Settings.limitSolveSteps) {
            m_DictInfo[key] = 0;
            TrySolve(-1);
        }
        const int poured = t.GetTopColor();
        for (int i = 0; i < countBallMove; ++i) {
            t.RemoveBall();
            source.AddBall(poured);
        }
        source.hidden = sourceHidden;
        t.hidden = targetHidden;
        m_CurSolve.pop_back();
    }

    std::vector<Tube> m_Tubes;
    SearchSettings m_Settings;
    std::vector<Move> m_CurSolve;
    std::vector<Move> m_BestSolve;
    int m_BestSolveSteps = INT_MAX;
    int m_ResultCount = 0;
    int m_TryCount = 0;
    std::chrono::steady_clock::time_point m_TimeStart;
    // Serves as a set: only the presence of a key matters, and the stored value is always 0.
    std::map<std::string, int> m_DictInfo;
    MoveObserver m_OnMove;
};

}  // namespace Orlix::Solve
