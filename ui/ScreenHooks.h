// The hand-offs the screens make to subsystems that own them: the support mail, the in-app review,
// the privacy page, and the shop's order and drawing of its items.
//
// Each hook has a default that keeps the button harmless (a log line, or the skin index itself);
// the subsystem that owns the action replaces it once, at start. Main thread only.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

namespace Orlix {

struct ScreenHooks {
    // The hub's support e-mail (settings' feedback button).
    std::function<void()> sendEmail;
    // The platform's in-app review (rating popup's rate button).
    std::function<void()> rateUs;
    // The privacy-policy page in the browser (settings' privacy button).
    std::function<void()> openPrivacy;
    // Where a tube skin stands in the shop's tube tab (the level gift shows the skin won).
    std::function<int(int tubeType)> tubeShopIndex;
    // Draws shop item `index` of tab `tab` (0 balls, 1 tubes, 2 themes) into `content`; the default
    // shows a tube skin on the first tube picture below it.
    std::function<void(engine::GameObject* content, int tab, int index)> drawShopItem;

    // The hooks in force. A subsystem replaces a hook with a callable, never with an empty one.
    static ScreenHooks& Get();
    // Puts every default back (tests).
    static void Reset();
};

}  // namespace Orlix
