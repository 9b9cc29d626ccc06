// The engine's input source (frame step 1): reads window events, or events injected by tests and
// autoplay, and turns them into taps on UI objects, typing into the focused field, named actions,
// focus moves and taps without a pointer, quitting and pausing.
//
// A press hits the topmost raycast target under the pointer; the button it belongs to (the target's
// object or the nearest one above it) becomes pressed. The release clicks that button only when it
// is over the same button again. Nothing under the topmost target is reached. A press outside any
// input field takes the focus away from the focused one.
#pragma once

#include <deque>
#include <memory>

#include "engine/core/FrameHooks.h"
#include "engine/core/ObjectHandle.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/CanvasViewport.h"

namespace engine {

class Button;
class GameObject;
class SdlEventTranslator;

class UiInput final : public InputSource {
public:
    // `viewport` is the one the presenter draws with (kept up to date by it).
    explicit UiInput(const CanvasViewport& viewport);
    ~UiInput() override;

    // Reads SDL's event queue each frame through this translator (not owned); null stops it.
    void ReadSdlEvents(SdlEventTranslator* translator) { m_Sdl = translator; }
    // Queues an event for the next Poll (pointer positions in target pixels).
    void Inject(const InputEvent& event);
    // Queues a press and a release at the centre of an object's rectangle; false when the object
    // is not on a canvas. The tap goes through the raycast like a real one.
    bool Tap(const GameObject& object);

    void Poll(Engine& engine) override;

    // The keyboard and gamepad focus (see FocusNavigator).
    FocusNavigator& Focus() { return m_Focus; }

private:
    void Handle(Engine& engine, const InputEvent& e);
    Vector2 ToCanvas(float px, float py) const;

    const CanvasViewport& m_Viewport;
    SdlEventTranslator* m_Sdl = nullptr;
    std::deque<InputEvent> m_Queue;
    ObjectHandle<Button> m_Pressed;
    bool m_Held = false;
    Vector2 m_Position;
    FocusNavigator m_Focus{m_Viewport};
};

}  // namespace engine
