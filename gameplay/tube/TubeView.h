// The drawing of one tube: its parts found by name on the tube's own tree, the skin, the layer
// pictures laid out from the model's colours, the surface textures, bubbles, stream, pour particles,
// the highlight, and the hidden-layer covers and labels with their reveal fades.
//
// Tube owns one view and drives it; the animator moves the same parts through the accessors below.
// The view reads the tube's contents from the model and its flags and colours from the set-up, and
// never changes either. Layer pictures are kept bottom first (index 0 is the bottom layer); every
// operation tolerates missing parts, so a tube built without a tree (model tests) draws nothing.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "effects/GenerateWave.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SpriteRef.h"

namespace engine {
class Behaviour;
class Button;
class GameObject;
class Image;
class ParticleEmitter;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace Orlix {

class TubeImage;
class TubeModel;
struct TubeSetup;

// The drawing state of one layer that the model drives: the hidden-layer cover and its label.
struct TubeLayer {
    engine::Color coverColor = engine::Color::white().WithAlpha(0.0f);
    engine::Color labelColor = engine::Color::white().WithAlpha(0.0f);
};

class TubeView {
public:
    // Pivot of a centred rectangle.
    static constexpr engine::Vector2 DEFAULT_PIVOT{0.5f, 0.5f};
    // The pour particles sit this far below the rising fill's top edge.
    static constexpr float RECT_POUR_MINUS = 20.0f;
    // Seconds a revealed layer's cover and label take to fade out.
    static constexpr float BLIND_REVEAL_TIME = 0.5f;

    // owner is the tube's behaviour: its object is the root the parts are found under and the
    // target every fade is bound to.
    TubeView(engine::Behaviour& owner, const TubeModel& model, const TubeSetup& setup);
    // A copy for another tube keeps the designer fields only (layer height, template, surface
    // textures); it finds its own parts when its tube awakes.
    TubeView(const TubeView& designer, engine::Behaviour& owner, const TubeModel& model,
             const TubeSetup& setup);
    TubeView(const TubeView&) = delete;
    TubeView& operator=(const TubeView&) = delete;

    // Designer field: height of one layer in board units (set again by every load).
    float liquidHeight = 100.0f;

    // Drawing parts (names in TubePrefab), null when the tree lacks them.
    TubeImage* tubeImage = nullptr;
    engine::Image* maskImage = nullptr;
    // One liquid layer: root RawImage, first child the hidden-layer cover (Image), second child the
    // cover label (Text). Shared by every copy of the tube; never part of a scene.
    std::shared_ptr<const engine::GameObject> liquidTemplate;
    engine::RectTransform* liquidParent = nullptr;
    engine::RectTransform* tubeBot = nullptr;
    engine::RectTransform* tubeTop = nullptr;
    // Surface textures (sprite names) for pouring out, filling and resting.
    engine::SpriteRef waterOut = "water_out";
    engine::SpriteRef waterIn = "water_in";
    engine::SpriteRef waterIdle = "water_idle";
    engine::Image* waterStream = nullptr;
    engine::Image* waterStreamFade = nullptr;
    engine::Button* tubeBtn = nullptr;
    engine::RectTransform* topTubePos = nullptr;
    engine::Image* bubbleMaskImage = nullptr;
    engine::RawImage* bubbleRawImage = nullptr;
    engine::RectTransform* rectPourEffect = nullptr;
    engine::RectTransform* faucet = nullptr;

    // ---- Parts and skin (TubeViewSkin.cpp) -----------------------------------------------------

    // Finds the drawing parts on the owner's tree by name, with the layer objects a copied tree
    // already holds.
    void BindParts();
    bool HasParts() const { return m_TubeRect != nullptr && liquidParent != nullptr; }
    // The first half of a load: stream and tube measures, lip corners, and layer records and
    // objects up to the model's capacity.
    void Prepare();
    // Dresses the tube in skin `index` for a tube of `tubeSize` layers (the capacity instead, with
    // the minor-tube feature on and a capacity set). The caller reloads the tube afterwards.
    void ApplySkin(int index, int tubeSize, bool useFull);
    // Layer height (board units) for a tube skin; in a bonus level x0.8 for 5-layer and x1.3333334
    // for 3-layer tubes.
    static float BoardLiquidHeight(int tubeSkin, int bonusTubeSize, bool isInBonusLevel);
    // Tube and stream scale for a skin on a board of numberTube tubes (first: tube, second: stream).
    static std::pair<float, float> ScaleForSkin(int index, int numberTube);
    // The colour with saturation x 0.7 (HSV), alpha 1.
    static engine::Color GetWaterInBGColor(engine::Color sourceColor);
    void SetScaleTube(int index, int numberTube);

    // ---- Layers and effects (TubeView.cpp) -----------------------------------------------------

    // The second half of a load: places, colours and shows the layer pictures for colours given top
    // first and hides the rest, then sets every effect to rest and looks up the board's surface wave.
    void Show(const std::vector<int>& topFirst);
    // Advances the animated surface and bubble textures with game time; once a frame.
    void AnimateTextures();

