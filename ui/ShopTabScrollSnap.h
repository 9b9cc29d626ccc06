// The paged view of a shop grid: pages of cells side by side, turned by swipes, with taps reported.
//
// A press on the view (its topmost target under the pointer) starts a gesture; its release less than
// kTapDistance window pixels from the press is a tap (onClickOnScroll gets the release point); a longer move
// is a swipe, which turns one page towards the move when it is mostly sideways and at least kSwipeDistance
// canvas units long. Points are canvas units; the tap rule maps their distance to pixels through the scale
// the canvas is drawn at (engine::Input::pixelsPerUnit), so it feels the same at any size. Pages are made on
// demand from prefabScrollViewTheme, each with its page dot.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Vector2.h"
#include "framework/BaseBehaviour.h"
#include "ui/ShopTabScrollPagination.h"

class ShopTabScrollSnap final : public engine::Cloneable<ShopTabScrollSnap, BaseBehaviour> {
public:
    static constexpr float kTapDistance = 3.0f;     // window pixels
    static constexpr float kSwipeDistance = 60.0f;  // canvas units

    ShopTabScrollSnap() = default;
    ShopTabScrollSnap(const ShopTabScrollSnap& other) : Cloneable(other), pageWidth(other.pageWidth) {}

    engine::ObjectHandle<engine::GameObject> prefabScrollViewTheme;  // template of one page
    engine::ObjectHandle<engine::GameObject> content;                // holds the pages in a row
    engine::ObjectHandle<ShopTabScrollPagination> pagination;
    std::vector<engine::ObjectHandle<engine::GameObject>> listScrollView;
    std::function<void(engine::Vector2 point)> onClickOnScroll;
    float pageWidth = 1000.0f;

    // The page for cell `index` (index / cells per page), made with its dot when missing.
    engine::GameObject* GetScrollViewFromIndex(int index);
    int CurrentPage() const { return m_CurrentPage; }
    int PageCount() const { return static_cast<int>(listScrollView.size()); }
    // Shows `page` (clamped to the pages made).
    void GoToScreen(int page);

    // Whether a release this far from its press (canvas units, drawn at `pixelsPerUnit`) is a tap.
    static bool IsTap(engine::Vector2 press, engine::Vector2 release, float pixelsPerUnit);
    // The page a swipe from `press` to `release` turns to from `page` (the same page for a tap
    // or a mostly upright move).
    static int PageAfterSwipe(int page, int pages, engine::Vector2 press, engine::Vector2 release,
                              float pixelsPerUnit);

    // Whether `point` (canvas units) lies in the object's rectangle, as drawn.
    static bool RectContains(const engine::GameObject& object, engine::Vector2 point);

    // The gesture, from the pointer: press inside the view, then release anywhere; the tap rule
    // reads the frame's pixels per canvas unit.
    void OnPress(engine::Vector2 point);
    void OnRelease(engine::Vector2 point);

    void Update() override;

private:
    bool Contains(engine::Vector2 point) const;
    // Whether the pointer's press target is the view or lies below it.
    bool IsOwnHit(const engine::GameObject* hit) const;

    engine::Vector2 m_PressPosition;
    bool m_IsPressing = false;
    int m_CurrentPage = 0;
};
