// The one persisted record of the player: level progress, gold, lives, hint-skill stock, owned and
// selected cosmetics, settings toggles, the chosen language and a few one-time flags and counters.
//
// Plain data, shared as one instance for the whole run and stored as JSON (members named as the
// fields, in this order) under "PlayerData" in the secure store. A fresh record has every member zero,
// false or absent; AfterInit() then fills it for a new player and repairs a loaded one. The operations
// only change the record's own fields, except where they read the feature flags, vibrate or raise an
// event, which go through IPlayerSecretHost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "board/LevelData.h"
#include "config/HintSkillType.h"
#include "platform/DateTime.h"
#include "platform/JsonRecord.h"
#include "platform/SystemLanguage.h"
#include "player/HintSkillData.h"
#include "player/LevelDataRecord.h"
#include "player/LiveData.h"
#include "player/ThemeType.h"

namespace Orlix {

class PlayerSecret {
public:
    std::string lastVersion;
    std::int64_t money = 0;
    int level = 0;
    int highestLevel = 0;
    bool isAddOneTube = false;
    int currentBallType = 0;
    int currentTubeType = 0;
    ThemeType currentThemeType = ThemeType::None;
    std::optional<std::vector<int>> unlockedBall;
    std::optional<std::vector<int>> unlockedTube;
    std::optional<std::vector<ThemeType>> unlockedTheme;
    bool haveAlreadyRate = false;
    // Kept in the stored form only; nothing reads or fills it.
    std::optional<std::vector<int>> levelShowRate;
    bool isSoundOn = false;
    bool isHapticFeedback = false;
    bool isSetSoundDefault = false;
    bool isSetHapticDefault = false;
    float giftProgressValue = 0.0f;
    std::optional<std::vector<HintSkillData>> listHintSkill;
    std::optional<LevelData> lastLevelHintData;
    int lastLevelHint = 0;
    std::optional<LiveData> liveData;
    int minorTubeSize = 0;
    int freeMinorAddTube = 0;
    bool isSetupFreeMinorAddTube = false;
    bool isFirstTimeOpenMinorTube = false;
    bool isInBonusLevel = false;
    std::optional<platform::SystemLanguage> currentLanguage;
    int numberInterShow = 0;
    platform::DateTime currentInterShowDate;

    // The level number shown to the player (level + 1); two names, both used.
    int levelUser() const { return level + 1; }
    int LevelName() const { return level + 1; }

    // Repairs right after loading or creating: missing lists, theme, hint-skill stock and lives; a
    // level left by quitting the app costs one life, then the lives earned while away are added.
    void AfterInit();

    // The most gold a balance holds; gains stop there.
    static constexpr std::int64_t kMaxMoney = 999'999'999'999;
    // The highest level counter the game plays (shown as kMaxLevel + 1).
    static constexpr int kMaxLevel = 9'999'999;
    // `balance` + `amount`, held to 0 … kMaxMoney without overflowing.
    static std::int64_t AddedMoney(std::int64_t balance, std::int64_t amount);

    bool IsPlayLevelFirstTime() const { return highestLevel < level; }
    void SetHighestLevel() { highestLevel = level; }

    void IncreaseNumberInterShow(int value);
    int GetNumberInterShow();
    // Starts a new day's count when currentInterShowDate is not today's local midnight.
    void CheckResetNumberInterShow();

    void SetSound() { isSoundOn = !isSoundOn; }
    void SetHapticFeedback() { isHapticFeedback = !isHapticFeedback; }
    // Applies each default once, and only while its flag is on.
    void SetDefaultSoundAndVibrate();
    // One light vibration when the player has vibration on.
    void Haptic() const;

    void AddGiftProgressValue(float value);
    void ResetGiftProgress() { giftProgressValue = 0.0f; }

    // A new tube skin for the player (level gift). With the new shop tab, an unowned skin picked at
    // random is selected and owned, and nothing changes when every skin is owned; otherwise the
    // selection moves on by a random step of 1 to n - 1, so it always changes when there are two or more.
    void ChangeTubeId();

