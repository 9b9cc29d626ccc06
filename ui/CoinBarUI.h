// The gold counter of the top bar: a button opening the shop, the amount and the coin icon that
// flying coins aim at.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class CoinBarUI final : public engine::Cloneable<CoinBarUI, BaseBehaviour> {
public:
    CoinBarUI() = default;
    CoinBarUI(const CoinBarUI& other) = default;

    engine::ObjectHandle<engine::GameObject> btnBar;
    engine::ObjectHandle<engine::Text> txtCoin;
    engine::ObjectHandle<engine::GameObject> coinIcon;

    void SetTextCoin(std::int64_t money) {
        if (engine::Text* text = txtCoin.Get()) {
            text->SetText(std::to_string(money));
        }
    }
    void SetActive(bool isActive) { gameObject()->SetActive(isActive); }
};

}  // namespace Orlix
