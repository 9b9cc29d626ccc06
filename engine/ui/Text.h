// A UI text label: UTF-8 text in the font chain, with size, colour, alignment, wrapping and rich
// text (inline `<sprite="name" index=0>` tags, colour tags).
//
// The label is laid out and rasterised at the pixel size it is drawn at, once, and kept as a
// texture until its text, size, width or look changes. A label with a fitting rule (SetBestFit)
// first shrinks its text on one line down to the minimum size until it fits its rectangle, then
// wraps it inside the rectangle at the largest size from the font size down that fits; the rule is
// worked out once per text and rectangle size. Text does not block the pointer unless it
// is made a raycast target.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where the text block sits inside the rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Cloneable<Text, Graphic> {
public:
    Text();
    Text(const Text& other);

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor anchor);
    bool wordWrap() const { return m_wrap; }
    void SetWordWrap(bool on);
    bool richText() const { return m_richText; }
    void SetRichText(bool on);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    // The fitting rule: text that does not fit the rectangle at fontSize shrinks down to minSize,
    // then wraps (see the class comment). 0 switches it off.
    float bestFitMinSize() const { return m_bestFitMin; }
    void SetBestFit(float minSize);
    bool bestFit() const { return m_bestFitMin > 0.0f; }

    // The font size and wrapping the last draw used (the fitting rule's choice) and the area the
    // laid-out text took in the object's local units; an empty area before the first draw.
    float drawnFontSize() const { return m_Fit.size; }
    bool drawnWrapped() const { return m_Fit.wrap; }
    Rect DrawnArea(const Rect& rect) const override;

    // The size the text takes at its font size in canvas units (laid out within the rectangle's
    // width when wrapping); (0, 0) without a Graphics.
    Vector2 PreferredSize();

    void Draw(UiDrawContext& ctx) override;

private:
    struct CacheKey {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = true;
        bool rich = true;
        float lineSpacing = 1.0f;
        bool operator==(const CacheKey&) const = default;
    };
    struct FitChoice {
        std::string text;
        float width = -1.0f;
        float height = -1.0f;
        float fontSize = 0.0f;
        float minSize = 0.0f;
        std::uint64_t generation = 0;
        float size = 0.0f;  // the answer
        bool wrap = true;
    };
    void Rebuild(Graphics& graphics, const CacheKey& key);
    // Works out (or recalls) the size and wrapping the rule gives within a rectangle.
    void Fit(Graphics& graphics, const Rect& rect);

    std::string m_text;
    float m_fontSize = 36.0f;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    bool m_wrap = true;
    bool m_richText = true;
    float m_lineSpacing = 1.0f;
    float m_bestFitMin = 0.0f;

    FitChoice m_Fit;
    Rect m_DrawnArea{};
    CacheKey m_Key;
    bool m_Built = false;
    std::uint64_t m_BuiltGeneration = 0;
    TextLayoutResult m_Layout;
    OwnedTexture m_Texture;
    int m_InkLeft = 0;  // layout pixels from the block's left edge to the texture's
};

}  // namespace engine
