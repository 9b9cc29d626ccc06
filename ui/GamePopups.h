// The popups the play screen opens whose own screens are still plain panels: the hint's loading
// popup, the bonus-level offer and the quit-bonus-level question, and a stand-in panel for popups
// that later screens fill in (shop, settings, rating, language), and the level preview's start.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "ui/BasePopup.h"

// Shown while the hint's solver takes longer than a second.
class PopupLoadingHint final : public engine::Cloneable<PopupLoadingHint, BasePopup> {
public:
    PopupLoadingHint() = default;
    PopupLoadingHint(const PopupLoadingHint& other) = default;
    bool IsShowing() const { return gameObject() != nullptr && gameObject()->activeSelf(); }
};

// The bonus-level offer: play the bonus level or skip it (both bound by the game controller).
class PopupBonusLevel final : public engine::Cloneable<PopupBonusLevel, BasePopup> {
public:
    PopupBonusLevel() = default;
    PopupBonusLevel(const PopupBonusLevel& other) = default;

    engine::ObjectHandle<engine::Button> btnPlay;
    engine::ObjectHandle<engine::Button> btnSkip;
};

// The level preview shown at the start of a level when lives are on; its start button is bound by
// the game controller.
class PopupLevelPreview final : public engine::Cloneable<PopupLevelPreview, BasePopup> {
public:
    PopupLevelPreview() = default;
    PopupLevelPreview(const PopupLevelPreview& other) = default;

    engine::ObjectHandle<engine::Button> btnStart;
};

// Asks whether to leave the bonus level.
class PopupQuitBonusLevel final : public engine::Cloneable<PopupQuitBonusLevel, BasePopup> {
public:
    PopupQuitBonusLevel() = default;
    PopupQuitBonusLevel(const PopupQuitBonusLevel& other) = default;
};

// A popup whose screen is not built yet: an empty panel that opens, closes and takes events.
class PanelPopup final : public engine::Cloneable<PanelPopup, BasePopup> {
public:
    PanelPopup() = default;
    PanelPopup(const PanelPopup& other) = default;
};
