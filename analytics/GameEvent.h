// The gameplay events' base ("GAME") and its level-map subclass ("LEVEL"), with the data accessors
// their subclasses read at push time.
//
// DataGame, DataPlayer and DataGamePlay answer their own field when one is set, else the shared
// instance from the Pool; nothing sets the fields, so the shared instances are what events read.
#pragma once

#include "analytics/AnalyticEvent.h"
#include "framework/Pool.h"

namespace Orlix {

class GamePlayGroup;

class Game;
class PlayerSecret;
}  // namespace Orlix

namespace Orlix::TrackingEvent {

class Game : public AnalyticEvent {
public:
    std::string Name() const override { return "GAME"; }
    std::optional<AnalyticParams> GetParams() const override { return AnalyticParams{}; }

protected:
    Orlix::Game* DataGame() const;
    PlayerSecret* DataPlayer() const;
    // The board group sits above the analytics folder: a caller that reads it includes its header.
    template <class Group = GamePlayGroup>
    Group* DataGamePlay() const {
        return m_DataGamePlay != nullptr ? m_DataGamePlay : Pool::Get<Group>();
    }

private:
    Orlix::Game* m_DataGame = nullptr;
    PlayerSecret* m_DataPlayer = nullptr;
    GamePlayGroup* m_DataGamePlay = nullptr;
};

// Adds the level map: "level" = the player's levelUser (int) at push time.
class Level : public Game {
public:
    std::string Name() const override { return "LEVEL"; }
    std::optional<AnalyticParams> GetParams() const override;
};

// "game_over": the level map and "move" = the level's move count.
class GameOver : public Level {
public:
    std::string Name() const override { return "game_over"; }
    std::optional<AnalyticParams> GetParams() const override;
};

}  // namespace Orlix::TrackingEvent
