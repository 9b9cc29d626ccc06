// The wrong-move message: a panel that slides down from above, stays a moment and slides back up.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class GroupInvalidMove final : public engine::Cloneable<GroupInvalidMove, BaseBehaviour> {
public:
    // Units above its rest position the panel starts from and leaves to.
    static constexpr float kSlideHeight = 320.0f;

    GroupInvalidMove() = default;
    GroupInvalidMove(const GroupInvalidMove& other)
        : Cloneable(other), animObj(other.animObj), content(other.content) {}

    engine::ObjectHandle<engine::GameObject> animObj;
    engine::ObjectHandle<engine::Text> content;

    // Stops a message still showing, shows msg (a term) in the player's language, logs "show invalid", slides
    // in over timeMove with an overshooting ease-out, stays timeStay, slides out over timeMove with an
    // overshooting ease-in, hides the panel and runs onComplete when given.
    void Show(float timeMove, float timeStay, const std::string& msg, std::function<void()> onComplete);
    bool IsShowing() const { return m_TweenShow.IsActive(); }

private:
    engine::Tween m_TweenShow;
    engine::Vector2 m_RestPosition;
    bool m_HasRestPosition = false;
};

}  // namespace Orlix
