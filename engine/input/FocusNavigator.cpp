/*
 * Turns focus actions into a choice among the buttons now reachable and shows that choice with a
 * ring object. Handle maps an action to a move or a click and then calls Refresh, because a click
 * may have changed what can be reached. Candidates are gathered from the scene anew for each move,
 * so no button list needs upkeep. The focus and the ring are held by handles, which are read and
 * tested for null at each use.
 */
#include "engine/input/FocusNavigator.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kRingThickness = 8.0f;
constexpr float kRingMargin = 14.0f;

// Lists a parent's button before those of its children. Testing activeSelf is enough because the
// walk starts at the roots and never goes below an inactive object.
void Collect(GameObject& object, std::vector<Button*>& out) {
    if (!object.activeSelf()) {
        return;
    }
    if (auto* button = object.GetComponent<Button>()) {
        out.push_back(button);
    }
    for (const auto& child : object.children()) {
        Collect(*child, out);
    }
}

}  // namespace

bool FocusNavigator::IsReachable(Scene& scene, Button& button) const {
    if (!button.IsClickable() || button.gameObject() == nullptr ||
        !button.gameObject()->activeInHierarchy()) {
        return false;
    }
    Vector2 centre;
    if (!CanvasRenderer::CentreInPixels(*button.gameObject(), m_Viewport, centre)) {
        return false;
    }
    // The ray may hit a label or image inside the button, so the hit is traced up to its nearest
    // Button. A button nested in another therefore counts as itself, not as the outer one.
    const UiHit hit = CanvasRenderer::Raycast(scene, m_Viewport, centre);
    return hit.object != nullptr && hit.object->GetComponentInParent<Button>() == &button;
}

std::vector<Button*> FocusNavigator::Reachable(Scene& scene) const {
    std::vector<Button*> all;
    for (const auto& root : scene.roots()) {
        Collect(*root, all);
    }
    std::vector<Button*> reachable;
    for (Button* button : all) {
        if (IsReachable(scene, *button)) {
            reachable.push_back(button);
        }
    }
    return reachable;
}

bool FocusNavigator::Handle(Scene& scene, const std::string& action) {
    if (action == actions::kFocusLeft) {
        Move(scene, -1, 0);
    } else if (action == actions::kFocusRight) {
        Move(scene, 1, 0);
    } else if (action == actions::kFocusUp) {
        Move(scene, 0, -1);  // pixels grow downwards
    } else if (action == actions::kFocusDown) {
        Move(scene, 0, 1);
    } else if (action == actions::kFocusTap) {
        Button* button = m_Focused.Get();
        if (button == nullptr || !IsReachable(scene, *button)) {
            // A zero move only picks a starting button. The first tap without a usable focus thus
            // shows the ring, and the next one clicks.
            Move(scene, 0, 0);
        } else {
            button->Click();
        }
    } else if (action.starts_with(actions::kTargetPrefix)) {
        // Numbers count from 1: with three targets, 3 picks targets[2] and 4 picks nothing. Text
        // that is no number gives 0 and fails the range test. The action still counts as handled
        // in these cases.
        const int number = std::atoi(action.c_str() + std::char_traits<char>::length(actions::kTargetPrefix));
        const std::vector<GameObject*> targets = m_Targets ? m_Targets() : std::vector<GameObject*>{};
        if (number >= 1 && number <= static_cast<int>(targets.size()) && targets[number - 1] != nullptr) {
            Button* button = targets[number - 1]->GetComponentInParent<Button>();
            if (button != nullptr && IsReachable(scene, *button)) {
                // Focus comes before the click, since the click may hide or destroy the button.
                Focus(button);
                button->Click();
            }
        }
    } else {
        return false;
    }
    Refresh(scene);
    return true;
}

