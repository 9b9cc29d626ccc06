// Creating and killing tweens on the current engine (Engine::Current()).
//
// A tween created during a frame first advances at step 6 of that same frame (one created
// during step 6 itself, at the next frame); each frame it advances by the frame's time
// (Time::deltaTime, or unscaled with SetUpdate(true)) times the global speed.
// A setter that writes into an object must name it with SetTarget, so the tween dies with it.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

class Tweens {
public:
    // The setter receives from..to along the ease (beyond them for overshooting eases).
    static Tween To(std::function<void(float)> setter, float from, float to, float duration);
    static Tween To(std::function<void(Vector2)> setter, Vector2 from, Vector2 to, float duration);
    static Tween To(std::function<void(Vector3)> setter, Vector3 from, Vector3 to, float duration);
    static Tween To(std::function<void(Color)> setter, Color from, Color to, float duration);
    // A tween that only waits (useful in sequences and as a timer).
    static Tween Delay(float duration);

    static Sequence NewSequence();

    // Kills every active tween with that id; returns how many.
    static int Kill(const std::string& id, bool complete = false);
    // Kills every active tween whose target is that object; returns how many.
    static int KillTarget(const GameObject* target, bool complete = false);
    static void KillAll(bool complete = false);
    static int ActiveCount();

    // One factor for every tween's time (1 normal, 0 frozen); negative values count as 0.
    static void SetGlobalSpeed(float speed);
    static float GlobalSpeed();
};

}  // namespace engine
