// The reveal of a received shop item: a card rises and turns over to show the item, a glow lights
// behind it and the claim button appears; claiming closes the effect and runs onClaimCard.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "framework/BaseBehaviour.h"
#include "ui/CardBase.h"

namespace Orlix {

class EffectReceiveItem final : public engine::Cloneable<EffectReceiveItem, BaseBehaviour> {
public:
    EffectReceiveItem() = default;
    EffectReceiveItem(const EffectReceiveItem& other) = default;

    // Where the item is drawn (on the card's face), through the shop's item drawing.
    engine::ObjectHandle<engine::GameObject> shopTabItemContent;
    engine::ObjectHandle<engine::Button> buttonClaim;
    engine::ObjectHandle<CardBase> cardEffect;
    engine::ObjectHandle<engine::GameObject> glowEffect;
    std::function<void()> onClaimCard;

    void StartEffect(int currentItemTab, int itemIndex);
    void OnClickClaim();

    void Awake() override;
    void OnDestroy() override;

private:
    int m_ClaimListener = 0;
};

}  // namespace Orlix
