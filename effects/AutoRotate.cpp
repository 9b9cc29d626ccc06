#include "effects/AutoRotate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Orlix {

void AutoRotate::OnEnable() {
    m_Routine = StartRoutine(Spin());
}

void AutoRotate::OnDisable() {
    StopRoutine(m_Routine);
    m_Routine = {};
}

engine::Routine AutoRotate::Spin() {
    Direction = {0.0f, 0.0f, -1.0f};
    while (true) {
        co_await engine::WaitRealSeconds{0.02f};
        engine::RectTransform* rect = transform();
        // Only turns about the screen's axis are drawn; Direction.z carries the sense of turning.
        engine::Vector3 euler = rect->localEulerAngles();
        euler.z += Direction.z * Speed * 0.02f;
        euler.x += Direction.x * Speed * 0.02f;
        euler.y += Direction.y * Speed * 0.02f;
        rect->SetLocalEulerAngles(euler);
    }
}

}  // namespace Orlix
