// Lays out a label's text: rich-text tags, font fallback per code point, line wrapping and
// horizontal alignment; and draws the laid-out runs into a Bitmap.
//
// Understood tags: `<sprite="name" index=0>` (an inline sprite one line high; index optional),
// `<color=#RRGGBB[AA]>` … `</color>`, and `<br>`. Anything else that looks like a tag is drawn as
// text. Latin text wraps at spaces; CJK text may wrap between any two characters; a word wider
// than the line is put on a line of its own. Coordinates are pixels, x right, y down, from the top
// left of the text block.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/FontLibrary.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };

struct TextLayoutOptions {
    int pixelSize = 32;
    float maxWidth = 0.0f;  // > 0 with wrap: the line width to wrap at and align within
    bool wrap = true;
    TextHAlign align = TextHAlign::Left;
    float lineSpacing = 1.0f;  // multiplies the line height
    bool richText = true;
    Rgba8 color{255, 255, 255, 255};  // colour of text outside colour tags
};

struct LaidGlyphs {
    std::string utf8;
    int face = 0;
    Rgba8 color;
    float x = 0.0f;  // left of the run
    float y = 0.0f;  // top of the run's font box (the line's baseline minus the face's ascent)
    float width = 0.0f;
};

struct LaidSprite {
    std::string name;
    int index = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct TextLayoutResult {
    float width = 0.0f;   // the widest line, or maxWidth when wrapping within a width
    float height = 0.0f;  // all lines
    int lineCount = 0;
    std::vector<float> lineWidths;
    std::vector<LaidGlyphs> glyphs;
    std::vector<LaidSprite> sprites;
};

// Width over height of a sprite frame; <= 0 when unknown (the tag then takes a square).
using SpriteAspect = std::function<float(const std::string& name, int index)>;

TextLayoutResult LayoutText(FontLibrary& fonts, std::string_view text, const TextLayoutOptions& options,
                            const SpriteAspect& spriteAspect = {});

// Draws the glyph runs (not the sprites, which the caller draws as quads) into a bitmap as tall
// as the layout and as wide as the runs reach; an empty bitmap when there is nothing to draw.
// `left` (when given) receives the layout x of the bitmap's left edge: a short line centred in a
// wide box makes a narrow bitmap, so less empty space is blended every frame.
Bitmap RasterizeText(FontLibrary& fonts, const TextLayoutResult& layout, int pixelSize, int* left = nullptr);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
