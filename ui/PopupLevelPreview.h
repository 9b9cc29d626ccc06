// The level preview: the "LEVEL n" card shown at the start of every level while lives are on, over
// the board seen through the preview camera; its start button starts the level.
//
// Showing raises "GamePlay.ON_SHOW_PREVIEW_LEVEL" and "GamePlay.ON_SHOW_TOP_BAR"; hiding raises
// "GamePlay.ON_HIDE_PERVIEW_LEVEL" and "GamePlay.ON_HIDE_TOP_BAR".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BasePopup.h"

class PopupLevelPreview final : public engine::Cloneable<PopupLevelPreview, BasePopup> {
public:
    PopupLevelPreview() = default;
    PopupLevelPreview(const PopupLevelPreview& other) = default;

    // The title: this term followed by the number of the level about to be played.
    static constexpr const char* kTextTitle = "LEVEL";

    engine::ObjectHandle<engine::Text> txtTitle;
    engine::ObjectHandle<engine::Button> btnStart;
    // Where the board preview shows.
    engine::ObjectHandle<engine::GameObject> preview;

    void Show() override;
    void Hide() override;
    // Closes the preview and, unless lives are infinite, marks the lives record as in a game.
    void OnStartClick();

protected:
    void OnSetUp() override;
};
