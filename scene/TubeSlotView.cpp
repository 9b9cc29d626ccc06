/*
 * Draws a tube slot as a stack of flat coloured bands, refreshed each frame. LateUpdate reads the
 * colour ids from the Tube beside it, has EnsureBands grow the list of images to the tube's
 * capacity, then places and colours the filled bands and switches off the rest.
 */
#include "scene/TubeSlotView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/Pool.h"
#include "gameplay/Game.h"
#include "gameplay/Tube.h"
#include "gameplay/TubeMotion.h"

// Bands are added but not removed; the loop in LateUpdate switches off those left over when a tube
// holds less.
void TubeSlotView::EnsureBands(int count) {
    while (static_cast<int>(m_Bands.size()) < count) {
        engine::GameObject* band = gameObject()->CreateChild("Layer " + std::to_string(m_Bands.size()));
        auto* image = band->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        m_Bands.emplace_back(image);
    }
}

void TubeSlotView::LateUpdate() {
    const Orlix::Tube* tube = gameObject()->GetComponent<Orlix::Tube>();
    if (tube == nullptr) {
        return;
    }
    const Orlix::TubeMotion* motion = gameObject()->GetComponent<Orlix::TubeMotion>();
    const bool isDimmed = motion != nullptr && !motion->IsHighLighted();
    const bool isNight = Orlix::Pool::Get<Orlix::Game>()->isColorNightV1;
    const std::vector<int> layers = tube->ListColorId();
    const int capacity = std::max(tube->maxLiquidPerTube(), static_cast<int>(layers.size()));
    EnsureBands(capacity);
    const float slotHeight = gameObject()->transform()->sizeDelta().y;
    // The stack has to fit above the bottom margin: a 480 high slot with 4 layers allows at most
    // (480 - 24) / 4 = 114 each.
    const float height =
        capacity > 0 ? std::min(tube->liquidHeight, (slotHeight - kBottomMargin) / capacity) : 0.0f;
    for (int i = 0; i < static_cast<int>(m_Bands.size()); ++i) {
        engine::Image* band = m_Bands[static_cast<std::size_t>(i)].Get();
        if (band == nullptr) {
            continue;
        }
        const bool isFilled = i < static_cast<int>(layers.size());
        band->gameObject()->SetActive(isFilled);
        if (!isFilled) {
            continue;
        }
        engine::RectTransform* rect = band->gameObject()->transform();
        rect->SetSizeDelta({kBandWidth, height});
        // Measured from the slot's centre: with a 480 high slot and 100 high bands, the first sits
        // at -240 + 24 + 50 = -166.
        rect->SetAnchoredPosition(
            {0.0f, -slotHeight / 2.0f + kBottomMargin + height * (static_cast<float>(i) + 0.5f)});
        engine::Color color = tube->colorData().GetColor(layers[static_cast<std::size_t>(i)], isNight);
        const auto& drawn = tube->layers();
        if (i < static_cast<int>(drawn.size())) {
            const engine::Color cover = drawn[static_cast<std::size_t>(i)].coverColor;
            // The cover's alpha is the blend weight: 0 keeps the liquid's colour, 1 hides it.
            color = engine::Color::LerpUnclamped(color, cover.WithAlpha(1.0f), cover.a);
        }
        band->SetColor(isDimmed ? color.WithAlpha(0.35f) : color);
    }
}