    // The effects the tube forwards to under the same names (their contracts are on Tube's
    // declarations); UpdateLiquid counter-rotates the first liquidCount layers and the stream.
    void SetWaterEffect();
    void SetWaterEffectTexture(engine::RawImage* image, const engine::SpriteRef& texture);
    void SetAllWaterIdle(bool isActive);
    void ShowWaterStream(bool isShow);
    void ShowSecondWaterLayer(bool isShow);
    void SetActiveBubble(bool isActive);
    void UpdateBubbleFill();
    void RandomBubblePosX();
    void SetActiveEffectPour(bool isActive, engine::Color waterColor);
    void ResetAllScale();
    void UpdateLiquid(int liquidCount);
    // Shows or hides every hidden-layer label (hidden while the tube pours).
    void EnableBlindLabels(bool enabled);
    void HighLightTube(bool isHighLight);
    static void SetPivot(engine::RectTransform* rect, engine::Vector2 pivot);
    static void SetSizeDeltaY(engine::RectTransform* rect, float y);
    engine::Vector2 GetAnchorPos(engine::Vector2 pivot) const;
    void SetAnchorPos(engine::Vector2 anchorPos);
    // The theme colour of a colour id, with the night palette when that flag is on.
    engine::Color LayerColor(int colorId) const;

    // ---- Hidden-layer covers (TubeView.cpp) ----------------------------------------------------

    // Layer records up to the model's capacity (new covers tinted, still invisible).
    void GrowLayerRecords();
    // Every cover and label transparent and running fades stopped; then the model's hidden layers
    // are covered.
    void CoverHiddenLayers();
    // Fades the covers and labels of these layers to transparent over BLIND_REVEAL_TIME.
    void FadeOutCovers(const std::vector<int>& indexes);
    // Cover and label images take the layer records' colours (the fades drive the records).
    void ApplyCoverColors();

    // ---- Read by the animator, tests and tools -------------------------------------------------

    engine::RectTransform* TubeRect() const { return m_TubeRect; }
    float TubeHeight() const { return m_TubeHeight; }
    float TubeDistance() const { return m_TubeDistance; }
    // Layer picture i, or null when out of range.
    engine::RawImage* Layer(int index) const;
    const std::vector<engine::RawImage*>& Liquids() const { return m_Liquids; }
    const std::vector<engine::Image*>& LiquidBlurs() const { return m_LiquidBlurs; }
    const std::vector<engine::Text*>& BlindLiquidTxt() const { return m_BlindLiquidTxt; }
    const std::vector<TubeLayer>& layers() const { return m_Layers; }
    engine::Vector2 PivotLeft() const { return m_PivotLeft; }
    engine::Vector2 PivotRight() const { return m_PivotRight; }
    engine::RectTransform* TubeTopLeft() const { return m_TubeTopLeft; }
    engine::RectTransform* TubeTopRight() const { return m_TubeTopRight; }
    engine::Image* WaterInBG() const { return m_WaterInBG; }
    engine::ParticleEmitter* PsWaterEnd() const { return m_PsWaterEnd; }
    // The board's shared surface wave found at the last load.
    const engine::ObjectHandle<GenerateWave>& NewWaterIn() const { return m_NewWaterIn; }
    float BottomPos() const;
    float TopPos() const;

private:
    // One more layer object from liquidTemplate, first among liquidParent's children; false when
    // the tube has no template or parent.
    bool MakeLayerObject();
    void PlaceLipCorners();
    void LayoutLayers(const std::vector<int>& topFirst);
    void FadeOutCover(int index);
    void KillCoverTweens();

    engine::Behaviour& m_Owner;
    const TubeModel& m_Model;
    const TubeSetup& m_Setup;

    std::vector<engine::RawImage*> m_Liquids;
    std::vector<engine::Image*> m_LiquidBlurs;
    std::vector<engine::Text*> m_BlindLiquidTxt;
    std::vector<TubeLayer> m_Layers;
    std::vector<engine::Tween> m_ListBlurLiquidTween;
    std::vector<engine::Tween> m_ListBlurTxtTween;
    engine::RectTransform* m_TubeRect = nullptr;
    float m_TubeHeight = 0.0f;
    engine::RectTransform* m_TubeTopLeft = nullptr;
    engine::RectTransform* m_TubeTopRight = nullptr;
    engine::Vector2 m_PivotLeft{0.2f, 1.0f};
    engine::Vector2 m_PivotRight{0.8f, 1.0f};
    engine::RectTransform* m_WaterStreamFadeRect = nullptr;
    float m_WaterStreamHeight = 0.0f;
    float m_tubeWidthIn = 0.0f;
    float m_TubeDistance = 400.0f;
    engine::ObjectHandle<GenerateWave> m_NewWaterIn;
    engine::ParticleEmitter* m_PsWater = nullptr;
    engine::ParticleEmitter* m_PsBubble = nullptr;
    engine::ParticleEmitter* m_PsWaterEnd = nullptr;
    engine::Image* m_WaterInBG = nullptr;
};

}  // namespace Orlix
