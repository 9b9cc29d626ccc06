// Colour-blind symbols: a distinct shape on every layer of each colour (14 colours, 14 shapes), on
// the tubes' layers, the layers of a pouring tube and the thrown ball alike.
//
// The switch is the int setting "Settings.ColorBlindSymbols" (1 on, anything else or no key off),
// read when a layer is drawn; SetOn stores it and redraws every tube on the board. Each symbol is a
// child "Symbol" of the layer or ball object, an image of the sprite "color_symbol_<n>", white with a
// dark shadow so that it reads on every colour.
#pragma once

#include <string>

namespace engine {
class GameObject;
}
namespace Orlix {
class Tube;

class ColorSymbols {
public:
    static constexpr const char* kSettingKey = "Settings.ColorBlindSymbols";
    static constexpr int kShapeCount = 14;
    static constexpr const char* kChildName = "Symbol";

    static bool IsOn();
    // Stores the switch and redraws the symbols of every tube in the scene.
    static void SetOn(bool on);
    // "color_symbol_<colorId mod 14>".
    static std::string SpriteFor(int colorId);
    // Registers the 14 pictures (once).
    static void RegisterArt();

    // Shows the symbol of colorId on `target`, centred `offsetY` below its top edge at `size` units
    // (creating the child on first use); hides it while the switch is off or colorId < 0.
    static void Apply(engine::GameObject* target, int colorId, float size, float offsetY);
    // Every layer of the tube shows the symbol of the colour it holds; empty slots show none.
    static void ApplyToTube(const Orlix::Tube& tube);
};

}  // namespace Orlix
