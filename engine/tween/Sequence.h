// A timeline of tweens and callbacks that plays as one tween.
//
// A tween added to a sequence is driven by it (it no longer runs alone) and dies with it.
// Times are seconds from the sequence's start. Append places after everything added so far,
// Join at the start of the element added last, Insert at a given time. Callbacks fire when the
// timeline passes their time (a callback at 0 fires on the first advance of each loop).
// A tween's delay and loops must be set before it is added: they fix its place on the timeline.
// The timeline itself runs linearly; SetEase on a sequence has no effect.
#pragma once

#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetId(std::string id) {
        Tween::SetId(std::move(id));
        return *this;
    }
    Sequence& SetTarget(GameObject* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }

private:
    friend class TweenRunner;
    using Tween::Tween;
};

}  // namespace engine
