// The play screen's display: level text, the aid buttons and their badges.
//
// For now it holds the objects of the buttons the layout switches move and show; each is the
// object that carries the button (the button widgets bind to them once the UI layer provides them).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "framework/BaseBehaviour.h"

class GamePlayUIGroup final : public engine::Cloneable<GamePlayUIGroup, BaseBehaviour> {
public:
    GamePlayUIGroup() = default;
    GamePlayUIGroup(const GamePlayUIGroup& other) = default;

    engine::ObjectHandle<engine::GameObject> replayBtn;
    engine::ObjectHandle<engine::GameObject> adsOneTubeBtn;
    engine::ObjectHandle<engine::GameObject> undoBtn;
};
