/*
 * Gives each tab found below the popup a click action with its own index, so a tap goes through
 * OnSelectTab, which clears all tabs before marking one.
 */
#include "ui/BasePopupTab.h"

namespace Orlix {

const std::vector<BaseTab*>& BasePopupTab::Tabs() {
    if (!m_TabsCollected && gameObject() != nullptr) {
        m_Tabs = gameObject()->GetComponentsInChildren<BaseTab>(true);
        m_TabsCollected = true;
    }
    return m_Tabs;
}

void BasePopupTab::OnSetUp() {
    BasePopup::OnSetUp();
    const std::vector<BaseTab*>& tabs = Tabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Bind(tabs[i]->button, [this, i] { OnSelectTab(static_cast<int>(i)); });
    }
}

void BasePopupTab::OnSelectTab(int tabIndex) {
    currentTab = tabIndex;
    const std::vector<BaseTab*>& tabs = Tabs();
    for (BaseTab* tab : tabs) {
        tab->SetSelected(false);
    }
    // An index out of range leaves no tab selected, though currentTab still keeps it.
    if (tabIndex >= 0 && tabIndex < static_cast<int>(tabs.size())) {
        tabs[static_cast<std::size_t>(tabIndex)]->SetSelected(true);
    }
}

}  // namespace Orlix
