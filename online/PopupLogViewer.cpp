/*
 * Shows the saved log one page at a time, newest message first. Show and Scroll only set the index
 * of the top row; Refresh then reads the log anew, brings that index into range and fills the rows
 * and the page label. Anything else that changes m_First must call Refresh too, since the range is
 * enforced there.
 */
#include "online/PopupLogViewer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "services/SaveLog.h"

namespace Orlix {

namespace {

// Counted in bytes, without the "..." added after a cut.
constexpr std::size_t kRowCharacters = 90;

const char* TypeName(int type) {
    switch (type) {
        case 0:
            return "ERROR";
        case 1:
            return "ASSERT";
        case 2:
            return "WARN";
        case 4:
            return "EXCEPTION";
        default:
            return "LOG";
    }
}

}  // namespace

std::string PopupLogViewer::RowText(const std::string& dateTime, int type, const std::string& condition) {
    // Without a line break, find gives npos and substr takes the whole message.
    std::string line = condition.substr(0, condition.find('\n'));
    if (line.size() > kRowCharacters) {
        // Cut on a character boundary: never inside a UTF-8 sequence.
        std::size_t cut = kRowCharacters;
        // Steps back over UTF-8 continuation bytes: if a three-byte character fills bytes 89 to
        // 91, the cut moves from 90 to 89 and drops it whole.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        line = line.substr(0, cut) + "...";
    }
    return dateTime + "  " + TypeName(type) + "  " + line;
}

void PopupLogViewer::OnSetUp() {
    BasePopup::OnSetUp();
    Bind(btnNewer, [this] { Scroll(-1); });
    Bind(btnOlder, [this] { Scroll(1); });
}

void PopupLogViewer::Show() {
    m_First = 0;
    BasePopup::Show();
    Refresh();
}

void PopupLogViewer::Scroll(int pages) {
    // A page is as many messages as there are rows, at least 1. The result may lie outside the
    // list, for example -10 after paging newer from the top; Refresh corrects it.
    m_First += pages * static_cast<int>(std::max<std::size_t>(rows.size(), 1));
    Refresh();
}

void PopupLogViewer::Refresh() {
    const std::vector<SaveLog::Logs> log = SaveLog::GetLog();
    const int count = static_cast<int>(log.size());
    const int page = static_cast<int>(std::max<std::size_t>(rows.size(), 1));
    // Start of the last page: 25 messages on 10 rows give (24 / 10) * 10 = 20, so paging past the
    // end stays on a page boundary.
    const int lastFirst = count == 0 ? 0 : ((count - 1) / page) * page;
    m_First = std::clamp(m_First, 0, lastFirst);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::Text* row = rows[i].Get();
        if (row == nullptr) {
            continue;
        }
        const int index = m_First + static_cast<int>(i);
        if (index < count) {
            // The newest entry is at the end of the log, so the index is counted from the back:
            // with 25 entries, index 0 reads log[24].
            const SaveLog::Logs& entry = log[static_cast<std::size_t>(count - 1 - index)];
            row->SetText(RowText(entry.dateTime, entry.type, entry.condition));
        } else {
            // Clears text left over from a fuller page.
            row->SetText("");
        }
    }
    if (engine::Text* text = txtPage.Get()) {
        // With 25 messages and 10 rows, the last page reads "21-25 of 25 (newest first)".
        text->SetText(count == 0 ? "No messages"
                                 : std::to_string(m_First + 1) + "-" +
                                       std::to_string(std::min(count, m_First + page)) + " of " +
                                       std::to_string(count) + " (newest first)");
    }
}

}  // namespace Orlix
