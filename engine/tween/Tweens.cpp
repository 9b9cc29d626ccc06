/*
 * Forwards each static call to the TweenRunner of whichever engine is current at that moment, and
 * keeps no state of its own. Creating calls go through CurrentRunner, which logs when there is no
 * engine, and then return a default handle. Kill, count and speed calls skip the log and fall back
 * to 0, to 1 or to doing nothing. The typed To overloads meet in Make, which wraps the setter in
 * the float-progress callback that the runner stores.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "platform/Log.h"

namespace engine {

namespace {

TweenRunner* CurrentRunner() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        platform::LogError("Tweens: no engine; the tween does not run");
        return nullptr;
    }
    return &engine->tweens();
}

template <typename T>
Tween Make(std::function<void(T)> setter, T from, T to, float duration) {
    TweenRunner* runner = CurrentRunner();
    // The runner is looked up before the setter is tested, so a missing engine is logged even for
    // an empty setter, while an empty setter alone gives a default handle silently.
    if (runner == nullptr || !setter) {
        return {};
    }
    return runner->Create(
        [setter = std::move(setter), from, to](float e) {
            if constexpr (std::is_same_v<T, float>) {
                // e may leave 0..1 with an overshooting ease: from 10 to 20 at e = 1.1 gives 21.
                // The other types use LerpUnclamped to overshoot in the same way.
                setter(from + (to - from) * e);
            } else {
                setter(T::LerpUnclamped(from, to, e));
            }
        },
        duration);
}

}  // namespace

Tween Tweens::To(std::function<void(float)> setter, float from, float to, float duration) {
    return Make<float>(std::move(setter), from, to, duration);
}
Tween Tweens::To(std::function<void(Vector2)> setter, Vector2 from, Vector2 to, float duration) {
    return Make<Vector2>(std::move(setter), from, to, duration);
}
Tween Tweens::To(std::function<void(Vector3)> setter, Vector3 from, Vector3 to, float duration) {
    return Make<Vector3>(std::move(setter), from, to, duration);
}
Tween Tweens::To(std::function<void(Color)> setter, Color from, Color to, float duration) {
    return Make<Color>(std::move(setter), from, to, duration);
}

Tween Tweens::Delay(float duration) {
    TweenRunner* runner = CurrentRunner();
    return runner != nullptr ? runner->Create(nullptr, duration) : Tween{};
}

Sequence Tweens::NewSequence() {
    TweenRunner* runner = CurrentRunner();
    return runner != nullptr ? runner->CreateSequence() : Sequence{};
}

int Tweens::Kill(const std::string& id, bool complete) {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->tweens().KillById(id, complete) : 0;
}

int Tweens::KillTarget(const GameObject* target, bool complete) {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->tweens().KillByTarget(target, complete) : 0;
}

void Tweens::KillAll(bool complete) {
    if (Engine* engine = Engine::Current()) {
        engine->tweens().KillAll(complete);
    }
}

int Tweens::ActiveCount() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->tweens().activeCount() : 0;
}

void Tweens::SetGlobalSpeed(float speed) {
    if (Engine* engine = Engine::Current()) {
        engine->tweens().SetGlobalSpeed(speed);
    }
}

float Tweens::GlobalSpeed() {
    Engine* engine = Engine::Current();
    // 1 is the neutral factor.
    return engine != nullptr ? engine->tweens().globalSpeed() : 1.0f;
}

}  // namespace engine
