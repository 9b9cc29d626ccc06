/*
 * Draws the symbol pictures in code and keeps one symbol child on each coloured object that needs
 * it. RegisterArt hands CosmeticsArt a recipe per shape, under the names SpriteFor gives, so Apply
 * only has to set a sprite name. The stored switch is read through IsOn at each Apply, which means
 * a change shows only where Apply runs again. SetOn therefore stores the value first and then
 * walks the tubes, each of which passes its layers back to Apply.
 */
#include "gameplay/ColorSymbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Tube.h"
#include "platform/SettingsStore.h"
#include "shop/ArtCanvas.h"
#include "shop/CosmeticsArt.h"

namespace Orlix {

namespace {

constexpr int kSide = 96;

// Corners lie at equal steps from `degrees`. With y pointing down, -90 is straight up and angles
// grow clockwise: 3 sides from -90 give corners at -90, 30 and 150, a triangle with its tip on
// top.
std::vector<ArtPoint> Regular(float cx, float cy, float r, int sides, float degrees) {
    std::vector<ArtPoint> points;
    for (int i = 0; i < sides; ++i) {
        const float a = (degrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) *
                        std::numbers::pi_v<float> / 180.0f;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

// Shape `n` filled in `c`, centred at (cx, cy) in a box of half-size h (y down).
void Shape(ArtCanvas& canvas, int n, float cx, float cy, float h, const ArtColor& c) {
    switch (n) {
        case 0:
            canvas.FillCircle(cx, cy, h * 0.8f, c);
            break;
        case 1:
            canvas.FillRoundRect(cx - h * 0.72f, cy - h * 0.72f, h * 1.44f, h * 1.44f, h * 0.12f, c);
            break;
        case 2:
            // The centre sits 0.12h low because a triangle reaches further to its tip than to its
            // base: the tip lands at -0.78h and the base at +0.57h, closer to the middle of the
            // box.
            canvas.FillPolygon(Regular(cx, cy + h * 0.12f, h * 0.9f, 3, -90.0f), c);
            break;
        case 3:
            canvas.FillPolygon(Regular(cx, cy, h * 0.88f, 4, -90.0f), c);
            break;
        case 4:
            canvas.FillStar(cx, cy, h * 0.92f, h * 0.4f, 5, -90.0f, c);
            break;
        case 5:
            canvas.FillHeart(cx, cy, h * 1.6f, c);
            break;
        case 6:
            canvas.FillRect(cx - h * 0.24f, cy - h * 0.82f, h * 0.48f, h * 1.64f, c);
            canvas.FillRect(cx - h * 0.82f, cy - h * 0.24f, h * 1.64f, h * 0.48f, c);
            break;
        case 7:
            canvas.FillInside(
                cx - h, cy - h, cx + h, cy + h,
                [=](float x, float y) {
                    const float dx = x - cx;
                    const float dy = y - cy;
                    const bool inBox = std::abs(dx) < h * 0.82f && std::abs(dy) < h * 0.82f;
                    // Two diagonal bands make the cross; the box test cuts off their ends, which
                    // would otherwise run to the corners of the scanned area.
                    return inBox && (std::abs(dx - dy) < h * 0.34f || std::abs(dx + dy) < h * 0.34f);
                },
                c);
            break;
        case 8:
            canvas.StrokeCircle(cx, cy, h * 0.62f, h * 0.3f, c);
            break;
        case 9:
            canvas.FillPolygon(Regular(cx, cy, h * 0.84f, 6, 0.0f), c);
            break;
        case 10:
            canvas.FillInside(
                cx - h, cy - h, cx + h, cy + h,
                [=](float x, float y) {
                    const float a = std::hypot(x - cx, y - cy);
                    const float b = std::hypot(x - (cx + h * 0.42f), y - (cy - h * 0.2f));
                    // A crescent: points inside the large circle but outside a smaller one shifted
                    // right and up.
                    return a < h * 0.82f && b > h * 0.62f;
                },
                c);
            break;
        case 11:
            canvas.FillPolygon(Regular(cx, cy - h * 0.12f, h * 0.9f, 3, 90.0f), c);
            break;
        case 12:
            canvas.FillStar(cx, cy, h * 0.95f, h * 0.3f, 4, -90.0f, c);
            break;
        // Reached by n = 13, the last shape: two upright bars with a gap of 0.36h between them.
        default:
            canvas.FillRoundRect(cx - h * 0.7f, cy - h * 0.7f, h * 0.52f, h * 1.4f, h * 0.1f, c);
            canvas.FillRoundRect(cx + h * 0.18f, cy - h * 0.7f, h * 0.52f, h * 1.4f, h * 0.1f, c);
            break;
    }
}

}  // namespace

bool ColorSymbols::IsOn() {
    return platform::Settings().GetInt(kSettingKey, 0) == 1;
}

std::string ColorSymbols::SpriteFor(int colorId) {
    // The second modulo keeps negative ids in range: -1 gives -1 + 14 = 13, and 14 wraps to 0.
    const int n = ((colorId % kShapeCount) + kShapeCount) % kShapeCount;
    return "color_symbol_" + std::to_string(n);
}

void ColorSymbols::RegisterArt() {
    for (int n = 0; n < kShapeCount; ++n) {
        const std::string name = SpriteFor(n);
        // Names that already have a recipe are skipped, so calling this again does no harm.
        if (CosmeticsArt::HasRecipe(name)) {
            continue;
        }
        CosmeticsArt::Register(name, [n] {
            ArtCanvas canvas(kSide, kSide);
            const float h = kSide * 0.4f;
            // The shadow is drawn first, so the white shape covers all but its offset edge. Here h
            // is 38.4, so the four-pointed star's shadow, centred at y = 52, ends near 88.5,
            // inside the 96-pixel canvas.
            Shape(canvas, n, kSide * 0.5f + 3.0f, kSide * 0.5f + 4.0f, h, ArtColor::From({20, 24, 40, 170}));
            Shape(canvas, n, kSide * 0.5f, kSide * 0.5f, h, ArtColor::From({255, 255, 255, 240}));
            std::vector<engine::Bitmap> frames;
            frames.push_back(canvas.Take());
            return frames;
        });
        CosmeticsArt::Ensure(name);
    }
}

void ColorSymbols::Apply(engine::GameObject* target, int colorId, float size, float offsetY) {
    if (target == nullptr) {
        return;
    }
    engine::GameObject* symbol = target->Find(kChildName);
    const bool show = colorId >= 0 && IsOn();
    if (!show) {
        if (symbol != nullptr) {
            // The child is switched off, not removed, so the next showing reuses it and its Image.
            symbol->SetActive(false);
        }
        return;
    }
    if (symbol == nullptr) {
        symbol = target->CreateChild(kChildName);
        auto* image = symbol->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        image->SetPreserveAspect(true);
    }
    // Placement is set on every call, since a reused child may come with another size or offset
    // than last time.
    engine::RectTransform* rect = symbol->transform();
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, -offsetY});
    rect->SetSizeDelta({size, size});
    symbol->GetComponent<engine::Image>()->SetSprite(SpriteFor(colorId));
    symbol->SetActive(true);
}

void ColorSymbols::ApplyToTube(const Orlix::Tube& tube) {
    const std::vector<int> bottomFirst = tube.ListColorId();
    // Symbols take 62% of the layer height up to 64 units: a height of 80 gives 49.6, and the cap
    // applies from about 103.
    const float size = std::min(tube.liquidHeight() * 0.62f, 64.0f);
    const auto& layers = tube.Liquids();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] != nullptr) {
            // Slots beyond the listed colours get -1, which makes Apply hide a symbol left from an
            // earlier pour.
            const int colorId = i < bottomFirst.size() ? bottomFirst[i] : -1;
            Apply(layers[i]->gameObject(), colorId, size, tube.liquidHeight() * 0.5f);
        }
    }
}

void ColorSymbols::SetOn(bool on) {
    platform::Settings().SetInt(kSettingKey, on ? 1 : 0);
    platform::Settings().Save();
    for (Orlix::Tube* tube : engine::SceneManager::FindObjectsOfType<Orlix::Tube>(false)) {
        ApplyToTube(*tube);
    }
}

}  // namespace Orlix