    // The stock entry of that skill, or null when the list has none (a row added to the designer
    // table after the list was made).
    HintSkillData* GetHintSkillData(HintSkillType skillType);
    bool IsCanUseHintSkill(HintSkillType skillType);
    // One use less; nothing for a skill without an entry.
    void UseHintSkill(HintSkillType skillType);
    // Adds uses; a skill without an entry gets one, so bought uses are never dropped.
    void AddHintSkill(HintSkillType skillType, int addAmount);

    void SaveLevelHint() { lastLevelHint = level + 1; }
    // Forgets the remembered board (a bonus level's board must not be replayed by the normal level
    // of the same counter).
    void ClearLevelHint() {
        lastLevelHint = 0;
        lastLevelHintData.reset();
    }
    // The remembered board when it belongs to the current level, otherwise none.
    std::optional<LevelData> GetLevelHint() const;

    // minorTubeSize = clamp(minorTubeSize + number, 1, 4).
    void AddMinorTubeSize(int number);
    void ResetMinorTubeSize() { minorTubeSize = 0; }
    void SetMinorFreeAddTube(bool isFreeMinorTube);
    void SetFirstTimeOpenMinorTube();

    // Records the language when forced or when none is recorded yet; raises
    // "GamePlay.ON_CHANGE_LANGUAGE_DONE" in every case.
    void SetCurLanguage(platform::SystemLanguage language, bool isForceSet);

    bool operator==(const PlayerSecret&) const = default;
};

}  // namespace Orlix

template <>
struct platform::JsonRecord<Orlix::PlayerSecret> {
    using P = Orlix::PlayerSecret;
    static constexpr auto fields = std::tuple{
        JsonField{"lastVersion", &P::lastVersion},
        JsonField{"money", &P::money},
        JsonField{"level", &P::level},
        JsonField{"highestLevel", &P::highestLevel},
        JsonField{"isAddOneTube", &P::isAddOneTube},
        JsonField{"currentBallType", &P::currentBallType},
        JsonField{"currentTubeType", &P::currentTubeType},
        JsonField{"currentThemeType", &P::currentThemeType},
        JsonField{"unlockedBall", &P::unlockedBall},
        JsonField{"unlockedTube", &P::unlockedTube},
        JsonField{"unlockedTheme", &P::unlockedTheme},
        JsonField{"haveAlreadyRate", &P::haveAlreadyRate},
        JsonField{"levelShowRate", &P::levelShowRate},
        JsonField{"isSoundOn", &P::isSoundOn},
        JsonField{"isHapticFeedback", &P::isHapticFeedback},
        JsonField{"isSetSoundDefault", &P::isSetSoundDefault},
        JsonField{"isSetHapticDefault", &P::isSetHapticDefault},
        JsonField{"giftProgressValue", &P::giftProgressValue},
        JsonField{"listHintSkill", &P::listHintSkill},
        JsonField{"lastLevelHintData", &P::lastLevelHintData},
        JsonField{"lastLevelHint", &P::lastLevelHint},
        JsonField{"liveData", &P::liveData},
        JsonField{"minorTubeSize", &P::minorTubeSize},
        JsonField{"freeMinorAddTube", &P::freeMinorAddTube},
        JsonField{"isSetupFreeMinorAddTube", &P::isSetupFreeMinorAddTube},
        JsonField{"isFirstTimeOpenMinorTube", &P::isFirstTimeOpenMinorTube},
        JsonField{"isInBonusLevel", &P::isInBonusLevel},
        JsonField{"currentLanguage", &P::currentLanguage},
        JsonField{"numberInterShow", &P::numberInterShow},
        JsonField{"currentInterShowDate", &P::currentInterShowDate},
    };
    static constexpr auto computed =
        std::tuple{JsonComputed{"levelUser", &P::levelUser}, JsonComputed{"LevelName", &P::LevelName}};
};
