/*
 * Lays shop pages side by side in one holder and turns them by sliding that holder. Update opens a
 * gesture on a press that hits the view's own objects; the release is then either reported as a
 * tap or passed through PageAfterSwipe to GoToScreen. Pages are made as cells are asked for, and
 * GoToScreen keeps the holder and the dots in step with the current page.
 */
#include "ui/ShopTabScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "shop/ShopCatalog.h"

engine::GameObject* ShopTabScrollSnap::GetScrollViewFromIndex(int index) {
    const int page = ShopCatalog::PageOf(std::max(index, 0));
    engine::GameObject* holder = content.Get();
    engine::GameObject* tmpl = prefabScrollViewTheme.Get();
    // Makes the pages up to the wanted one in order, since a page's place in the list sets its x
    // offset: asking an empty view for page 2 makes 0, 1 and 2.
    while (holder != nullptr && tmpl != nullptr && static_cast<int>(listScrollView.size()) <= page) {
        engine::GameObject* view = engine::Instantiate(*tmpl, holder);
        view->SetActive(true);
        view->transform()->SetAnchoredPosition({pageWidth * static_cast<float>(listScrollView.size()), 0.0f});
        listScrollView.emplace_back(view);
        if (ShopTabScrollPagination* dots = pagination.Get()) {
            dots->AddToggle();
        }
        // Restyles the dots with the new one among them; the page shown stays the same.
        GoToScreen(m_CurrentPage);
    }
    return page < static_cast<int>(listScrollView.size())
               ? listScrollView[static_cast<std::size_t>(page)].Get()
               : nullptr;
}

void ShopTabScrollSnap::GoToScreen(int page) {
    // With no pages the upper bound is max(-1, 0) = 0, which keeps the range valid for clamp.
    m_CurrentPage = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    if (engine::GameObject* holder = content.Get()) {
        // At the default width of 1000, page 2 moves the holder to -2000, cancelling that page's
        // own offset of 2000.
        holder->transform()->SetAnchoredPosition({-pageWidth * static_cast<float>(m_CurrentPage), 0.0f});
    }
    if (ShopTabScrollPagination* dots = pagination.Get()) {
        dots->SetCurrent(m_CurrentPage);
    }
}

bool ShopTabScrollSnap::IsTap(engine::Vector2 press, engine::Vector2 release, float pixelsPerUnit) {
    const float dx = release.x - press.x;
    const float dy = release.y - press.y;
    return std::sqrt(dx * dx + dy * dy) * pixelsPerUnit < kTapDistance;
}

int ShopTabScrollSnap::PageAfterSwipe(int page, int pages, engine::Vector2 press, engine::Vector2 release,
                                      float pixelsPerUnit) {
    const float dx = release.x - press.x;
    const float dy = release.y - press.y;
    // At one pixel per unit, a move of (-80, 20) from page 0 of 3 turns to page 1; (-80, 90) is
    // mostly upright and (-50, 0) too short, so both stay on page 0.
    if (IsTap(press, release, pixelsPerUnit) || std::fabs(dx) < kSwipeDistance ||
        std::fabs(dx) < std::fabs(dy)) {
        return page;
    }
    // Moving the pointer left brings the next page in from the right.
    const int turned = dx < 0.0f ? page + 1 : page - 1;
    return std::clamp(turned, 0, std::max(pages - 1, 0));
}

bool ShopTabScrollSnap::RectContains(const engine::GameObject& object, engine::Vector2 point) {
    const auto corners = object.transform()->GetWorldCorners();
    const float left = std::min(corners[0].x, corners[2].x);
    const float right = std::max(corners[0].x, corners[2].x);
    const float bottom = std::min(corners[0].y, corners[2].y);
    const float top = std::max(corners[0].y, corners[2].y);
    return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
}

bool ShopTabScrollSnap::Contains(engine::Vector2 point) const {
    return gameObject() != nullptr && RectContains(*gameObject(), point);
}

void ShopTabScrollSnap::OnPress(engine::Vector2 point) {
    m_IsPressing = Contains(point);
    m_PressPosition = point;
}

void ShopTabScrollSnap::OnRelease(engine::Vector2 point) {
    if (!m_IsPressing) {
        return;
    }
    m_IsPressing = false;
    const float pixelsPerUnit = engine::Input::pixelsPerUnit();
    if (IsTap(m_PressPosition, point, pixelsPerUnit)) {
        if (onClickOnScroll) {
            onClickOnScroll(point);
        }
        return;
    }
    GoToScreen(PageAfterSwipe(m_CurrentPage, PageCount(), m_PressPosition, point, pixelsPerUnit));
}

bool ShopTabScrollSnap::IsOwnHit(const engine::GameObject* hit) const {
    for (const engine::GameObject* at = hit; at != nullptr; at = at->parent()) {
        if (at == gameObject()) {
            return true;
        }
    }
    return false;
}

void ShopTabScrollSnap::Update() {
    if (engine::Input::GetPointerDown()) {
        // A press on something drawn over the view (a card, another popup) is not a gesture here.
        if (IsOwnHit(engine::Input::pressedObject())) {
            // OnPress still checks the rectangle, so a press on a child that reaches outside the
            // view starts no gesture.
            OnPress(engine::Input::pointerPosition());
        } else {
            m_IsPressing = false;
        }
    }
    // Handled after the press, so a press and release reported in the same frame still make a
    // whole gesture.
    if (engine::Input::GetPointerUp()) {
        OnRelease(engine::Input::pointerPosition());
    }
}
