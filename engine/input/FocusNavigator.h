// Play without a pointer: a focus ring that arrow keys, a gamepad's D-pad or stick move across the
// buttons the player could tap, a tap on the focused button, and direct taps on numbered targets.
//
// A button takes part when it is clickable and a pointer tap at its centre would reach it (nothing
// drawn over it catches the tap), so a popup or a click blocker keeps the focus on what it covers.
// A move goes to the nearest button in that direction, preferring ones in line. The ring is four
// thin bars in a child object "FocusRing" of the focused button, drawn last over it; a pointer press
// clears the focus and hides the ring. Main thread; owned by the input source (UiInput).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/input/ShortcutMap.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasViewport.h"

namespace engine {

class GameObject;
class Scene;

class FocusNavigator {
public:
    static constexpr const char* kRingName = "FocusRing";

    explicit FocusNavigator(const CanvasViewport& viewport) : m_Viewport(viewport) {}

    // The objects digit keys tap, in number order (asked at each key press); none by default.
    void SetNumberedTargets(std::function<std::vector<GameObject*>()> targets) {
        m_Targets = std::move(targets);
    }
    void SetRingColor(Color color) { m_RingColor = color; }

    // Handles a focus action; false for actions that are not the navigator's.
    bool Handle(Scene& scene, const std::string& action);
    // Forgets the focus and hides the ring (a pointer press).
    void Clear();
    // Keeps the ring on the focused button, or hides it when that button can no longer be reached.
    void Refresh(Scene& scene);

    Button* Focused() const { return m_Focused.Get(); }
    // Every button a tap could reach now, in scene order.
    std::vector<Button*> Reachable(Scene& scene) const;

private:
    bool IsReachable(Scene& scene, Button& button) const;
    void Move(Scene& scene, float dx, float dy);
    void Focus(Button* button);
    void PlaceRing();

    const CanvasViewport& m_Viewport;
    std::function<std::vector<GameObject*>()> m_Targets;
    ObjectHandle<Button> m_Focused;
    ObjectHandle<GameObject> m_Ring;
    Color m_RingColor = Color::FromRgba8(255, 221, 64);
};

}  // namespace engine
