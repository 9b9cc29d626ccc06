/*
 * Lets a small handle reach a tween's state without owning it. Each call looks the state up
 * through Core, which yields null for a stale handle; a setting then changes nothing but still
 * returns the handle, so chains keep working. The Sequence methods use the same lookup, pick a
 * start time from the sequence's state and leave the placing to the runner.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace engine {

// The serial tells this handle's runner from one belonging to another engine, where index and
// generation could match an unrelated tween. Serial 0 marks a default-built handle.
TweenRunner* Tween::Runner() const {
    Engine* engine = Engine::Current();
    if (engine == nullptr || m_runner == 0 || engine->tweens().serial() != m_runner) {
        return nullptr;
    }
    return &engine->tweens();
}

TweenCore* Tween::Core() const {
    TweenRunner* runner = Runner();
    return runner != nullptr ? runner->Resolve(m_index, m_generation) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Core()) {
        c->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = Core()) {
        // NaN fails the comparison too, so it becomes 0 like a negative delay.
        c->delay = seconds > 0.0f ? seconds : 0.0;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Core()) {
        c->loops = loops < 0 ? -1 : loops;
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* c = Core()) {
        c->id = std::move(id);
    }
    return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
    if (TweenCore* c = Core()) {
        c->target = ObjectHandle<GameObject>(target);
        // Tells a tween that never had a target from one whose object is gone; the runner ends
        // only the latter.
        c->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenCore* c = Core()) {
        c->unscaled = unscaledTime;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenCore* c = Core()) {
        c->onUpdate = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenCore* c = Core()) {
        c->onComplete = std::move(fn);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenCore* c = Core()) {
        Runner()->Kill(*c, complete);
    }
}

bool Tween::IsActive() const {
    return Core() != nullptr;
}

float Tween::Duration() const {
    TweenCore* c = Core();
    return c != nullptr ? static_cast<float>(c->duration) : 0.0f;
}

float Tween::Elapsed() const {
    TweenCore* c = Core();
    return c != nullptr ? static_cast<float>(c->elapsed) : 0.0f;
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenCore* c = Core()) {
        // The present duration is the end of the timeline: after 0.3 s of content, a 0.5 s tween
        // starts at 0.3 and the sequence grows to 0.8.
        Runner()->AddToSequence(*c, tween.m_index, tween.m_generation, c->duration, false);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenCore* c = Core()) {
        // Intervals and callbacks leave lastChildStart alone, so a Join after them still lines up
        // with the last tween.
        Runner()->AddToSequence(*c, tween.m_index, tween.m_generation, c->lastChildStart, true);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (TweenCore* c = Core()) {
        Runner()->AddToSequence(*c, tween.m_index, tween.m_generation, atSeconds > 0.0f ? atSeconds : 0.0,
                                false);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenCore* c = Core()) {
        Runner()->AddInterval(*c, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenCore* c = Core()) {
        // A callback takes no time, so a tween appended next starts at the same moment.
        Runner()->AddCallback(*c, c->duration, std::move(fn));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (TweenCore* c = Core()) {
        Runner()->AddCallback(*c, atSeconds, std::move(fn));
    }
    return *this;
}

}  // namespace engine
