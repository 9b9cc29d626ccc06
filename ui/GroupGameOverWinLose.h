// The win banner of the first level-end screen version: two bands that slide in from either side,
// a cheer that springs up with an elastic ease and a crown that grows to full size.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class GroupGameOverWinLose final : public engine::Cloneable<GroupGameOverWinLose, BaseBehaviour> {
public:
    GroupGameOverWinLose() = default;
    GroupGameOverWinLose(const GroupGameOverWinLose& other) = default;

    engine::ObjectHandle<engine::GameObject> rectangle1;
    engine::ObjectHandle<engine::GameObject> rectangle2;
    engine::ObjectHandle<engine::Text> textWinLost;
    engine::ObjectHandle<engine::GameObject> imageCrown;
    float effectDuration = 0.3f;
    float rect2StartY = 100.0f;

    // Bands to their start places (off screen), cheer and crown at a tenth of their size, then all
    // four home over effectDuration. The homes are the bands' places when first called.
    void ShowTween();

    void OnDestroy() override;

private:
    engine::Vector3 m_Rect1Home{};
    engine::Vector3 m_Rect2Home{};
    std::array<engine::Tween, 4> m_Tweens{};
};

}  // namespace Orlix
