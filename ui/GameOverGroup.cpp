#include "ui/GameOverGroup.h"

#include "ui/GroupGameOver.h"

namespace Orlix {

void GameOverGroup::Show() {
    gameObject()->SetActive(true);
    if (engine::Text* title = textGameOver.Get()) {
        title->SetText(Orlix::GroupGameOver::RandomWinBonus());
    }
}

}  // namespace Orlix
