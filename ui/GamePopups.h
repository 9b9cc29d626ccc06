// Every popup type of the popup container, for code that reaches several of them.
#pragma once

#include "ui/PanelPopup.h"
#include "ui/PopupBonusLevel.h"
#include "ui/PopupLevelPreview.h"
#include "ui/PopupLoadingHint.h"
#include "ui/PopupQuitBonusLevel.h"
#include "ui/PopupRating.h"
#include "ui/PopupSetting.h"
