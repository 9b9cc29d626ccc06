/*
 * Builds a small scene that exercises the engine: a tween, a routine, a timed call and a turn made
 * frame by frame. BuildDemoScene creates the children "Spinner" and "Pulse" and then adds the
 * director to their parent. The director's Start finds both by those names, so the names must
 * match.
 */
#include "app/common/DemoScene.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "platform/Log.h"

namespace Orlix::app {

namespace {

// Spins its object, pulses a child with an endless tween and counts seconds in a routine.
class DemoDirector final : public engine::Cloneable<DemoDirector, engine::Behaviour> {
public:
    void Start() override {
        m_spinner = gameObject()->Find("Spinner");
        // Used below without a null check, so this child must exist before Start runs.
        engine::GameObject* pulse = gameObject()->Find("Pulse");
        engine::RectTransform* pulseTransform = pulse->transform();
        engine::Tweens::To([pulseTransform](engine::Vector3 s) { pulseTransform->SetLocalScale(s); },
                           engine::Vector3::one(), engine::Vector3{1.2f, 1.2f, 1.0f}, 0.5f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(pulse);
        StartRoutine(CountSeconds());
        CallLater("hello", 0.25f, [] { platform::Log("Demo: a timed call ran"); });
    }

    void Update() override {
        if (m_spinner != nullptr) {
            auto* t = m_spinner->transform();
            // Scaling by deltaTime keeps the speed the same at any frame rate: at 1/60 s a frame
            // the step is 1.5.
            t->SetLocalRotation(t->localRotation() + 90.0f * engine::Time::deltaTime());
        }
    }

    void OnApplicationQuit() override {
        platform::Log("Demo: " + std::to_string(engine::Time::frameCount()) + " frames, " +
                      std::to_string(m_seconds) + " s counted");
    }

private:
    engine::Routine CountSeconds() {
        for (;;) {
            // Each wait hands control back to the engine; without it this endless loop would never
            // return. Counting after the wait means that only full seconds are counted.
            co_await engine::WaitSeconds{1.0f};
            ++m_seconds;
            platform::Log("Demo: second " + std::to_string(m_seconds));
        }
    }

    engine::GameObject* m_spinner = nullptr;  // a child: lives as long as this behaviour
    int m_seconds = 0;
};

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("Demo");
    engine::GameObject* spinner = root->CreateChild("Spinner");
    spinner->transform()->SetSizeDelta({200.0f, 200.0f});
    engine::GameObject* pulse = root->CreateChild("Pulse");
    pulse->transform()->SetLocalPosition({0.0f, -400.0f, 0.0f});
    root->AddComponent<DemoDirector>();
}

}  // namespace Orlix::app
