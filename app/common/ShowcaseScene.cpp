/*
 * Fills a scene with one camera, one canvas and a sample of each widget, animation and input
 * feature. Everything visible hangs under the canvas root, and objects are made before whatever
 * refers to them: the camera before the canvas, the status text and sparks before the buttons.
 * After building, the scene runs by itself through a per-frame behaviour, a tween and a looping
 * emitter, while button listeners react to taps.
 */
#include "app/common/ShowcaseScene.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::widgets::Child;
using engine::widgets::Label;
using engine::widgets::Picture;

// Turns its object at a steady speed (degrees per second of game time).
class Spinner final : public engine::Cloneable<Spinner, engine::Behaviour> {
public:
    explicit Spinner(float speed) : m_speed(speed) {}
    void Update() override {
        auto* t = transform();
        // Scaling by the frame time keeps the speed independent of the frame rate: at 30 degrees a
        // second, a frame of 1/60 s adds 0.5 degrees and a full turn takes 12 seconds.
        t->SetLocalRotation(t->localRotation() + m_speed * engine::Time::deltaTime());
    }

private:
    float m_speed;
};

}  // namespace

void BuildShowcaseScene(engine::Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(kShowcaseBackground);

    GameObject* root = scene.CreateObject("Showcase");
    root->AddComponent<engine::Canvas>()->SetCamera(camera);

    Label(root, "Title", {0, 860}, {1000, 110}, "Orlix Pour · engine showcase", 64);
    GameObject* panel = Picture(root, "Panel", {0, 300}, {1000, 1080}, "showcase_panel")->gameObject();
    // Each row pairs the suffix of the object's name with its text.
    const char* languages[][2] = {{"en", "Pour the water into the tube"},
                                  {"fr", "Versez l’eau : déjà prêt ?"},
                                  {"de", "Gießen Sie das Wasser über"},
                                  {"ja", "水を注いでください"},
                                  {"ko", "물을 부어 주세요"}};
    // Rows step down by 110 from 380, so the five texts sit at 380, 270, 160, 50 and -60. The loop
    // leaves y at -170, which puts the coin line at -180; a further row would push it down by
    // itself.
    float y = 380;
    for (const auto& [code, text] : languages) {
        Label(panel, std::string("Text_") + code, {0, y}, {900, 90}, text, 54);
        y -= 110;
    }
    Label(panel, "Coins", {0, y - 10}, {900, 90}, R"(Gold <sprite="coin" index=0> 1250)", 54,
          Color::FromRgba8(255, 220, 120));

    // A masked shape that turns: the liquid is bigger than its window and offset, so the mask cuts it.
    GameObject* window =
        Picture(root, "MaskWindow", {-250, -420}, {320, 320}, "showcase_window")->gameObject();
    window->AddComponent<engine::Mask>();
    window->AddComponent<Spinner>(30.0f);
    // A child of the masked window, not of the root, so that the mask applies to it and it turns
    // along with the window.
    Picture(window, "Liquid", {80, -80}, {420, 420}, "showcase_liquid");

    // A tween: a ball swinging left and right for ever.
    GameObject* ball = Picture(root, "Ball", {80, -420}, {90, 90}, "showcase_ball")->gameObject();
    engine::RectTransform* ballTransform = ball->transform();
    // The start value equals the position the ball was created at, so the first step does not
    // jump. Each way takes 1.2 seconds, hence 2.4 for a round trip. The setter holds a raw pointer
    // and may run only while the ball exists.
    engine::Tweens::To([ballTransform](Vector2 p) { ballTransform->SetAnchoredPosition(p); },
                       Vector2{80, -420}, Vector2{420, -420}, 1.2f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(ball);

    // Particle bursts, once a second.
    GameObject* sparksObject = Child(root, "Sparks", {300, -650}, {10, 10});
    auto* sparks = sparksObject->AddComponent<engine::ParticleEmitter>();
    sparks->SetSprite("showcase_spark");
    sparks->SetStartColor(Color::FromRgba8(255, 230, 90));
    sparks->settings().loop = true;
    sparks->settings().duration = 1.0f;
    sparks->settings().burstCount = 24;
    sparks->settings().gravity = {0, -500};

    engine::Text* status = Label(root, "Status", {0, -690}, {1000, 70}, "Tap a button", 44);
    struct ButtonEntry {
        const char* name;
        const char* label;
        const char* sprite;
        float x;
    };
    // The buttons are 320 wide and 340 apart, which leaves a gap of 20 between neighbours.
    const ButtonEntry buttons[] = {{"Button_Play", "Play", "showcase_button_green", -340},
                                   {"Button_Shop", "Shop", "showcase_button_blue", 0},
                                   {"Button_Quit", "Quit", "showcase_button_orange", 340}};
    for (const ButtonEntry& recipe : buttons) {
        engine::Image* image = Picture(root, recipe.name, {recipe.x, -800}, {320, 140}, recipe.sprite);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        Label(image->gameObject(), "Label", {0, 4}, {300, 100}, recipe.label, 52);
        // A std::string makes the test below compare characters rather than pointers, and gives
        // the listener its own copy. The choice depends on the visible label, so renaming "Quit"
        // there would turn that button into an ordinary one.
        const std::string label = recipe.label;
        if (label == "Quit") {
            button->AddListener([] {
                // The engine is looked up at the moment of the tap, and the tap does nothing when
                // there is none.
                if (engine::Engine* e = engine::Engine::Current()) {
                    e->Quit();
                }
            });
        } else {
            // Handles are captured instead of raw pointers and asked again on each tap, so the
            // listener skips the text or the emitter if that object is gone.
            button->AddListener([status = engine::ObjectHandle<engine::Text>(status),
                                 sparks = engine::ObjectHandle<engine::ParticleEmitter>(sparks), label] {
                if (engine::Text* t = status.Get()) {
                    t->SetText("Tapped: " + label);
                }
                if (engine::ParticleEmitter* p = sparks.Get()) {
                    p->Emit(24);
                }
            });
        }
    }
}

}  // namespace app
