// The pictures of the cosmetics, drawn in code from the catalogues' parameters and put into the
// current sprite library on first use.
//
// Each picture has a recipe registered by name (the catalogue loader registers the skin, theme and
// ball recipes; the common ones register themselves). Ensure hands a recipe to the current
// Graphics' sprite library, which draws it the first time the picture is looked up (drawn or
// measured); a picture that is already in the library (or has no recipe) is left alone, and without
// a Graphics nothing happens, so headless model tests never pay for art.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Orlix {

struct TubeSkinInfo;
struct TubeSkinShape;
struct ThemeStyle;

class CosmeticsArt {
public:
    // Frames of the animated surface textures (water_idle, water_in, water_out).
    static constexpr int kSurfaceFrames = 8;

    using Recipe = std::function<std::vector<engine::Bitmap>()>;
    static void Register(const std::string& name, Recipe recipe);
    static bool HasRecipe(const std::string& name);
    // Every picture with a recipe, by name.
    static std::vector<std::string> Names();
    // Puts `name` into the current Graphics' sprite library, to be drawn on first use, when it is not
    // there yet.
    static void Ensure(const std::string& name);
    // The glass, back, pedestal, lid and faucet pictures of a skin row.
    static void EnsureRow(const TubeSkinInfo& row);
    // Surface textures, stream, bubbles, covers, particles, balls.
    static void EnsureCommon();

    // Recipes of one skin (all its rows) and of one theme (plain, tile, top, shop pictures).
    static void RegisterSkin(int skinIndex, const TubeSkinShape& shape);
    static void RegisterTheme(const ThemeStyle& style);
    // Ball set `set` (0-based) with `count` pictures named "ball_<set>_<k>".
    static void RegisterBallSet(int set, const std::string& style, int count);
};

}  // namespace Orlix
