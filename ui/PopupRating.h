// The rating popup: asks for a store review at the end of every third level until the player has
// rated; declining only puts the question off to the next multiple of three.
#pragma once

#include <string>

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "ui/BasePopup.h"

namespace Orlix {

class PopupRating final : public engine::Cloneable<PopupRating, BasePopup> {
public:
    PopupRating() = default;
    PopupRating(const PopupRating& other) = default;

    engine::ObjectHandle<engine::Button> buttonRate;
    engine::ObjectHandle<engine::Button> buttonNoThank;

    // On "GamePlay.GAME_OVER" outside bonus levels, unrated, at a level number that is a multiple
    // of 3: shows itself.
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    // Whether a level end at this level number asks for a rating.
    static bool IsRatingDue(int levelUser, bool isInBonusLevel, bool haveAlreadyRate);
    void OnClickRate();
    void OnClickNoThank();

protected:
    void OnSetUp() override;
};

}  // namespace Orlix
