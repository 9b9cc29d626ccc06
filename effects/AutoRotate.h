// A spinner: while enabled, turns its object about Direction by Speed degrees a second, in steps
// of 0.02 s of real time (clockwise on screen with the default direction).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class AutoRotate : public engine::Cloneable<AutoRotate, BaseBehaviour> {
public:
    AutoRotate() = default;
    AutoRotate(const AutoRotate& other) : Cloneable(other), Direction(other.Direction), Speed(other.Speed) {}

    engine::Vector3 Direction{0.0f, 0.0f, -1.0f};
    float Speed = 100.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Spin();
    engine::RoutineHandle m_Routine;
};

}  // namespace Orlix