void FocusNavigator::Move(Scene& scene, float dx, float dy) {
    const std::vector<Button*> candidates = Reachable(scene);
    if (candidates.empty()) {
        Focus(nullptr);
        return;
    }
    Button* current = m_Focused.Get();
    Vector2 from;
    // The last test also fills from, the point that the distances below are measured from.
    if (current == nullptr || !IsReachable(scene, *current) ||
        !CanvasRenderer::CentreInPixels(*current->gameObject(), m_Viewport, from)) {
        // No focus yet: start on the first numbered target, else on the first button.
        const std::vector<GameObject*> targets = m_Targets ? m_Targets() : std::vector<GameObject*>{};
        for (GameObject* target : targets) {
            Button* button = target != nullptr ? target->GetComponentInParent<Button>() : nullptr;
            if (button != nullptr && IsReachable(scene, *button)) {
                Focus(button);
                return;
            }
        }
        Focus(candidates.front());
        return;
    }
    if (dx == 0 && dy == 0) {
        return;
    }
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* candidate : candidates) {
        Vector2 at;
        if (candidate == current ||
            !CanvasRenderer::CentreInPixels(*candidate->gameObject(), m_Viewport, at)) {
            continue;
        }
        const float ax = at.x - from.x;
        const float ay = at.y - from.y;
        // With (dx, dy) a unit step along one axis, along is the distance in that direction and
        // across the distance off its line. Going right from (100, 100), a button at (300, 100)
        // scores 200, while one at (200, 150) scores 100 + 2.5 * 50 = 225, so the one in line wins
        // although it is farther away.
        const float along = ax * dx + ay * dy;
        if (along <= 1.0f) {
            continue;  // not in that direction
        }
        const float across = std::abs(ax * dy - ay * dx);
        const float score = along + 2.5f * across;
        // On equal scores the strict test keeps the button that comes first in scene order.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    // With nothing in that direction the focus stays where it is; it does not wrap round.
    if (best != nullptr) {
        Focus(best);
    }
}

void FocusNavigator::Focus(Button* button) {
    m_Focused = button;
    PlaceRing();
}

void FocusNavigator::Clear() {
    m_Focused.Reset();
    if (GameObject* ring = m_Ring.Get()) {
        ring->SetActive(false);
    }
}

void FocusNavigator::Refresh(Scene& scene) {
    Button* button = m_Focused.Get();
    if (button != nullptr && !IsReachable(scene, *button)) {
        // Only the ring is hidden here. The focus is kept, so the ring comes back at a later
        // Refresh once the button can be reached again, for example after a popup closes.
        if (GameObject* ring = m_Ring.Get()) {
            ring->SetActive(false);
        }
        return;
    }
    PlaceRing();
}

void FocusNavigator::PlaceRing() {
    Button* button = m_Focused.Get();
    GameObject* ring = m_Ring.Get();
    if (button == nullptr) {
        if (ring != nullptr) {
            ring->SetActive(false);
        }
        return;
    }
    GameObject* owner = button->gameObject();
    // The ring is missing on first use and also after the button that held it was destroyed, as it
    // is that button's child. It is then built anew.
    if (ring == nullptr) {
        ring = owner->CreateChild(kRingName);
        const std::pair<Vector2, Vector2> edges[] = {
            {{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
        for (const auto& [min, max] : edges) {
            GameObject* bar = ring->CreateChild("Bar");
            RectTransform* t = bar->transform();
            t->SetAnchorMin(min);
            t->SetAnchorMax(max);
            // Anchors with equal y span the full width, so the size delta only has to give the
            // height; the upright bars work the other way round.
            const bool horizontal = min.y == max.y;
            t->SetSizeDelta(horizontal ? Vector2{0, kRingThickness} : Vector2{kRingThickness, 0});
            auto* image = bar->AddComponent<Image>();
            image->SetColor(m_RingColor);
            // A bar is a child of the focused button, so if it caught rays, a hit on a bar lying
            // over a neighbour would be credited to the focused button.
            image->SetRaycastTarget(false);
        }
        m_Ring = ring;
    } else if (ring->parent() != owner) {
        ring->SetParent(owner, false);
    }
    RectTransform* t = ring->transform();
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetAnchoredPosition({0, 0});
    // The anchors stretch over the whole button, so the size delta adds to its size: 28 units in
    // width and in height.
    t->SetSizeDelta({2 * kRingMargin, 2 * kRingMargin});
    // Repeated at each placing because the button may have gained children since.
    ring->transform()->SetAsLastSibling();
    ring->SetActive(true);
}

}  // namespace engine
