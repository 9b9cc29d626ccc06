// The bottom banner strip of the simulated ad network: a house banner in the canvas's bottom margin,
// under the aid buttons, shown while the network shows a loaded banner. A tap on it is the banner's
// click.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class BannerView final : public engine::Cloneable<BannerView, engine::Behaviour> {
public:
    // The strip: the full canvas width, in the margin under the aid buttons' row.
    static constexpr float kHeight = 56.0f;
    static engine::Vector2 Position();

    static BannerView* Build(engine::GameObject* canvas);

    void Update() override;

    // The strip's text terms; "{0}" is the theme's translated name.
    static constexpr const char* kTextTheme = "Try the {0} theme in Orlix Pour";
    static constexpr const char* kTextNoTheme = "Orlix Pour - new themes every week";
    // The strip's text for a creative of theme `themeName` (its enumeration name; empty for none),
    // in the current language.
    static std::string Text(const std::string& themeName);

    engine::ObjectHandle<engine::GameObject> strip;
    engine::ObjectHandle<engine::Image> swatch;
    engine::ObjectHandle<engine::Text> text;

private:
    int m_ShownCreative = -1;
    std::string m_ShownLanguage;  // the strip is written again when the language changes
};
