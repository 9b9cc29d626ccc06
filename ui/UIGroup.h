// The screen layer outside the board: play screen, bars, level-end screens and popups.
//
// For now it holds the play screen and registers itself in the Pool as the shared UIGroup when the
// dispatcher locates the groups; the screens and the popup forwarding join it later.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "framework/BaseBehaviour.h"
#include "framework/EventHooks.h"
#include "ui/GamePlayUIGroup.h"

namespace Orlix {

class UIGroup final : public engine::Cloneable<UIGroup, BaseBehaviour>, public IGroup {
public:
    UIGroup() = default;
    UIGroup(const UIGroup& other) = default;

    engine::ObjectHandle<GamePlayUIGroup> gamePlayUIGroup;

    void LocateGroup() override;
};

}  // namespace Orlix
