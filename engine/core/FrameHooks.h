// The pluggable ends of the frame: reading input (step 1) and drawing the frame (step 9).
#pragma once

namespace engine {

class Engine;

// Step 1: turns pending window or test events into the engine's input state.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(Engine& engine) = 0;
};

// Step 9: draws the scene (a window, an offscreen target, or nothing).
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void Present(Engine& engine) = 0;
};

}  // namespace engine
