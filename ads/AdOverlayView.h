// The simulated ad network's full-screen house advert, drawn over the whole game: a card showing one
// of the game's own themes with one of its tube skins, the "Ad" mark, the seconds left and a close
// button that appears once the advert allows it. A rewarded advert says when its reward is earned.
//
// Also plays the network forward once a frame on real time (the advert's countdown and the banner's
// refresh), so a slowed or paused game still counts down. While an advert is on screen its full-screen
// backdrop takes every tap; once closed, the game below is as it was.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"
#include "sdk/AdNetwork.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Orlix {

class AdOverlayView final : public engine::Cloneable<AdOverlayView, engine::Behaviour> {
public:
    // Builds the view's objects under `canvas` (a canvas drawn above the game's) and adds the view.
    static AdOverlayView* Build(engine::GameObject* canvas);

    void Update() override;

    // The texts of a display's caption and countdown (what the card shows).
    static std::string CountdownText(const sdk::AdNetwork::Display& display);
    static std::string CaptionText(const sdk::AdNetwork::Display& display);

    engine::ObjectHandle<engine::GameObject> root;
    engine::ObjectHandle<engine::Image> picture;
    engine::ObjectHandle<engine::Image> tube;
    engine::ObjectHandle<engine::Text> title;
    engine::ObjectHandle<engine::Text> caption;
    engine::ObjectHandle<engine::Text> countdown;
    engine::ObjectHandle<engine::GameObject> closeButton;

private:
    void Present(const sdk::AdNetwork::Display& display);

    std::optional<double> m_LastRealtime;
    int m_ShownCreative = -1;
};

}  // namespace Orlix
