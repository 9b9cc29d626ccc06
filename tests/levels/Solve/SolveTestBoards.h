// Boards for the solver tests and a replay of solver moves under the game's pour rules.
#pragma once

#include <algorithm>
#include <cstdint>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelData.h"
#include "board/TubeRules.h"
#include "levels/Solve/BoardShape.h"
#include "levels/Solve/Move.h"
#include "levels/Solve/SolveBoard.h"
#include "levels/Solve/Tube.h"

namespace solvetest {

using namespace Orlix;

// Tubes written bottom first (as one reads a drawing), turned into top-first level lists.
inline LevelData MakeLevel(const std::vector<std::vector<int>>& bottomFirst, int numberTube = 0) {
    LevelData level;
    level.numberTube = numberTube > 0 ? numberTube : static_cast<int>(bottomFirst.size());
    for (const auto& tube : bottomFirst) {
        level.tubes.push_back(TubeData{std::vector<int>(tube.rbegin(), tube.rend())});
    }
    return level;
}

// A shuffled deal: `colors` colours of `capacity` layers each in full tubes, then `empties` empty tubes.
inline LevelData RandomDeal(std::uint32_t seed, int colors, int empties, int capacity) {
    std::mt19937 random(seed);
    std::vector<int> balls;
    for (int c = 0; c < colors; ++c) {
        for (int k = 0; k < capacity; ++k) {
            balls.push_back(c);
        }
    }
    for (std::size_t i = balls.size() - 1; i > 0; --i) {
        std::swap(balls[i], balls[random() % (i + 1)]);
    }
    std::vector<std::vector<int>> tubes;
    for (int t = 0; t < colors; ++t) {
        tubes.emplace_back(balls.begin() + t * capacity, balls.begin() + (t + 1) * capacity);
    }
    return MakeLevel(tubes, colors + empties);
}

inline std::vector<Orlix::Solve::Tube> LoadTubes(const LevelData& level,
                                                 const Orlix::Solve::BoardShape& shape = {}) {
    return Orlix::Solve::SolveBoard::Load(level, shape).value_or(std::vector<Orlix::Solve::Tube>{});
}

// The board as the game plays it (whole visible top runs poured, hidden layers revealed by the
// rule): applies solver moves, and says what is wrong with one that the game would not play that way.
class RuleReplay {
public:
    explicit RuleReplay(const std::vector<Orlix::Solve::Tube>& tubes,
                        const Orlix::Solve::RevealRule& rule = {})
        : m_Rule(rule) {
        for (const auto& tube : tubes) {
            m_Balls.push_back(tube.balls);
            m_Capacity.push_back(tube.size);
            m_Completion.push_back(tube.completionSize);
            m_Hidden.push_back(tube.hidden);
        }
    }

    // Empty when the game would pour exactly this; otherwise the reason. Applies it either way.
    std::string Apply(const Orlix::Solve::Move& move) {
        std::string fault;
        auto& source = m_Balls.at(static_cast<std::size_t>(move.x));
        auto& target = m_Balls.at(static_cast<std::size_t>(move.y));
        const int room = m_Capacity[static_cast<std::size_t>(move.y)] - static_cast<int>(target.size());
        if (source.empty()) {
            fault = "pour from an empty tube";
        } else if (room <= 0) {
            fault = "pour into a full tube";
        } else if (!target.empty() && target.back() != source.back()) {
            fault = "pour onto another colour";
        } else {
            const int amount = PourAmount(move.x, move.y);
            if (amount != move.countBallMove) {
                fault = "pour of " + std::to_string(move.countBallMove) + " where the game pours " +
                        std::to_string(amount);
            }
        }
        m_Undo.push_back(move);
        m_UndoHidden.emplace_back(m_Hidden[static_cast<std::size_t>(move.x)],
                                  m_Hidden[static_cast<std::size_t>(move.y)]);
        for (int i = 0; i < move.countBallMove && !source.empty(); ++i) {
            target.push_back(source.back());
            source.pop_back();
        }
        int& sourceHidden = m_Hidden[static_cast<std::size_t>(move.x)];
        if (sourceHidden > 0 && static_cast<int>(source.size()) <= sourceHidden) {
            sourceHidden = static_cast<int>(source.size());
            sourceHidden -=
                std::min(sourceHidden, m_Rule.isOneAtATime ? 1 : Orlix::TubeRules::TopRun(source));
        }
        if (m_Rule.isAllOnComplete &&
            Orlix::TubeRules::IsComplete(target, m_Completion[static_cast<std::size_t>(move.y)])) {
            m_Hidden[static_cast<std::size_t>(move.y)] = 0;
        }
        return fault;
    }

