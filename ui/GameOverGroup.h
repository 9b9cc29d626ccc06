// The older level-end screen: a win panel with a random cheer as its title and a next button,
// shown when the level is won without the level-gift feature.
//
// The next button is bound by the game controller. GameOverSortWaterGroup is its second look.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class GameOverGroup : public engine::Cloneable<GameOverGroup, BaseBehaviour> {
public:
    GameOverGroup() = default;
    GameOverGroup(const GameOverGroup& other) = default;

    // The object carrying the next button.
    engine::ObjectHandle<engine::GameObject> nextBtn;
    // The title; takes one of the win cheers on every showing.
    engine::ObjectHandle<engine::Text> textGameOver;

    // Switches the screen on and picks its title.
    virtual void Show();
    void Hide() { gameObject()->SetActive(false); }
    bool IsShowing() const { return gameObject()->activeSelf(); }
};

}  // namespace Orlix
