// The developer log viewer: a popup that lists the log messages kept since the service hub woke
// (SaveLog), newest first, a page of rows at a time, with buttons to page towards older and newer
// messages. Opened by the reserved gift code.
//
// The list is read when the popup opens and on every page turn, so newer messages appear as the
// viewer is used. Rows and buttons are filled by the scene and may be missing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BasePopup.h"

namespace Orlix {

class PopupLogViewer final : public engine::Cloneable<PopupLogViewer, BasePopup> {
public:
    PopupLogViewer() = default;
    PopupLogViewer(const PopupLogViewer& other) = default;

    // One label per row, top row first.
    std::vector<engine::ObjectHandle<engine::Text>> rows;
    engine::ObjectHandle<engine::Text> txtPage;
    engine::ObjectHandle<engine::Button> btnNewer;
    engine::ObjectHandle<engine::Button> btnOlder;

    // Opens at the newest messages.
    void Show() override;
    // Moves one page towards older (positive) or newer (negative) messages, within the list.
    void Scroll(int pages);
    // Index (0 = newest) of the message in the top row.
    int FirstShown() const { return m_First; }
    // The text of one entry's row: time, kind and the message's first line.
    static std::string RowText(const std::string& dateTime, int type, const std::string& condition);

protected:
    void OnSetUp() override;

private:
    void Refresh();

    int m_First = 0;
};

}  // namespace Orlix
