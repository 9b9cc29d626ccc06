/*
 * Builds the parameter maps of the level events in layers: each GetParams takes its parent's map
 * and adds one key, read at the moment of the call.
 */
#include "analytics/GameEvent.h"

#include "config/Game.h"
#include "framework/Pool.h"
#include "player/PlayerSecret.h"

namespace Orlix::TrackingEvent {

Orlix::Game* Game::DataGame() const {
    return m_DataGame != nullptr ? m_DataGame : Pool::Get<Orlix::Game>();
}

PlayerSecret* Game::DataPlayer() const {
    return m_DataPlayer != nullptr ? m_DataPlayer : Pool::Get<PlayerSecret>();
}

std::optional<AnalyticParams> Level::GetParams() const {
    std::optional<AnalyticParams> params = Game::GetParams();
    // The base's GetParams answers an empty map, not nullopt, which this dereference relies on.
    params->insert_or_assign("level", DataPlayer()->levelUser());
    return params;
}

std::optional<AnalyticParams> GameOver::GetParams() const {
    std::optional<AnalyticParams> params = Level::GetParams();
    params->insert_or_assign("move", DataGame()->countMove);
    return params;
}

}  // namespace Orlix::TrackingEvent
