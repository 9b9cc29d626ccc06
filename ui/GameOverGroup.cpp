/*
 * Turns the win screen on, then titles it with a random cheer.
 */
#include "ui/GameOverGroup.h"

#include "l10n/LocalizationWrapper.h"
#include "ui/GroupGameOver.h"

void GameOverGroup::Show() {
    gameObject()->SetActive(true);
    Orlix::LocalizationWrapper::Translation(textGameOver, Orlix::GroupGameOver::RandomWinBonus());
}
