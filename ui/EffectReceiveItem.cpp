/*
 * Runs the reveal of a received item and hands control to the claim action. StartEffect hides the
 * glow and the claim button, draws the item and opens the card; the card's callback then brings
 * both back, and a claim click closes the effect and runs onClaimCard.
 */
#include "ui/EffectReceiveItem.h"

#include "ui/ScreenHooks.h"

namespace Orlix {

// A listener id of 0 means not bound, so a repeated Awake adds no second listener and one click
// claims once.
void EffectReceiveItem::Awake() {
    engine::ObjectHandle<EffectReceiveItem> self(this);
    if (engine::Button* claim = buttonClaim.Get(); claim != nullptr && m_ClaimListener == 0) {
        m_ClaimListener = claim->AddListener([self] {
            if (EffectReceiveItem* effect = self.Get()) {
                effect->OnClickClaim();
            }
        });
    }
}

void EffectReceiveItem::OnDestroy() {
    if (engine::Button* claim = buttonClaim.Get(); claim != nullptr && m_ClaimListener != 0) {
        claim->RemoveListener(m_ClaimListener);
    }
    m_ClaimListener = 0;
}

void EffectReceiveItem::StartEffect(int currentItemTab, int itemIndex) {
    gameObject()->SetActive(true);
    if (engine::GameObject* glow = glowEffect.Get()) {
        glow->SetActive(false);
    }
    if (engine::Button* claim = buttonClaim.Get()) {
        claim->gameObject()->SetActive(false);
    }
    if (engine::GameObject* content = shopTabItemContent.Get()) {
        ScreenHooks::Get().drawShopItem(content, currentItemTab, itemIndex);
    }
    CardBase* card = cardEffect.Get();
    if (card == nullptr) {
        return;
    }
    engine::ObjectHandle<EffectReceiveItem> self(this);
    card->OpenCard([self] {
        EffectReceiveItem* effect = self.Get();
        if (effect == nullptr) {
            return;
        }
        if (engine::GameObject* glow = effect->glowEffect.Get()) {
            glow->SetActive(true);
        }
        if (engine::Button* claim = effect->buttonClaim.Get()) {
            claim->gameObject()->SetActive(true);
        }
    });
}

void EffectReceiveItem::OnClickClaim() {
    gameObject()->SetActive(false);
    if (onClaimCard) {
        // Runs from a copy, because the action may replace onClaimCard while it is still running.
        auto action = onClaimCard;
        action();
    }
}

}  // namespace Orlix
