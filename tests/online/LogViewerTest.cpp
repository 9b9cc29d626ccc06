/*
 * Fills the shared SaveLog with one page and three more messages, then checks what the viewer's
 * rows show as it scrolls by pages.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "online/PopupLogViewer.h"
#include "services/SaveLog.h"
#include "tests/support/GameTestApp.h"

using namespace Orlix;

namespace {

TEST(PopupLogViewer, ListsTheKeptMessagesNewestFirstAPageAtATime) {
    testing_support::GameTestApp app;
    auto* viewer = app.UI().GetPopup<PopupLogViewer>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_FALSE(viewer->rows.empty());
    const int page = static_cast<int>(viewer->rows.size());
    // Drops whatever was logged while the app started, so the indices below are exact.
    SaveLog::Clear();
    const int count = page + 3;
    for (int i = 0; i < count; ++i) {
        SaveLog::AddLog(
            {"message " + std::to_string(i) + "\nsecond line", "", i == 0 ? 0 : 3, "2026-12-24 10:00:00"});
    }
    viewer->Show();
    EXPECT_EQ(viewer->rows[0].Get()->text(),
              "2026-12-24 10:00:00  LOG  message " + std::to_string(count - 1));
    viewer->Scroll(1);
    EXPECT_EQ(viewer->FirstShown(), page);
    // With 10 rows there are 13 messages: page two starts at entry 10 and shows messages 2, 1 and
    // 0, then blanks.
    EXPECT_EQ(viewer->rows[2].Get()->text(), "2026-12-24 10:00:00  ERROR  message 0");
    EXPECT_EQ(viewer->rows[3].Get()->text(), "");
    viewer->Scroll(5);
    EXPECT_EQ(viewer->FirstShown(), page) << "never past the oldest page";
    viewer->Scroll(-9);
    EXPECT_EQ(viewer->FirstShown(), 0);
    SaveLog::Clear();
}

}  // namespace
