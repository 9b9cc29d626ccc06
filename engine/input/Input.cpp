/*
 * One static state is written by the input source and read by game code, with no locking, so both
 * belong on the same thread. BeginFrame has to run before MarkDown and MarkUp in a frame because
 * it clears both flags. Position, held and the pressed object carry over until they are set again.
 */
#include "engine/input/Input.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"

namespace engine {

namespace {

struct ActionListener {
    int id;
    std::string action;
    std::function<bool()> fn;
};

struct InputState {
    Vector2 position;
    bool held = false;
    bool down = false;
    bool up = false;
    float pixelsPerUnit = 1.0f;
    ObjectHandle<GameObject> pressed;
    int nextId = 1;
    std::vector<ActionListener> listeners;
};

InputState& State() {
    // Built on first use, so calls made during static initialisation find it ready.
    static InputState state;
    return state;
}

}  // namespace

Vector2 Input::pointerPosition() {
    return State().position;
}
bool Input::GetPointer() {
    return State().held;
}
bool Input::GetPointerDown() {
    return State().down;
}
bool Input::GetPointerUp() {
    return State().up;
}
float Input::pixelsPerUnit() {
    return State().pixelsPerUnit;
}

int Input::AddActionListener(const std::string& action, std::function<bool()> listener) {
    const int id = State().nextId++;
    // An empty listener gets an id but is not stored, so RaiseAction can call fn untested and
    // removing that id changes nothing.
    if (listener) {
        State().listeners.push_back({id, action, std::move(listener)});
    }
    return id;
}

void Input::RemoveActionListener(int id) {
    std::erase_if(State().listeners, [id](const ActionListener& l) { return l.id == id; });
}

void Input::RemoveAllActionListeners() {
    State().listeners.clear();
}

bool Input::RaiseAction(const std::string& action) {
    // A copy: listeners may add or remove listeners while they run.
    const std::vector<ActionListener> listeners = State().listeners;
    bool handled = false;
    for (const ActionListener& l : listeners) {
        // There is no early exit: later listeners of the action run even after one handled it.
        // Because of the copy, a listener removed during the raise still gets this call.
        if (l.action == action && l.fn()) {
            handled = true;
        }
    }
    return handled;
}

void Input::BeginFrame() {
    State().down = false;
    State().up = false;
}

void Input::SetPointer(Vector2 canvasPosition, bool held) {
    State().position = canvasPosition;
    // The down and up flags are left alone, so a press and release within one frame can both be
    // marked although held ends up false.
    State().held = held;
}

GameObject* Input::pressedObject() {
    return State().pressed.Get();
}

void Input::SetPressedObject(GameObject* object) {
    State().pressed = ObjectHandle<GameObject>(object);
}

void Input::SetPixelsPerUnit(float scale) {
    // Zero, negative and not-a-number all become 1, so callers may divide by the scale.
    State().pixelsPerUnit = scale > 0.0f ? scale : 1.0f;
}

void Input::MarkDown() {
    State().down = true;
}
void Input::MarkUp() {
    State().up = true;
}

}  // namespace engine
