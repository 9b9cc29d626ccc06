/*
 * Fills in a new or loaded player record and applies the changes that play makes to it. AfterInit
 * has to run before normal use, because it creates the lists, the theme and the lives that a fresh
 * record lacks. Feature flags, random numbers, vibration and events come through the current
 * IPlayerSecretHost, so the host must be set before the methods that use it. Controllers reach the
 * shared record through BaseController::PlayerData.
 */
#include "player/PlayerSecret.h"

#include <algorithm>

#include "framework/BaseController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "player/PlayerSecretHost.h"

namespace Orlix {

std::int64_t PlayerSecret::AddedMoney(std::int64_t balance, std::int64_t amount) {
    const std::int64_t from = std::clamp<std::int64_t>(balance, 0, kMaxMoney);
    // Compares the amount with the room left instead of adding first, so the sum cannot overflow.
    // At 999,999,999,990 the room is 9, so a gain of 20 gives the maximum; a balance of 30 with an
    // amount of -50 gives 0.
    if (amount >= kMaxMoney - from) {
        return kMaxMoney;
    }
    return amount <= -from ? 0 : from + amount;
}

void PlayerSecret::AfterInit() {
    if (!levelShowRate) {
        levelShowRate.emplace();
    }
    if (!unlockedBall) {
        unlockedBall = std::vector<int>{0};
    }
    if (!unlockedTube) {
        unlockedTube = std::vector<int>{0};
    }
    // Must come before the owned themes are created, since that list starts with the selected
    // theme and would otherwise hold None.
    if (currentThemeType == ThemeType::None) {
        currentThemeType = ThemeType::NightV1;
    }
    if (!unlockedTheme) {
        unlockedTheme = std::vector<ThemeType>{currentThemeType};
    }
    if (!listHintSkill) {
        listHintSkill.emplace();
        // Each skill of the designer table starts with an entry of zero uses.
        for (const HintSkillType type : IPlayerSecretHost::Current().HintSkillRows()) {
            listHintSkill->push_back(HintSkillData{type, 0});
        }
    }
    if (liveData) {
        // The flag still being set means the app stopped during a level. The life is charged
        // before CheckAddLife credits the time away. While lives are infinite UseLife takes
        // nothing and the flag stays set.
        if (liveData->isIngame) {
            liveData->UseLife();
            if (!liveData->isInfinite) {
                liveData->isIngame = false;
            }
        }
        liveData->CheckAddLife();
    } else {
        liveData.emplace();
        liveData->Init();
    }
}

void PlayerSecret::IncreaseNumberInterShow(int value) {
    // The day is rolled over before adding; otherwise the next read on a new day would wipe out
    // the value just counted.
    CheckResetNumberInterShow();
    numberInterShow += value;
}

int PlayerSecret::GetNumberInterShow() {
    CheckResetNumberInterShow();
    return numberInterShow;
}

void PlayerSecret::CheckResetNumberInterShow() {
    const platform::DateTime today = platform::DateTime::Today();
    // Tests for a different day, not a later one, so setting the clock back also starts a new
    // count.
    if (currentInterShowDate != today) {
        currentInterShowDate = today;
        numberInterShow = 0;
    }
}

void PlayerSecret::SetDefaultSoundAndVibrate() {
    const PlayerRecordFlags flags = IPlayerSecretHost::Current().Flags();
    // The marker is set together with the default, so a player who later turns vibration off keeps
    // it off. While the flag is off the marker stays clear, and the default can still apply on a
    // later call.
    if (!isSetHapticDefault && flags.isHapticFeedbackDefaultOn) {
        isSetHapticDefault = true;
        isHapticFeedback = true;
    }
    if (!isSetSoundDefault && flags.isSoundDefaultOn) {
        isSetSoundDefault = true;
        isSoundOn = true;
    }
}

void PlayerSecret::Haptic() const {
    if (isHapticFeedback) {
        IPlayerSecretHost::Current().Vibrate();
    }
}

void PlayerSecret::AddGiftProgressValue(float value) {
    // Stops at a full bar: 0.8 plus 0.3 gives 1.0, the highest value the load check accepts.
    giftProgressValue = std::min(giftProgressValue + value, 1.0f);
}

void PlayerSecret::ChangeTubeId() {
    IPlayerSecretHost& host = IPlayerSecretHost::Current();
    const int count = host.TubeSkinCount();
    if (!unlockedTube) {
        unlockedTube = std::vector<int>{0};
    }
    if (host.Flags().isHaveNewShopTab) {
        std::vector<int> unowned;
        for (int index = 0; index < count; ++index) {
            if (std::find(unlockedTube->begin(), unlockedTube->end(), index) == unlockedTube->end()) {
                unowned.push_back(index);
            }
        }
        if (unowned.empty()) {
            return;
        }
        // The upper bound of RandomRange is exclusive, so the result is a valid index into the
        // unowned list.
        const int pick =
            unowned[static_cast<std::size_t>(host.RandomRange(0, static_cast<int>(unowned.size())))];
        currentTubeType = pick;
        unlockedTube->push_back(pick);
        return;
    }
    if (count < 2) {
        // One skin or none: there is nothing to change to (and no step to draw).
        return;
    }
    const int step = host.RandomRange(1, count);
    // A step of 1 to count - 1 is never a whole turn, so the skin changes: with 5 skins, skin 3
    // and step 4 give 7 % 5 = 2. The second modulo brings a negative selection back into range.
    // Ownership is not touched on this path.
    currentTubeType = ((currentTubeType + step) % count + count) % count;
}

HintSkillData* PlayerSecret::GetHintSkillData(HintSkillType skillType) {
    if (!listHintSkill) {
        return nullptr;
    }
    const auto it = std::find_if(listHintSkill->begin(), listHintSkill->end(),
                                 [&](const HintSkillData& data) { return data.skillType == skillType; });
    // Points into the list itself, so callers change the stock directly; the pointer must not be
    // kept across AddHintSkill, whose push_back may move the entries.
    return it != listHintSkill->end() ? &*it : nullptr;
}

bool PlayerSecret::IsCanUseHintSkill(HintSkillType skillType) {
    const HintSkillData* data = GetHintSkillData(skillType);
    return data != nullptr && data->amount > 0;
}

void PlayerSecret::UseHintSkill(HintSkillType skillType) {
    if (HintSkillData* data = GetHintSkillData(skillType)) {
        // The stock is not tested here, so callers ask IsCanUseHintSkill first.
        data->amount -= 1;
    }
}

void PlayerSecret::AddHintSkill(HintSkillType skillType, int addAmount) {
    if (HintSkillData* data = GetHintSkillData(skillType)) {
        data->amount += addAmount;
        return;
    }
    if (!listHintSkill) {
        listHintSkill.emplace();
    }
    listHintSkill->push_back(HintSkillData{skillType, addAmount});
}

std::optional<LevelData> PlayerSecret::GetLevelHint() const {
    // Both sides are shown level numbers, starting at 1 for level 0, so the cleared value 0 never
    // matches.
    if (lastLevelHint == level + 1) {
        return lastLevelHintData;
    }
    return std::nullopt;
}

void PlayerSecret::AddMinorTubeSize(int number) {
    minorTubeSize = std::clamp(minorTubeSize + number, 1, 4);
}

void PlayerSecret::SetMinorFreeAddTube(bool isFreeMinorTube) {
    // Once granted, later calls change nothing, so additions already used are neither given again
    // nor taken away. A call with false before the grant leaves it open.
    if (!IPlayerSecretHost::Current().Flags().isHaveMinorTube || isSetupFreeMinorAddTube) {
        return;
    }
    if (isFreeMinorTube) {
        isSetupFreeMinorAddTube = true;
    }
    freeMinorAddTube = isFreeMinorTube ? 2 : 0;
}

void PlayerSecret::SetFirstTimeOpenMinorTube() {
    if (isFirstTimeOpenMinorTube || !IPlayerSecretHost::Current().Flags().isHaveMinorTube) {
        return;
    }
    // Set before the size is decided, so the full size of 4 for isAddOneTube is given at most
    // once.
    isFirstTimeOpenMinorTube = true;
    if (isAddOneTube) {
        minorTubeSize = 4;
    }
}

void PlayerSecret::SetCurLanguage(platform::SystemLanguage language, bool isForceSet) {
    if (isForceSet || !currentLanguage) {
        currentLanguage = language;
    }
    // Raised after the language is stored, so a listener that reads the record sees the current
    // one.
    IPlayerSecretHost::Current().RaiseEvent(EventList::GamePlay::ON_CHANGE_LANGUAGE_DONE);
}

}  // namespace Orlix

namespace Orlix {

// Returns a reference to the pool's own record, so a change made by one controller is seen by the
// others.
Orlix::PlayerSecret& BaseController::PlayerData() const {
    return *Pool::Get<Orlix::PlayerSecret>();
}

}  // namespace Orlix
