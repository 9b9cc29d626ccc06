// The look of the play screen's controls: which sprite each kind of button, badge, tag, bar and
// panel wears, and the icons drawn on them.
//
// The shapes (gradients, outlines, highlights, shadows) are sprite recipes in assets/sprites/ui.json;
// the icons are drawn in code here and registered as cosmetics recipes. Every sprite is sized so
// that its picture, shadow included, fills the rectangle it is put on: dressing a control never
// changes its rectangle, its name, or which object takes its taps. Without a display the names
// resolve to nothing and the controls simply draw nothing.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Orlix::scene {

enum class ButtonLook {
    Round,       // a round icon button (restart, settings, shop, back)
    Aid,         // a rounded square aid button under the board (undo, add tube, hint)
    Next,        // the big green button of the level-complete screen
    Popup,       // a blue capsule inside a popup
    PopupGreen,  // the confirming capsule inside a popup
    Close,       // the red round close button of a popup
    Bar,         // a top bar capsule (coins, lives)
};

namespace icon {
inline constexpr const char* kRestart = "ui_icon_restart";
inline constexpr const char* kSettings = "ui_icon_settings";
inline constexpr const char* kUndo = "ui_icon_undo";
inline constexpr const char* kAddTube = "ui_icon_addtube";
inline constexpr const char* kHint = "ui_icon_hint";
inline constexpr const char* kShop = "ui_icon_shop";
inline constexpr const char* kBack = "ui_icon_back";
inline constexpr const char* kHeart = "ui_icon_heart";
inline constexpr const char* kCoin = "ui_icon_coin";
inline constexpr const char* kArrow = "ui_icon_arrow";
inline constexpr const char* kStar = "ui_icon_star";
inline constexpr const char* kHand = "tut_hand";
inline constexpr const char* kSound = "ui_icon_sound";
inline constexpr const char* kVibrate = "ui_icon_vibrate";
inline constexpr const char* kCross = "ui_icon_cross";
inline constexpr const char* kGift = "ui_icon_gift";
inline constexpr const char* kCrown = "ui_icon_crown";
inline constexpr const char* kMail = "ui_icon_mail";
inline constexpr const char* kShield = "ui_icon_shield";
inline constexpr const char* kGlobe = "ui_icon_globe";
inline constexpr const char* kTicket = "ui_icon_ticket";
}  // namespace icon

class UiStyle {
public:
    // Registers the icon recipes (once) and draws them into the current sprite library, when there is
    // one. Called while the scene is built, before any control is dressed.
    static void EnsureArt();

    // Puts the look on a button whose object already has its image and button component, before its
    // label is made (so the label draws on top). `iconSprite` may be null: no icon.
    static void DressButton(engine::GameObject* button, engine::Vector2 size, ButtonLook look,
                            const char* iconSprite);
    // The label font size that fits the look.
    static float LabelSize(ButtonLook look);

    // A count badge: a small red circle under a number. Made as the object of the number, the image
    // first, so that switching the number off also hides its badge.
    static engine::Text* Badge(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                               engine::Vector2 size, const std::string& text);
    // Dresses a plain panel as the small "AD" tag of an aid that is paid for by an advert.
    static void DressAdTag(engine::GameObject* tag);
    // Dresses a plain panel as the grey translucent cover of a disabled aid button.
    static void DressAidCover(engine::GameObject* cover);
    // Dresses a plain panel as a picture: the sprite tinted white, aspect kept.
    static void DressPicture(engine::GameObject* object, const char* sprite);
    // Dresses the red banner of a refused move.
    static void DressToast(engine::GameObject* banner);

    // Turns a popup's plain panel into a rounded framed panel over a dim backdrop. Called before the
    // popup's own children are made; the popup keeps its rectangle as the area that takes taps.
    // The title ribbon's centre is `headerY` above the popup's centre (262: a 700-unit popup's top).
    static void DressPopup(engine::GameObject* popup, engine::Vector2 size, float headerY = 262.0f);
    // Adds the rounded panel and the stars of the level-complete screen (a full-screen dim panel),
    // before its title and button are made.
    static void DressLevelComplete(engine::GameObject* screen);

    // Adds a soft shadow under `text`: a sibling made just before it that mirrors its words.
    static void AddTextShadow(engine::Text* text, engine::Vector2 offset);
};

// Mirrors the words, size, fitting rule, switch and fading of a source text into the text of its own object, one
// frame behind at most, so that a drop shadow follows a title whatever sets the title.
class TextShadow : public engine::Cloneable<TextShadow, engine::Behaviour> {
public:
    engine::ObjectHandle<engine::Text> source;
    float alpha = 0.45f;  // of the shadow, times the source's own alpha

    void LateUpdate() override;
};

}  // namespace Orlix::scene
