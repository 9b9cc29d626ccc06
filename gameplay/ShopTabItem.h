// One cell of a shop grid: locked, owned or selected, with its content, lock mark and selection mark.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "framework/BaseBehaviour.h"
#include "gameplay/ShopTabItemContent.h"
#include "shop/ShopItemType.h"

namespace Orlix {

class ShopTabItem final : public engine::Cloneable<ShopTabItem, BaseBehaviour> {
public:
    enum class State : int { Locked = 0, Unlocked = 1, Selected = 2 };

    ShopTabItem() = default;
    ShopTabItem(const ShopTabItem& other)
        : Cloneable(other), itemType(other.itemType), itemState(other.itemState) {}

    engine::ObjectHandle<engine::Button> button;
    engine::ObjectHandle<engine::GameObject> imageSelect;
    engine::ObjectHandle<ShopTabItemContent> itemContent;
    engine::ObjectHandle<engine::GameObject> imageTick;
    engine::ObjectHandle<engine::GameObject> gameObjectLock;
    ShopItemType itemType = ShopItemType::Tube;
    State itemState = State::Locked;

    // Part names below the cell's object, so that a copy of a template finds its own.
    static constexpr const char* kSelect = "Select";
    static constexpr const char* kContent = "Content";
    static constexpr const char* kTick = "Tick";
    static constexpr const char* kLock = "Lock";

    // Finds the parts by name: the button on the cell's own object, the rest below it.
    void BindParts();
    void Awake() override { BindParts(); }

    // Remembers the type and draws entry `index` of it.
    void SetItemContent(ShopItemType type, int index);
    // The button is enabled only when owned and not in use, the selection mark and tick only
    // when in use, the content unless locked, the lock mark only when locked.
    void SetItemState(State state);
};

}  // namespace Orlix
