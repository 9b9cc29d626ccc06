// The level-gift bar of the level-end screen: a gift picture uncovered a little after every won
// level, its percentage, the level's gold and, once a tube skin is won, that skin in the gift's place.
//
// The progress lives in the player record (giftProgressValue, 0 to 1). The cover's fill is the part
// still hidden, so fill 1 hides the gift completely and the text reads (1 - fill) as a percentage.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class GroupLevelGiftProgress final : public engine::Cloneable<GroupLevelGiftProgress, BaseBehaviour> {
public:
    GroupLevelGiftProgress() = default;
    GroupLevelGiftProgress(const GroupLevelGiftProgress& other) = default;

    engine::ObjectHandle<engine::Image> m_GiftShadow;
    engine::ObjectHandle<engine::Text> m_TxtPercent;
    engine::ObjectHandle<engine::GameObject> m_GiftSet;
    // A tube picture, dressed with a skin through ScreenHooks::drawShopItem.
    engine::ObjectHandle<engine::GameObject> tubeImg;
    engine::ObjectHandle<engine::Text> textMoney;

    // Shows the gift, adds this level's random share of progress to the record (capped at 1) and
    // animates the cover from the old progress to the new in 0.5 s, the text following every step.
    void SetShadowFill();
    // "{0}%" with the integer part of (1 - fill) x 100.
    static std::string GetTxtPercent(float fill);
    // True exactly when the bar is full; the progress is then emptied in the record at once (a gift
    // not taken now is lost). The gift button is shown exactly when true.
    bool CheckShowBtnGift(engine::Button* btnGift);
    // The won tube skin in the gift's place.
    void ShowTube(int index);

    void OnDestroy() override { m_FillTween.Kill(); }

private:
    void SetFill(float fill);

    engine::Tween m_FillTween;
};

}  // namespace Orlix
