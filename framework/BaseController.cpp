#include "framework/BaseController.h"

#include "engine/core/GameObject.h"
#include "framework/Controllers.h"
#include "framework/Pool.h"
#include "gameplay/Game.h"
#include "gameplay/GameConfig.h"
#include "gameplay/GamePlayGroup.h"
#include "player/PlayerSecret.h"
#include "services/ServicesController.h"
#include "ui/UIGroup.h"

namespace Orlix {

bool BaseController::IsActive() const {
    return gameObject() != nullptr && gameObject()->activeSelf();
}

Orlix::Game& BaseController::Game() const {
    return *Pool::Get<Orlix::Game>();
}

GameConfig& BaseController::Config() const {
    return *Pool::Get<GameConfig>();
}

Orlix::PlayerSecret& BaseController::PlayerData() const {
    return *Pool::Get<Orlix::PlayerSecret>();
}

GamePlayGroup* BaseController::GamePlay() const {
    return Pool::Get<GamePlayGroup>();
}

Orlix::UIGroup* BaseController::UI() const {
    return Pool::Get<Orlix::UIGroup>();
}

ServicesController* BaseController::Services() const {
    return Controllers::Get<ServicesController>();
}

namespace {

GamePlayUIGroup* PlayScreen(const UIGroup* ui) {
    return ui != nullptr ? ui->gamePlayUIGroup.Get() : nullptr;
}

}  // namespace

void BaseController::UpdateAbTestAdOneTube() const {
    GamePlayUIGroup* screen = PlayScreen(UI());
    if (screen == nullptr) {
        return;
    }
    const bool isOn = Game().isHaveAdsOneTube;
    if (engine::GameObject* adsButton = screen->adsOneTubeBtn.Get()) {
        adsButton->SetActive(isOn);
    }
    if (engine::GameObject* replay = screen->replayBtn.Get()) {
        engine::RectTransform* rect = replay->transform();
        const engine::Vector2 anchor = isOn ? engine::Vector2{0.0f, 1.0f} : engine::Vector2{1.0f, 1.0f};
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetAnchoredPosition(isOn ? engine::Vector2{125.0f, 0.0f} : engine::Vector2{-125.0f, 0.0f});
    }
}

void BaseController::UpdateAbTestUndo() const {
    GamePlayUIGroup* screen = PlayScreen(UI());
    if (screen == nullptr) {
        return;
    }
    if (engine::GameObject* undo = screen->undoBtn.Get()) {
        undo->SetActive(Game().isHaveUndo);
    }
}

}  // namespace Orlix
