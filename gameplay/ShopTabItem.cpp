/*
 * Shows one shop cell in one of three states. BindParts looks up the button, marks and content
 * under the cell's own object and has to run first, since a part that was not found is skipped
 * without an error. SetItemContent then chooses what is drawn, and SetItemState what is visible
 * and can be tapped.
 */
#include "gameplay/ShopTabItem.h"

namespace Orlix {

void ShopTabItem::BindParts() {
    engine::GameObject* root = gameObject();
    if (root == nullptr) {
        return;
    }
    button = engine::ObjectHandle<engine::Button>(root->GetComponent<engine::Button>());
    imageSelect = engine::ObjectHandle<engine::GameObject>(root->Find(kSelect));
    imageTick = engine::ObjectHandle<engine::GameObject>(root->Find(kTick));
    gameObjectLock = engine::ObjectHandle<engine::GameObject>(root->Find(kLock));
    engine::GameObject* content = root->Find(kContent);
    itemContent = engine::ObjectHandle<ShopTabItemContent>(
        content != nullptr ? content->GetComponent<ShopTabItemContent>() : nullptr);
    // The content binds its parts here too, so they are ready for SetItemContent without waiting
    // for its own Awake.
    if (ShopTabItemContent* c = itemContent.Get()) {
        c->BindParts();
    }
}

void ShopTabItem::SetItemContent(ShopItemType type, int index) {
    itemType = type;
    if (ShopTabItemContent* content = itemContent.Get()) {
        content->SetItemContent(type, index);
    }
}

void ShopTabItem::SetItemState(State state) {
    itemState = state;
    if (engine::Button* b = button.Get()) {
        b->SetInteractable(state == State::Unlocked);
    }
    for (const auto* mark : {&imageSelect, &imageTick}) {
        if (engine::GameObject* object = mark->Get()) {
            object->SetActive(state == State::Selected);
        }
    }
    if (ShopTabItemContent* content = itemContent.Get()) {
        content->gameObject()->SetActive(state != State::Locked);
    }
    if (engine::GameObject* lock = gameObjectLock.Get()) {
        lock->SetActive(state == State::Locked);
    }
}

}  // namespace Orlix
