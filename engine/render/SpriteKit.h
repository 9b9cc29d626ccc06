// The procedural sprite kit: describes a piece of game art as data and draws it into a Bitmap.
//
// A SpriteRecipe is one shape (rounded rectangle, circle, capsule) with a fill (solid, linear or
// radial gradient), an optional outline, a glossy highlight and a soft drop shadow. Edges are
// anti-aliased from a signed distance. Recipes are read from JSON in assets/ so every skin and theme
// keeps its parameters as data; the SpriteLibrary draws each one once and caches it by name.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "platform/Result.h"

namespace engine {

enum class SpriteShape { RoundedRect, Circle, Capsule };
enum class FillKind { Solid, Linear, Radial };

struct GradientStop {
    float at = 0.0f;  // 0 … 1 along the gradient
    Rgba8 color;
};

struct SpriteFill {
    FillKind kind = FillKind::Solid;
    Rgba8 color;                      // solid fill
    std::vector<GradientStop> stops;  // gradients, sorted by `at`
    float angleDegrees = 90.0f;       // linear: direction of increasing `at`; 90 = bottom to top
    float centerX = 0.5f;             // radial: centre as fractions of the shape box
    float centerY = 0.5f;
    float radius = 0.5f;  // radial: fraction of the shape box's larger side
};

struct SpriteOutline {
    float width = 0.0f;  // pixels, drawn inside the shape's edge
    Rgba8 color;
};

// A glossy band: the shape inset by `inset` pixels, over the top `height` fraction, fading downwards.
struct SpriteHighlight {
    float inset = 6.0f;
    float height = 0.45f;
    Rgba8 color{255, 255, 255, 90};
};

struct SpriteShadow {
    float blur = 8.0f;      // pixels of soft edge
    float offsetX = 0.0f;   // pixels, x right
    float offsetY = -6.0f;  // pixels, y up (the canvas convention)
    Rgba8 color{0, 0, 0, 90};
};

struct SpriteRecipe {
    std::string name;
    SpriteShape shape = SpriteShape::RoundedRect;
    int width = 64;  // the shape box in pixels (padding for the shadow is added around it)
    int height = 64;
    float cornerRadius = 0;  // rounded rectangles; circles and capsules derive theirs
    SpriteFill fill;
    std::optional<SpriteOutline> outline;
    std::optional<SpriteHighlight> highlight;
    std::optional<SpriteShadow> shadow;
};

// Reads "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<Rgba8> ParseHexColor(const std::string& text);

// Reads one recipe, or names the bad member.
platform::Result<SpriteRecipe> SpriteRecipeFromJson(const nlohmann::json& json);

// Pixels of padding the recipe adds around its shape box on each side (room for the shadow).
int SpritePadding(const SpriteRecipe& recipe);

// Draws the recipe; the bitmap is (width + 2 padding) x (height + 2 padding). Sizes are clamped to
// 1 … 4096 so bad data cannot ask for an absurd allocation.
Bitmap RasterizeSprite(const SpriteRecipe& recipe);

}  // namespace engine
