// One tab of a tabbed popup: its button and the two looks of its header, selected or not.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class BaseTab final : public engine::Cloneable<BaseTab, BaseBehaviour> {
public:
    BaseTab() = default;
    BaseTab(const BaseTab& other) = default;

    engine::ObjectHandle<engine::Button> button;
    engine::ObjectHandle<engine::GameObject> imageSelect;
    engine::ObjectHandle<engine::GameObject> imageNotSelect;

    void SetSelected(bool isSelected) {
        if (engine::GameObject* on = imageSelect.Get()) {
            on->SetActive(isSelected);
        }
        if (engine::GameObject* off = imageNotSelect.Get()) {
            off->SetActive(!isSelected);
        }
    }
    bool IsSelected() const { return imageSelect.Get() != nullptr && imageSelect.Get()->activeSelf(); }
};

}  // namespace Orlix
