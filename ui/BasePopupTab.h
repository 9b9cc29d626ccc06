// A popup with tabs: every BaseTab below it (switched-off ones included, in child order) selects
// its own index when tapped, and exactly one tab shows as selected.
#pragma once

#include <vector>

#include "ui/BasePopup.h"
#include "ui/BaseTab.h"

namespace Orlix {

class BasePopupTab : public BasePopup {
public:
    int currentTab = 0;

    // currentTab = tabIndex; every tab unselected, then that one selected.
    virtual void OnSelectTab(int tabIndex);
    // The tabs, collected on first use.
    const std::vector<BaseTab*>& Tabs();

protected:
    BasePopupTab() = default;
    BasePopupTab(const BasePopupTab& other) : BasePopup(other), currentTab(other.currentTab) {}

    // Binds each tab's button to OnSelectTab(its index), after the base's buttons.
    void OnSetUp() override;

private:
    std::vector<BaseTab*> m_Tabs;
    bool m_TabsCollected = false;
};

}  // namespace Orlix
