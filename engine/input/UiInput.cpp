/*
 * Gathers input events in one queue and carries them out in order when Poll runs. Inject and Tap
 * append to the queue; Poll adds what SDL reported, passes each event to Handle, then publishes
 * the final pointer state to Input. A press and its release are separate events linked by
 * m_Pressed, so a click needs both.
 */
#include "engine/input/UiInput.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventTranslator.h"
#include "engine/input/ShortcutMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/InputField.h"

namespace engine {

UiInput::UiInput(const CanvasViewport& viewport) : m_Viewport(viewport) {}

UiInput::~UiInput() = default;

void UiInput::Inject(const InputEvent& event) {
    m_Queue.push_back(event);
}

bool UiInput::Tap(const GameObject& object) {
    Vector2 centre;
    // An object without a centre queues nothing, so no press is left without its release.
    if (!CanvasRenderer::CentreInPixels(object, m_Viewport, centre)) {
        return false;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::PointerDown;
    e.x = centre.x;
    e.y = centre.y;
    Inject(e);
    e.kind = InputEvent::Kind::PointerUp;
    Inject(e);
    return true;
}

Vector2 UiInput::ToCanvas(float px, float py) const {
    const RenderPoint p = m_Viewport.ToCanvas(px, py);
    return {p.x, p.y};
}

void UiInput::Poll(Engine& engine) {
    Input::BeginFrame();
    if (m_Sdl != nullptr) {
        // Set before translating, because the translator uses it to tell typing from shortcuts.
        m_Sdl->SetTextEntry(InputField::Focused() != nullptr);
        std::vector<InputEvent> events;
        SDL_Event ev;
        while (SDL_PollEvent(&ev) != 0) {
            m_Sdl->Translate(ev, events);
        }
        // Goes behind events already injected, so those are handled first.
        m_Queue.insert(m_Queue.end(), events.begin(), events.end());
    }
    while (!m_Queue.empty()) {
        // Copied and popped before handling, so an event injected meanwhile joins the end of the
        // queue and still runs in this Poll.
        const InputEvent e = m_Queue.front();
        m_Queue.pop_front();
        Handle(engine, e);
    }
    Input::SetPointer(m_Position, m_Held);
    Input::SetPixelsPerUnit(m_Viewport.Scale());
    if (m_Focus.Focused() != nullptr) {
        m_Focus.Refresh(engine.scene());
    }
}

namespace {

// The button a hit belongs to: on the hit object or the nearest one above it.
Button* ButtonFor(GameObject* object) {
    return object != nullptr ? object->GetComponentInParent<Button>() : nullptr;
}

}  // namespace

void UiInput::Handle(Engine& engine, const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::PointerMove:
            m_Position = ToCanvas(e.x, e.y);
            break;
        case Kind::PointerDown: {
            m_Position = ToCanvas(e.x, e.y);
            m_Held = true;
            Input::MarkDown();
            m_Focus.Clear();
            // The raycast takes the raw pixel position, not the canvas position stored above.
            const UiHit hit = CanvasRenderer::Raycast(engine.scene(), m_Viewport, {e.x, e.y});
            Input::SetPressedObject(hit.object);
            InputField* field =
                hit.object != nullptr ? hit.object->GetComponentInParent<InputField>() : nullptr;
            // The old field loses the focus before another gains it; pressing the field that
            // already has it skips this.
            if (InputField* focused = InputField::Focused(); focused != nullptr && focused != field) {
                focused->Unfocus();
            }
            if (field != nullptr && field->interactable()) {
                field->Focus();
            }
            Button* button = ButtonFor(hit.object);
            // When a second press arrives with no release between, the earlier button must not
            // stay marked as pressed.
            if (Button* old = m_Pressed.Get()) {
                old->SetPressed(false);
            }
            // A button that is not clickable is stored as null, so the later release does nothing.
            m_Pressed = (button != nullptr && button->IsClickable()) ? button : nullptr;
            if (Button* b = m_Pressed.Get()) {
                b->SetPressed(true);
            }
            break;
        }
        case Kind::PointerUp: {
            m_Position = ToCanvas(e.x, e.y);
            m_Held = false;
            Input::MarkUp();
            Button* pressed = m_Pressed.Get();
            // Cleared before Click, so whatever the click sets off finds no press still pending.
            m_Pressed.Reset();
            if (pressed == nullptr) {
                break;
            }
            pressed->SetPressed(false);
            const UiHit hit = CanvasRenderer::Raycast(engine.scene(), m_Viewport, {e.x, e.y});
            // Releasing elsewhere finds another button or null, so there is no click.
            if (ButtonFor(hit.object) == pressed) {
                pressed->Click();
            }
            break;
        }
        case Kind::Text:
            if (InputField* f = InputField::Focused()) {
                f->Type(e.text);
            }
            break;
        case Kind::Edit:
            if (InputField* f = InputField::Focused()) {
                f->Edit(e.key);
            }
            break;
        case Kind::Action:
            // The order matters: a focused field takes quit first, then focus navigation may use
            // the action, then it is raised by name. Only a quit for which RaiseAction returns
            // false ends the game here.
            if (InputField* f = InputField::Focused(); f != nullptr && e.text == actions::kQuit) {
                f->Unfocus();  // Escape while typing leaves the field, not the game
                break;
            }
            if (m_Focus.Handle(engine.scene(), e.text)) {
                break;
            }
            if (!Input::RaiseAction(e.text) && e.text == actions::kQuit) {
                engine.Quit();
            }
            break;
        case Kind::QuitRequest:
            engine.Quit();
            break;
        case Kind::Pause:
            engine.Pause(e.paused);
            break;
        case Kind::Resize:
            break;
    }
}

}  // namespace engine
