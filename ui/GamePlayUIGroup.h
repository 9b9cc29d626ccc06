// The play screen's display: level text, the aid buttons and their badges.
//
// For now it holds the buttons the layout switches move and show; texts, badges and hands join it
// with the screens.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "framework/BaseBehaviour.h"

class GamePlayUIGroup final : public engine::Cloneable<GamePlayUIGroup, BaseBehaviour> {
public:
    GamePlayUIGroup() = default;
    GamePlayUIGroup(const GamePlayUIGroup& other) = default;

    engine::ObjectHandle<engine::Button> replayBtn;
    engine::ObjectHandle<engine::Button> adsOneTubeBtn;
    engine::ObjectHandle<engine::Button> undoBtn;
};
