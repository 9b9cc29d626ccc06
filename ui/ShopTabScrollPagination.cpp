/*
 * Grows a row of page dots one at a time and restyles them when the page changes; a new dot keeps
 * its template's look until SetCurrent runs.
 */
#include "ui/ShopTabScrollPagination.h"

namespace Orlix {

void ShopTabScrollPagination::AddToggle() {
    engine::GameObject* tmpl = prefabToggle.Get();
    if (tmpl == nullptr || gameObject() == nullptr) {
        return;
    }
    engine::GameObject* dot = engine::Instantiate(*tmpl, gameObject());
    dot->SetActive(true);
    listToggle.emplace_back(dot->GetComponent<engine::Image>());
    // The row is centred on x = 0, so a new dot shifts the earlier ones: three dots give first =
    // -0.5 * 44 * 2 = -44, then 0 and 44.
    const float first = -0.5f * kDotSpacing * static_cast<float>(listToggle.size() - 1);
    for (std::size_t i = 0; i < listToggle.size(); ++i) {
        if (engine::Image* image = listToggle[i].Get()) {
            image->gameObject()->transform()->SetAnchoredPosition(
                {first + kDotSpacing * static_cast<float>(i), 0.0f});
        }
    }
}

void ShopTabScrollPagination::SetCurrent(int page) {
    for (std::size_t i = 0; i < listToggle.size(); ++i) {
        if (engine::Image* image = listToggle[i].Get()) {
            const bool on = static_cast<int>(i) == page;
            image->SetColor(on ? engine::Color::white() : engine::Color::white().WithAlpha(0.35f));
            const float scale = on ? 1.25f : 1.0f;
            image->gameObject()->transform()->SetLocalScale({scale, scale, 1.0f});
        }
    }
}

}  // namespace Orlix
