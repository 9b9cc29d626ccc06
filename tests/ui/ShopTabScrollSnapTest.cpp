// The shop pager's gestures: taps under three units, page swipes beyond.
#include <gtest/gtest.h>

#include "ui/ShopTabScrollSnap.h"

using namespace Orlix;

namespace {

TEST(ShopTabScrollSnap, ReleasesUnderThreeUnitsAreTapsLongerSidewaysMovesTurnPages) {
    struct Case {
        engine::Vector2 release;
        bool isTap;
        int page;  // from page 1 of 3
    };
    const engine::Vector2 press{100, 100};
    const Case cases[] = {
        {{100, 100}, true, 1},   {{102.9f, 100}, true, 1}, {{103, 100}, false, 1},
        {{-100, 100}, false, 2}, {{300, 110}, false, 0},   {{80, 300}, false, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopTabScrollSnap::IsTap(press, c.release), c.isTap) << c.release.x;
        EXPECT_EQ(ShopTabScrollSnap::PageAfterSwipe(1, 3, press, c.release), c.page) << c.release.x;
    }
    EXPECT_EQ(ShopTabScrollSnap::PageAfterSwipe(2, 3, press, {-200, 100}), 2) << "no page past the last";
}

}  // namespace
