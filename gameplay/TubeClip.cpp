/*
 * Nests one rotated mask and one counter-rotated holder per outline edge, so that each link clips
 * what the links above it let through, and hangs the content object on the innermost holder. Build
 * makes the chain and FitContent sets the content's frame inside it. Both find the content by name
 * at any depth, so the same object is kept across rebuilds.
 */
#include "gameplay/TubeClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace Orlix {

namespace {

// A rebuild finds the old chain by this name, so a direct child of the mask that shares it is
// removed too.
constexpr const char* kChainName = "ClipEdge";
constexpr const char* kHolderName = "ClipHold";

engine::GameObject* FindDeep(engine::GameObject& root, const char* name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) {
            return child.get();
        }
        if (engine::GameObject* found = FindDeep(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

engine::GameObject* TubeClip::Content(engine::GameObject& mask) {
    return FindDeep(mask, kContentName);
}

void TubeClip::Build(engine::GameObject& mask, const std::vector<ClipEdge>& outline,
                     engine::Vector2 tubeSize) {
    engine::GameObject* content = Content(mask);
    if (content == nullptr) {
        content = mask.CreateChild(kContentName);
    } else if (content->parent() != &mask) {
        // Taken out of the old chain first, or it would be destroyed along with the links above
        // it.
        content->SetParent(&mask, false);
    }
    // The old chain goes; switched off first so it is not drawn in the frame it waits for Destroy.
    for (int i = mask.childCount() - 1; i >= 0; --i) {
        // Counted backwards, because detaching a child shifts the ones after it.
        engine::GameObject* child = mask.GetChild(i);
        if (child->name() == kChainName) {
            child->SetActive(false);
            if (child->scene() != nullptr) {
                engine::Destroy(child);
            } else {
                child->SetParent(nullptr, false);
            }
        }
    }
    const engine::Vector2 frame = mask.transform()->sizeDelta();
    const float big = 4.0f * std::max({tubeSize.x, tubeSize.y, frame.x, frame.y, 1.0f});
    engine::GameObject* parent = &mask;
    for (const ClipEdge& edge : outline) {
        const float length = edge.normal.Magnitude();
        if (length <= 0.0f) {
            continue;
        }
        const engine::Vector2 n = edge.normal / length;
        // The rectangle's bottom edge (outward normal (0, -1)) turned onto the edge's normal.
        const float beta = std::atan2(n.x, -n.y) * 180.0f / std::numbers::pi_v<float>;
        engine::GameObject* clip = parent->CreateChild(kChainName);
        clip->AddComponent<engine::Mask>();
        engine::RectTransform* rect = clip->transform();
        rect->SetPivot({0.5f, 0.0f});
        rect->SetSizeDelta({big, big});
        // A normal of (1, 0) gives 90 degrees, which turns the bottom edge's outward side from (0,
        // -1) to (1, 0).
        rect->SetLocalRotation(beta);
        rect->SetLocalPosition({edge.point.x, edge.point.y, 0.0f});
        engine::GameObject* holder = clip->CreateChild(kHolderName);
        engine::RectTransform* hold = holder->transform();
        hold->SetSizeDelta(frame);
        hold->SetLocalRotation(-beta);
        // Cancels the clip's offset as well as its turn: point (10, 0) at 90 degrees gives (0,
        // 10), which the clip turns to (-10, 0), back on the mask's origin.
        const engine::Vector2 origin = Rotate(-edge.point, -beta);
        hold->SetLocalPosition({origin.x, origin.y, 0.0f});
        parent = holder;
    }
    content->SetParent(parent, false);
}

void TubeClip::FitContent(engine::GameObject& mask, engine::Vector2 tubeSize) {
    engine::GameObject* content = Content(mask);
    if (content == nullptr) {
        return;
    }
    engine::RectTransform* rect = content->transform();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetLocalRotation(0.0f);
    rect->SetLocalScale(engine::Vector3::one());
    rect->SetSizeDelta(tubeSize);
    // The holders repeat the mask's frame, so removing the mask's own offset centres the content
    // on the tube.
    rect->SetAnchoredPosition(-mask.transform()->anchoredPosition());
}

}  // namespace Orlix
