// The skill buttons of the hint-skill modes and the skill popup (declared in ScreenScene.h).
#include <string>

#include "engine/ui/CanvasSize.h"
#include "scene/SceneWidgets.h"
#include "scene/ScreenScene.h"
#include "scene/UiStyle.h"
#include "ui/HintButtonSkill.h"
#include "ui/HintUI.h"
#include "ui/PopupHintSkill.h"
#include "ui/UIGroup.h"

namespace Orlix::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// One row of the table that BuildGroup turns into buttons. The position is relative to the group,
// so the round row's y of 1610 lands at 780 in the play screen's space: -930 for HintUI, plus 100
// for the group, plus 1610.
struct SkillButton {
    HintSkillType type;
    const char* name;
    const char* icon;
    Vector2 at;
    bool isRound;
};

// One row along the bottom of the play screen, and the round settings variant where the play
// screen's own settings button sits.
constexpr SkillButton kButtons[] = {
    {HintSkillType::Setting, "BtnSetting", icon::kSettings, {-432, 0}, false},
    {HintSkillType::Undo, "BtnUndo", icon::kUndo, {-216, 0}, false},
    {HintSkillType::AddTube, "BtnAddTube", icon::kAddTube, {0, 0}, false},
    {HintSkillType::Hint, "BtnHint", icon::kHint, {216, 0}, false},
    {HintSkillType::Restart, "BtnRestart", icon::kRestart, {432, 0}, false},
    {HintSkillType::Setting, "BtnSettingRound", icon::kSettings, {415, 1610}, true},
};

// Called once per buying mode with the same table, so object names such as "BtnUndo" occur in both
// groups; a lookup by name has to start from one group.
void BuildGroup(GameObject* group) {
    for (const SkillButton& row : kButtons) {
        // Kept in a variable because the Disable cover further down must match the button's size
        // exactly.
        const Vector2 size = row.isRound ? Vector2{170, 130} : Vector2{196, 150};
        GameObject* object = MakeButton(group, row.name, row.at, size, "",
                                        row.isRound ? ButtonLook::Round : ButtonLook::Aid, row.icon);
        auto* button = object->AddComponent<HintButtonSkill>();
        button->skillType = row.type;
        button->isRound = row.isRound;
        button->btn = engine::ObjectHandle<engine::Button>(object->GetComponent<engine::Button>());
        // Settings costs nothing and has no stock, so its price, amount, plus and cover are not
        // built and those handles stay as the component created them. Code that walks over the
        // buttons has to expect that.
        if (row.type == HintSkillType::Setting) {
            continue;
        }
        // Over the button: under it the price would sit beneath the banner strip.
        engine::Text* gold = Label(object, "TxtGold", {0, 100}, {196, 56}, "", 38);
        UiStyle::AddTextShadow(gold, {2, -3});
        button->txtGold = engine::ObjectHandle<engine::Text>(gold);
        button->txtAmount =
            engine::ObjectHandle<engine::Text>(UiStyle::Badge(object, "TxtAmount", {78, 58}, {70, 60}, ""));
        // Sits on the same spot as the amount badge, so it starts switched off; showing both would
        // print the plus over the number.
        engine::Text* plus = UiStyle::Badge(object, "Plus", {78, 58}, {60, 60}, "+");
        plus->gameObject()->SetActive(false);
        button->plus = engine::ObjectHandle<GameObject>(plus->gameObject());
        engine::Image* cover =
            Panel(object, "Disable", {0, 0}, size, Color::FromRgba8(40, 40, 40, 170), false);
        // The cover is for looks: taps pass through it to the button, so dimming alone does not
        // stop a click.
        cover->SetRaycastTarget(false);
        UiStyle::DressAidCover(cover->gameObject());
        button->disable = engine::ObjectHandle<GameObject>(cover->gameObject());
    }
}

}  // namespace

void BuildHintUI(GameObject* playScreen, Orlix::UIGroup* ui) {
    GameObject* object = Child(playScreen, "HintUI", {0, -930}, {engine::kCanvasWidth, 200}, false);
    auto* hints = object->AddComponent<HintUI>();
    // Both groups take the same place and size and hold the same buttons, so they are
    // alternatives: with both active, two buttons would lie on each spot.
    GameObject* byGold = Child(object, "HintBuyImmediately", {0, 100}, {engine::kCanvasWidth, 200});
    GameObject* byStock = Child(object, "HintOpenPopup", {0, 100}, {engine::kCanvasWidth, 200});
    BuildGroup(byGold);
    BuildGroup(byStock);
    hints->hintBuyImmediately = engine::ObjectHandle<GameObject>(byGold);
    hints->hintOpenPopup = engine::ObjectHandle<GameObject>(byStock);
    ui->hintUI = engine::ObjectHandle<HintUI>(hints);
}

// Buy, Use and UseByGold share one position and size, so the popup has to show one of them at a
// time. Each caption is a child of its button and disappears with it.
void BuildHintSkillPopup(GameObject* container) {
    const Vector2 size{900, 820};
    auto* popup = PopupPanel<PopupHintSkill>(container, "PopupHintSkill", "Use", size);
    GameObject* object = popup->gameObject();
    // Relies on PopupPanel having made a child called "Title" with a text on it; the result is
    // used unchecked, so renaming that child breaks this line.
    popup->txtTitle = engine::ObjectHandle<engine::Text>(object->Find("Title")->GetComponent<engine::Text>());
    engine::Image* icon = Picture(object, "Icon", {0, 150}, {180, 180}, icon::kHint);
    popup->imgIcon = engine::ObjectHandle<engine::Image>(icon);
    // Overlaps the icon's lower right corner: the icon reaches x = 90 and the label starts at 150
    // - 80 = 70.
    popup->txtAmount =
        engine::ObjectHandle<engine::Text>(Label(object, "TxtAmount", {150, 90}, {160, 80}, "", 56));
    UiStyle::AddTextShadow(popup->txtAmount.Get(), {3, -4});
    engine::Text* body = Label(object, "TxtDescription", {0, -40}, {780, 150}, "", 42);
    body->SetWordWrap(true);
    popup->txtDescription = engine::ObjectHandle<engine::Text>(body);
    // With a height of 130 the button spans y -315 to -185, which leaves 70 below the description
    // (its lower edge is at -115) and 95 above the panel's edge at -410.
    const Vector2 at{0, -250};
    const Vector2 buttonSize{380, 130};
    popup->btnBuy = ButtonOf(object, "BtnBuy", at, buttonSize, "", ButtonLook::PopupGreen);
    popup->txtBuyPrice = engine::ObjectHandle<engine::Text>(
        Label(popup->btnBuy.Get()->gameObject(), "TxtPrice", {0, 0}, {340, 100}, "", 50));
    popup->btnUse = ButtonOf(object, "BtnUse", at, buttonSize, "", ButtonLook::PopupGreen);
    popup->txtUse = engine::ObjectHandle<engine::Text>(
        Label(popup->btnUse.Get()->gameObject(), "TxtUse", {0, 0}, {340, 100}, "Use", 50));
    popup->btnUseByGold = ButtonOf(object, "BtnUseByGold", at, buttonSize, "", ButtonLook::PopupGreen);
    popup->txtUseByGoldPrice = engine::ObjectHandle<engine::Text>(
        Label(popup->btnUseByGold.Get()->gameObject(), "TxtPrice", {0, 0}, {340, 100}, "", 50));
    popup->buttonClose = CloseButton(object, size);
}

}  // namespace Orlix::scene
