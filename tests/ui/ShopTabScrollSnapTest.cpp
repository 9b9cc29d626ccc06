// The shop pager's gestures: taps under three window pixels, page swipes beyond.
#include <gtest/gtest.h>

#include "ui/ShopTabScrollSnap.h"

namespace {

TEST(ShopTabScrollSnap, ReleasesUnderThreePixelsAreTapsLongerSidewaysMovesTurnPages) {
    struct Case {
        engine::Vector2 release;
        float pixelsPerUnit;
        bool isTap;
        int page;  // from page 1 of 3
    };
    const engine::Vector2 press{100, 100};
    // The distance is measured in window pixels, units times pixelsPerUnit: 5.9 units at 0.5 are
    // 2.95 pixels and a tap, 6 units are exactly 3 and not. A short drag can be neither a tap nor
    // a page turn. Moving left goes to the next page, moving right to the previous, and a mostly
    // vertical move stays.
    const Case cases[] = {
        {{100, 100}, 1.0f, true, 1},    {{102.9f, 100}, 1.0f, true, 1}, {{103, 100}, 1.0f, false, 1},
        {{105.9f, 100}, 0.5f, true, 1}, {{106, 100}, 0.5f, false, 1},   {{101.6f, 100}, 2.0f, false, 1},
        {{-100, 100}, 1.0f, false, 2},  {{300, 110}, 1.0f, false, 0},   {{80, 300}, 1.0f, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x << " at " << c.pixelsPerUnit << " px/unit");
        EXPECT_EQ(ShopTabScrollSnap::IsTap(press, c.release, c.pixelsPerUnit), c.isTap);
        EXPECT_EQ(ShopTabScrollSnap::PageAfterSwipe(1, 3, press, c.release, c.pixelsPerUnit), c.page);
    }
    // Pages count from 0, so 2 is the last of three.
    EXPECT_EQ(ShopTabScrollSnap::PageAfterSwipe(2, 3, press, {-200, 100}, 1.0f), 2)
        << "no page past the last";
}

}  // namespace
