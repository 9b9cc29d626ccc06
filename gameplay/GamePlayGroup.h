// The play area: the board's tube slots and the pictures, cameras and effects the game controller
// drives; it puts itself into the Pool when the dispatcher locates the groups.
//
// Every reference is designer-set by the scene and may be missing; an operation whose objects are
// missing does nothing. Besides the operations the controller uses, it answers whether any move is
// left on the board.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"
#include "framework/EventHooks.h"
#include "gameplay/Tube.h"
#include "player/ThemeType.h"
#include "shop/BackgroundCanvasUI.h"

namespace Orlix {

class GamePlayGroup final : public engine::Cloneable<GamePlayGroup, BaseBehaviour>, public Orlix::IGroup {
public:
    GamePlayGroup() = default;
    GamePlayGroup(const GamePlayGroup& other) = default;

    // Designer-set: the fixed array of tube slots the board uses, in board order.
    std::vector<engine::ObjectHandle<Orlix::Tube>> tubes;
    engine::ObjectHandle<engine::Camera> mainCamera;
    engine::ObjectHandle<engine::Camera> levelPreviewCamera;
    engine::ObjectHandle<engine::Canvas> gameplayCanvas;
    // Wave and water pictures of the two pouring styles.
    engine::ObjectHandle<engine::GameObject> waterOut;
    engine::ObjectHandle<engine::GameObject> waterIdle;
    engine::ObjectHandle<engine::GameObject> oldWaterOut;
    engine::ObjectHandle<engine::GameObject> oldWaterIn;
    engine::ObjectHandle<engine::GameObject> oldDynamicWaterIn;
    engine::ObjectHandle<engine::GameObject> newWaterOut;
    engine::ObjectHandle<engine::GameObject> newWaterIn;
    engine::ObjectHandle<engine::GameObject> newDynamicWaterIn;
    engine::ObjectHandle<engine::GameObject> newDynamicWaterOut;
    engine::ObjectHandle<engine::GameObject> newDynamicWaterIn2;
    engine::ObjectHandle<engine::GameObject> newDynamicWaterIn2BG;
    // Win confetti, and the burst a completed tube starts.
    engine::ObjectHandle<engine::ParticleEmitter> confetti;
    engine::ObjectHandle<engine::ParticleEmitter> confettiDirection;
    // Tutorial guidance: its text, the pointing hand and the group holding both.
    engine::ObjectHandle<engine::Text> tutTxt;
    engine::ObjectHandle<engine::GameObject> tuthandRect;
    engine::ObjectHandle<engine::GameObject> tutGroup;
    // The ball template (ball move style) and the holder its copies live under.
    engine::ObjectHandle<engine::GameObject> waterBall;
    engine::ObjectHandle<engine::GameObject> waterBallParent;
    // The board holding the tube slots, and the one the level slide brings in.
    engine::ObjectHandle<engine::GameObject> curLevelTube;
    engine::ObjectHandle<engine::GameObject> nextLevelTube;
    // The level title the theme colours (the play screen's level text).
    engine::ObjectHandle<engine::Text> levelTxt;
    // The board's and the UI group's theme backdrops.
    engine::ObjectHandle<BackgroundCanvasUI> backgroundCanvas;
    engine::ObjectHandle<BackgroundCanvasUI> backgroundCanvasUI;

    void LocateGroup() override;

    // Tutorial step 1 and 2 show the bobbing hand (step 2 also the text "Click to Pour Water"),
    // any other step only the rule text. The hand's previous movement is always stopped first.
    void ShowTut(int index);
    void HideTut();
    // With a hint-skill mode on, places the ball holder and the tutorial group at pos.
    void ReplaceGameplayScreen(engine::Vector2 pos);
    // Stores the theme in the player record and applies it: both backdrops, the camera's background
    // colour, and the main text colour of the tutorial text and the level title; logs
    // "SetTheme: {theme}".
    void SetTheme(ThemeType themeType);
    // Every tube slot takes the player's tube skin (for a 4-layer tube) and its scale for the
    // current board.
    void UpdateTubeSkin();
    // A copy of the ball template under the ball holder, from the copy pool; nullptr without one.
    engine::GameObject* CloneNewBall();
    // The newer wave pictures are shown exactly when Game.isWaterBall, the older ones otherwise.
    void UpdateABTestWaterBall();
    // The board canvas renders through the preview camera (true) or the play camera (false).
    void SetCameraGamePlay(bool isForLevelPreview);
    // The incoming-water picture of the current pouring style.
    engine::GameObject* waterIn() const;
    // Slides the current board out and a copy of it in; the tube slots become the copy's tubes.
    void DoCreateLevelSlide();
    // The win confetti.
    void StartConfetti();
    void StopConfetti();

    // The live tube slots whose objects are switched on, in slot order.
    std::vector<Orlix::Tube*> ActiveTubes() const;

    // True when no move is left: no switched-on tube is empty and none has a partner it can pour
    // its whole top run into, or take the partner's whole top run from.
    bool CheckNoMoreMove() const;
    // Whether some other tube of listActiveTube pairs with tubeSprite (Check2TubeCanMove).
    bool CheckTubeCanMove(const std::vector<Orlix::Tube*>& listActiveTube,
                          const Orlix::Tube& tubeSprite) const;
    // True when either tube is empty, or both share the top colour and one's whole top run fits onto
    // the other within the smaller capacity. A partial fit does not count.
    bool Check2TubeCanMove(const Orlix::Tube& tube1, const Orlix::Tube& tube2) const;
    // The length of the top run; 0 for an empty tube.
    int GetNumberBallSameColor(const Orlix::Tube& tubeSprite) const;

private:
    engine::Tween m_HandTween;
    engine::Tween m_SlideTween;
};

}  // namespace Orlix
