// What game code may ask of input: the pointer in canvas units and named actions. No SDL here.
//
// The pointer state is that of the current frame (set at step 1); Down/Up are true only in the
// frame the press or release happened. Action listeners run at step 1 in the order they were
// added; a listener answers true when it handled the action. The "quit" action ends the run
// through Engine::Quit unless a listener handled it (a popup may take it as "back").
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

class Input {
public:
    static Vector2 pointerPosition();  // canvas units of the first canvas (no camera), y up
    static bool GetPointer();          // held down
    static bool GetPointerDown();      // pressed this frame
    static bool GetPointerUp();        // released this frame
    // Window pixels per canvas unit of the frame's target (1 until an input source sets it), so a
    // distance the player moves can be measured on the screen rather than on the canvas.
    static float pixelsPerUnit();
    // The topmost raycast target under the pointer at its last press (nullptr for none, or once it
    // is destroyed): what a press that reads the raw pointer may take as meant for it.
    static GameObject* pressedObject();

    static int AddActionListener(const std::string& action, std::function<bool()> listener);
    static void RemoveActionListener(int id);
    static void RemoveAllActionListeners();
    // Runs the listeners of an action; true when one of them handled it.
    static bool RaiseAction(const std::string& action);

    // Used by the input source at step 1.
    static void BeginFrame();
    static void SetPointer(Vector2 canvasPosition, bool held);
    static void SetPixelsPerUnit(float scale);
    static void SetPressedObject(GameObject* object);
    static void MarkDown();
    static void MarkUp();
};

}  // namespace engine
