#include "ui/GameOverGroup.h"

#include "levels/RandomUtils.h"
#include "ui/GroupGameOver.h"

void GameOverGroup::Show() {
    gameObject()->SetActive(true);
    if (engine::Text* title = textGameOver.Get()) {
        title->SetText(RandomUtils::Sample(Orlix::GroupGameOver::TextWinBonus));
    }
}
