/*
 * Finds the pictures of a tube among the children of its object and dresses them by one of two
 * routes. SetTubeSkinInfo copies a row of a skin configuration onto glass, faucet, lid and
 * pedestal; SetTubeSkin picks a glass sprite from a list and shows one pedestal of the group. Both
 * work through the pointers that BindParts fills, so binding has to come first. A part that was
 * not found stays null and is passed over, so an incomplete prefab still takes the rest of its
 * skin.
 */
#include "gameplay/TubeImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Pool.h"
#include "shop/CosmeticsArt.h"
#include "shop/GameResources.h"

namespace Orlix {

namespace {

// A missing root, a missing object and an object without a picture all end in null, so callers
// test once.
engine::Image* ImageAt(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root != nullptr ? root->Find(path) : nullptr;
    return object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
}

void Show(engine::Component* part, bool shown) {
    if (part != nullptr) {
        part->gameObject()->SetActive(shown);
    }
}

}  // namespace

void TubeImage::Awake() {
    BindParts();
}

// Can run again after the children change: the pointers it looks up are overwritten and the group
// list is emptied first, which keeps pedestals from being listed twice.
void TubeImage::BindParts() {
    engine::GameObject* root = gameObject();
    if (root == nullptr) {
        return;
    }
    tube = ImageAt(root, "TubeConfig/Tube");
    engine::GameObject* config = root->Find("TubeConfig");
    tubeConfig = config != nullptr ? config->transform() : nullptr;
    engine::GameObject* pedestalObject = root->Find("Pedestal");
    pedestal = pedestalObject != nullptr ? pedestalObject->transform() : nullptr;
    lid = ImageAt(root, "Lid");
    faucet = ImageAt(root, "Faucet");
    pedestalGroup.clear();
    if (engine::GameObject* group = root->Find("PedestalGroup")) {
        // The position in this list is the skin index used by SetTubeSkin. A child without a
        // picture is skipped and the later ones move up, so children A, plain, C become entries 0
        // and 1.
        for (const auto& child : group->children()) {
            if (auto* image = child->GetComponent<engine::Image>()) {
                pedestalGroup.push_back(image);
            }
        }
    }
}

void TubeImage::HighlightTube(bool isHighLight) {
    const engine::Color look = isHighLight ? engine::Color::white() : engine::Color::black().WithAlpha(0.4f);
    if (tube != nullptr) {
        tube->SetColor(look);
    }
    // Stays null until SetTubeSkin has picked a pedestal; before that only the glass takes the
    // colour.
    if (activePedestal != nullptr) {
        activePedestal->SetColor(look);
    }
}

void TubeImage::SetTubeSkinInfo(int index, int tubeSize, bool isFull) {
    const TubeSkinInfo& row = GetTubeSkin(index).GetTubeInfo(tubeSize, isFull);
    CosmeticsArt::EnsureRow(row);
    if (tubeConfig != nullptr) {
        row.skin.rect.CopyTo(*tubeConfig);
    }
    if (tube != nullptr) {
        // With the aspect kept, the sprite would not fill the size the row gives it below.
        tube->SetPreserveAspect(false);
        tube->SetSprite(row.skin.sprite);
        tube->transform()->SetSizeDelta(row.skin.rect.sizeDelta);
    }
    Show(faucet, true);
    Show(lid, true);
    if (pedestal != nullptr) {
        pedestal->gameObject()->SetActive(true);
    }
    for (auto [own, from] : {std::pair{faucet, &row.faucet}, std::pair{lid, &row.lid}}) {
        if (own != nullptr) {
            from->CopyTo(*own);
            from->rect.CopyTo(*own->transform());
        }
    }
    if (pedestal != nullptr) {
        row.pedestal.rect.CopyTo(*pedestal);
        // The row has the last word on whether the pedestal shows, whatever was switched on above.
        pedestal->gameObject()->SetActive(row.pedestal.active);
        engine::GameObject* child =
            pedestal->gameObject()->childCount() > 0 ? pedestal->gameObject()->GetChild(0) : nullptr;
        if (auto* image = child != nullptr ? child->GetComponent<engine::Image>() : nullptr) {
            row.pedestal.child.CopyTo(*image);
            row.pedestal.child.rect.CopyTo(*image->transform());
        }
    }
}

void TubeImage::SetTubeSkin(int index) {
    const GameResources& resources = *Pool::Get<GameResources>();
    if (tube != nullptr && !resources.listTube.empty()) {
        // Only the glass index is clamped: with three sprites, index 7 uses sprite 2, while no
        // pedestal of a group of three is shown for it.
        const int last = static_cast<int>(resources.listTube.size()) - 1;
        tube->SetSprite(resources.listTube[static_cast<std::size_t>(std::clamp(index, 0, last))].tube);
    }
    tubeSkinIndex = index;
    for (engine::Image* image : pedestalGroup) {
        Show(image, false);
    }
    if (index >= 0 && index < static_cast<int>(pedestalGroup.size())) {
        activePedestal = pedestalGroup[static_cast<std::size_t>(index)];
        Show(activePedestal, true);
        // Read after the pedestal is switched on, since a hidden one counts as height 0. A hidden
        // parent or a disabled picture gives 0 as well.
        activePedestalHeight = activePedestal != nullptr &&
                                       activePedestal->gameObject()->activeInHierarchy() &&
                                       activePedestal->enabled()
                                   ? activePedestal->transform()->size().y
                                   : 0.0f;
    }
}

void TubeImage::ShowTubeSkin(int index) {
    SetTubeSkinInfo(index, 4, false);
}

const TubeSkinConfig& TubeImage::GetTubeSkin(int skinIndex) {
    return Pool::Get<GameResources>()->GetTubeSkinConfig(skinIndex);
}

}  // namespace Orlix
