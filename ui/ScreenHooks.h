// The hand-offs the screens make to code that owns them: the support mail, the in-app review, the
// privacy page, and the shop's order and drawing of its items.
//
// The defaults go through the service hub (mail, review, privacy page) or keep the screen harmless
// (a skin index stands for its shop place; an item is left undrawn, with a log line). The shop
// replaces the item hooks with its own; the scene installs the tube drawing it builds the pictures
// for. A hook is replaced by a callable, never by an empty one. Main thread only.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

namespace Orlix {

struct ScreenHooks {
    // The shop's tab indices (its item kinds).
    static constexpr int kBallTab = 0;
    static constexpr int kTubeTab = 1;
    static constexpr int kThemeTab = 2;

    // The hub's support e-mail (settings' feedback button).
    std::function<void()> sendEmail;
    // The platform's in-app review (rating popup's rate button).
    std::function<void()> rateUs;
    // The consent choice again, Accept or Decline with the privacy-policy page a tap away (settings'
    // privacy button); the page in the browser where there is no consent screen.
    std::function<void()> openPrivacy;
    // Where a tube skin stands in the shop's tube tab (the level gift shows the skin won).
    std::function<int(int tubeType)> tubeShopIndex;
    // Draws shop item `index` of tab `tab` onto `content` (the card reveal, the gift bar's tube).
    std::function<void(engine::GameObject* content, int tab, int index)> drawShopItem;

    // The hooks in force.
    static ScreenHooks& Get();
    // Puts every default back (tests).
    static void Reset();
};

}  // namespace Orlix
