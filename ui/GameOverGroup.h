// The older level-end screen: a win panel with a next button, shown when the level is won.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "framework/BaseBehaviour.h"

class GameOverGroup final : public engine::Cloneable<GameOverGroup, BaseBehaviour> {
public:
    GameOverGroup() = default;
    GameOverGroup(const GameOverGroup& other) = default;

    // The object carrying the next button.
    engine::ObjectHandle<engine::GameObject> nextBtn;

    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    bool IsShowing() const { return gameObject()->activeSelf(); }
};
