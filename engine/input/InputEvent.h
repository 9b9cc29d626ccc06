// What the input layer hands to the engine each frame, free of SDL types.
//
// Pointer positions are window pixels (physical, HiDPI-scaled) at this stage; the canvas turns
// them into canvas units. Mouse and touch both arrive as the one pointer.
#pragma once

#include <string>

namespace engine {

// Editing keys an input field understands.
enum class EditKey { None, Backspace, Delete, Left, Right, Home, End, Enter };

struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerUp,
        PointerMove,
        Text,         // typed text (UTF-8)
        Edit,         // an editing key
        Action,       // a named shortcut action ("undo", "restart", "hint", "quit")
        QuitRequest,  // the window was closed
        Pause,        // focus lost or window minimised (paused = true), or back (false)
        Resize,       // the window changed size
    };
    Kind kind = Kind::PointerMove;
    float x = 0.0f;  // pointer: window pixels
    float y = 0.0f;
    std::string text;  // Text: the characters; Action: the action name
    EditKey key = EditKey::None;
    bool paused = false;
};

}  // namespace engine
