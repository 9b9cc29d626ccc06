// render-screens picture of developer mode: the developer menu over the play screen.
#include "app/cli/ScreenShots.h"
#include "dev/PopupDeveloperMenu.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace {

const cli::ScreenShotRegistration kDeveloperScreens({
    {"dev_menu", {},
     [](cli::ScreenStage& s) {
         s.UI().GetPopup<PopupDeveloperMenu>()->Show();
         s.Seconds(0.6f);
     },
     true, true},
});

}  // namespace

}  // namespace Orlix