    // The layers the game pours from `from` into `to` (0 when it refuses): the visible top run, as
    // much as fits.
    int PourAmount(int from, int to) const {
        const auto& source = m_Balls.at(static_cast<std::size_t>(from));
        const auto& target = m_Balls.at(static_cast<std::size_t>(to));
        const int room = m_Capacity[static_cast<std::size_t>(to)] - static_cast<int>(target.size());
        if (from == to || source.empty() || room <= 0 ||
            (!target.empty() && target.back() != source.back())) {
            return 0;
        }
        const int visible = static_cast<int>(source.size()) - m_Hidden[static_cast<std::size_t>(from)];
        return std::min({Orlix::TubeRules::TopRun(source), room, visible});
    }

    // The board's layers and hidden counts, to tell boards apart.
    std::pair<std::vector<std::vector<int>>, std::vector<int>> State() const { return {m_Balls, m_Hidden}; }
    int TubeCount() const { return static_cast<int>(m_Balls.size()); }

    void Undo() {
        const Orlix::Solve::Move move = m_Undo.back();
        m_Undo.pop_back();
        auto& source = m_Balls[static_cast<std::size_t>(move.x)];
        auto& target = m_Balls[static_cast<std::size_t>(move.y)];
        for (int i = 0; i < move.countBallMove; ++i) {
            source.push_back(target.back());
            target.pop_back();
        }
        m_Hidden[static_cast<std::size_t>(move.x)] = m_UndoHidden.back().first;
        m_Hidden[static_cast<std::size_t>(move.y)] = m_UndoHidden.back().second;
        m_UndoHidden.pop_back();
    }

    // Follows a depth-first trace: undoes down to depth - 1, then applies the move.
    std::string Follow(const Orlix::Solve::Move& move, int depth) {
        while (static_cast<int>(m_Undo.size()) >= depth) {
            Undo();
        }
        return Apply(move);
    }

    bool IsWon() const {
        for (std::size_t i = 0; i < m_Balls.size(); ++i) {
            if (!Orlix::TubeRules::IsComplete(m_Balls[i], m_Completion[i])) {
                return false;
            }
        }
        return true;
    }

    int Count(int tube) const { return static_cast<int>(m_Balls.at(static_cast<std::size_t>(tube)).size()); }

private:
    std::vector<std::vector<int>> m_Balls;
    std::vector<int> m_Capacity;
    std::vector<int> m_Completion;
    std::vector<int> m_Hidden;
    Orlix::Solve::RevealRule m_Rule;
    std::vector<Orlix::Solve::Move> m_Undo;
    std::vector<std::pair<int, int>> m_UndoHidden;
};

// Every tube's layers but its top one hidden, as a hidden-layer level starts.
inline Orlix::Solve::BoardShape HiddenStart(const LevelData& level, Orlix::Solve::BoardShape shape,
                                            const Orlix::Solve::RevealRule& rule) {
    const int tubes = std::max(level.numberTube, static_cast<int>(level.tubes.size()));
    for (int i = 0; i < tubes; ++i) {
        const int layers = i < static_cast<int>(level.tubes.size())
                               ? static_cast<int>(level.tubes[static_cast<std::size_t>(i)].liquids.size())
                               : 0;
        shape.hiddenLayers.push_back(std::max(layers - 1, 0));
    }
    shape.reveal = rule;
    return shape;
}

// Whether any sequence of the game's pours wins, by a plain breadth-first walk over the boards
// exactly as listed (no canonical order, no pruning): the reference the verdicts must agree with.
inline bool ReferenceSolvable(const std::vector<Orlix::Solve::Tube>& tubes,
                              const Orlix::Solve::RevealRule& rule = {}) {
    const RuleReplay start(tubes, rule);
    std::set<decltype(start.State())> seen{start.State()};
    std::queue<RuleReplay> open;
    open.push(start);
    while (!open.empty()) {
        RuleReplay board = open.front();
        open.pop();
        if (board.IsWon()) {
            return true;
        }
        for (int from = 0; from < board.TubeCount(); ++from) {
            for (int to = 0; to < board.TubeCount(); ++to) {
                const int count = board.PourAmount(from, to);
                if (count == 0) {
                    continue;
                }
                RuleReplay next = board;
                next.Apply(Orlix::Solve::Move{from, to, count, false});
                if (seen.insert(next.State()).second) {
                    open.push(std::move(next));
                }
            }
        }
    }
    return false;
}

// Replays a solution under the game's rules: empty when it is legal throughout and wins.
inline std::string ReplayFault(const std::vector<Orlix::Solve::Tube>& tubes,
                               const std::vector<Orlix::Solve::Move>& moves,
                               const Orlix::Solve::RevealRule& rule = {}) {
    RuleReplay replay(tubes, rule);
    for (const auto& move : moves) {
        const std::string fault = replay.Apply(move);
        if (!fault.empty()) {
            return fault;
        }
    }
    return replay.IsWon() ? "" : "the board is not won after the last move";
}

}  // namespace solvetest
