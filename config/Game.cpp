/*
 * Gives the flags a second way in and out, as text under their names, and works out the few values
 * that depend on more than one flag or on a level. SetField and GetFieldText both look the name up
 * in one table and then visit the member pointer found there, so the field's own type picks the
 * parser or the formatter. The parsers write their output only on success, which is what leaves a
 * field untouched after bad text. The end of the file gives controllers access to the shared
 * object in the pool.
 */
#include "config/Game.h"

#include <charconv>
#include <cmath>

#include "framework/BaseController.h"
#include "framework/Pool.h"
#include "levels/RandomPro.h"

namespace Orlix {
namespace {

using F = Game::Field;

// A new scalar field can be reached by name only once it has a row here. The names are matched
// exactly, including case, and are what command lines and test runs write, so renaming a row
// changes what they must pass. The optional members have no row because FieldPointer has no
// alternative for their types.
constexpr F kFields[] = {
    {"isPourAllWater", &Game::isPourAllWater},
    {"isWaterBall", &Game::isWaterBall},
    {"isMultiTube", &Game::isMultiTube},
    {"isHaveDynamicPourSpeed", &Game::isHaveDynamicPourSpeed},
    {"isDynamicPouringEnhanced", &Game::isDynamicPouringEnhanced},
    {"tweenScaleDynamicPouring", &Game::tweenScaleDynamicPouring},
    {"isHaveInvalidMove", &Game::isHaveInvalidMove},
    {"numWrongMoveShowInvalid", &Game::numWrongMoveShowInvalid},
    {"levelOffInvalid", &Game::levelOffInvalid},
    {"invalidAnimMoveTime", &Game::invalidAnimMoveTime},
    {"invalidAnimStayTime", &Game::invalidAnimStayTime},
    {"countMove", &Game::countMove},
    {"isHaveLevelSlide", &Game::isHaveLevelSlide},
    {"levelSlideDirect", &Game::levelSlideDirect},
    {"isHaveTutorial", &Game::isHaveTutorial},
    {"isDifficultyBSP", &Game::isDifficultyBSP},
    {"difficultyVersion", &Game::difficultyVersion},
    {"blindMode", &Game::blindMode},
    {"isEnableBlindMode", &Game::isEnableBlindMode},
    {"blankSortBossLevelSpacingV1", &Game::blankSortBossLevelSpacingV1},
    {"isHaveMinorTube", &Game::isHaveMinorTube},
    {"isFreeMinorTube", &Game::isFreeMinorTube},
    {"isHaveBonusLevel", &Game::isHaveBonusLevel},
    {"isHaveBonusLevelWatchAds", &Game::isHaveBonusLevelWatchAds},
    {"isBonusLevelHaveBackBtn", &Game::isBonusLevelHaveBackBtn},
    {"bonusLevelTubeSize", &Game::bonusLevelTubeSize},
    {"isHaveUndo", &Game::isHaveUndo},
    {"isHaveAdsOneTube", &Game::isHaveAdsOneTube},
    {"isHaveAddTubeSuggest", &Game::isHaveAddTubeSuggest},
    {"isHaveHintBuyImmediately", &Game::isHaveHintBuyImmediately},
    {"isHaveHintUseImmediately", &Game::isHaveHintUseImmediately},
    {"isHaveHintWithPopupUse", &Game::isHaveHintWithPopupUse},
    {"isHaveResetLevelHint", &Game::isHaveResetLevelHint},
    {"isHaveSettingInHint", &Game::isHaveSettingInHint},
    {"isHaveRestartInHint", &Game::isHaveRestartInHint},
    {"isUseRoundSetting", &Game::isUseRoundSetting},
    {"isHaveAddMoneyEffect", &Game::isHaveAddMoneyEffect},
    {"isHaveEffectReceiveItemInShop", &Game::isHaveEffectReceiveItemInShop},
    {"isHaveNewShopTab", &Game::isHaveNewShopTab},
    {"isShowThemeInShopTopBar", &Game::isShowThemeInShopTopBar},
    {"isHaveLevelGift", &Game::isHaveLevelGift},
    {"gameOverScreenVersion", &Game::gameOverScreenVersion},
    {"isPeltoWinScreen", &Game::isPeltoWinScreen},
    {"isHaveLive", &Game::isHaveLive},
    {"isHaveLevelList", &Game::isHaveLevelList},
    {"isHaveNotification", &Game::isHaveNotification},
    {"isRemoveLocalize", &Game::isRemoveLocalize},
    {"isHaveSound", &Game::isHaveSound},
    {"isSoundDefaultOn", &Game::isSoundDefaultOn},
    {"isHapticFeedbackDefaultOn", &Game::isHapticFeedbackDefaultOn},
    {"ishaveDynamicInter", &Game::ishaveDynamicInter},
    {"isDebugReset", &Game::isDebugReset},
    {"isColorNightV1", &Game::isColorNightV1},
    {"animDataVersion", &Game::animDataVersion},
    {"isSplitItRight", &Game::isSplitItRight},
    {"isSplitItRightSound", &Game::isSplitItRightSound},
    {"isTubeGoBackUpperPos", &Game::isTubeGoBackUpperPos},
    {"isNewWaterIn", &Game::isNewWaterIn},
    {"isHaveIdleAnimation", &Game::isHaveIdleAnimation},
    {"isHaveIdleAnimationAllLayer", &Game::isHaveIdleAnimationAllLayer},
    {"isHaveBubbleTube", &Game::isHaveBubbleTube},
    {"isSurfaceBubbleOnPouring", &Game::isSurfaceBubbleOnPouring},
    {"isWaterSplashOnPouring", &Game::isWaterSplashOnPouring},
    {"isTwoWaterLayer", &Game::isTwoWaterLayer},
    {"emptyData", &Game::emptyData},
    {"timeDelayFullAds", &Game::timeDelayFullAds},
    {"isWatchAdsOneTube", &Game::isWatchAdsOneTube},
    {"delayInterstitial", &Game::delayInterstitial},
    {"isHaveShop", &Game::isHaveShop},
    {"isHaveButtonSetting", &Game::isHaveButtonSetting},
    {"isHaveStarRating", &Game::isHaveStarRating},
    {"isTubeBuyInShop", &Game::isTubeBuyInShop},
    {"is5RowWater", &Game::is5RowWater},
    {"is3RowWater", &Game::is3RowWater},
};

// The position of each name must equal the numeric value of its SlideDirect enumerator, because
// ParseSlide and GetFieldText cast between index and enumerator.
constexpr std::string_view kSlideNames[] = {"Up", "Down", "Left", "Right"};

// The pointer leads into the constant table, so it stays valid for the whole run.
const F* FindField(std::string_view name) {
    for (const F& field : kFields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    // from_chars skips no leading spaces and ignores the locale, so " 5" fails and a decimal point
    // is a point on every machine.
    if (text.empty() || text.front() == '+') {
        return false;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text refuses trailing characters: "12abc" parses as 12 but
    // stops early, so it fails. A number too large for T arrives here as an error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    // from_chars reads "inf" and "nan" as valid floats, so they have to be turned away separately.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    out = value;
    return true;
}

// Just these six spellings are accepted; "TRUE" or "yes" fails and leaves out as it was.
bool ParseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "True" || text == "1") {
        out = true;
    } else if (text == "false" || text == "False" || text == "0") {
        out = false;
    } else {
        return false;
    }
    return true;
}

// Names are tried before numbers, so "Left" and "2" give the same direction.
bool ParseSlide(std::string_view text, SlideDirect& out) {
    for (int i = 0; i < 4; ++i) {
        if (text == kSlideNames[i]) {
            out = static_cast<SlideDirect>(i);
            return true;
        }
    }
    int number = 0;
    // The range is checked before the cast, so text can never produce a direction outside the
    // four.
    if (!ParseNumber(text, number) || number < 0 || number > 3) {
        return false;
    }
    out = static_cast<SlideDirect>(number);
    return true;
}

}  // namespace

engine::Vector2 Game::LevelSlideDirect() const {
    switch (levelSlideDirect) {
        case SlideDirect::Up:
            return {0.0f, 1.0f};
        case SlideDirect::Down:
            return {0.0f, -1.0f};
        case SlideDirect::Left:
            return {-1.0f, 0.0f};
        case SlideDirect::Right:
            return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

// The steps are tested from the longest delay down, and the first one reached wins. With
// thresholds of 4 for 60 seconds and 10 for 120, and the other two at 0, 3 shown gives 30 seconds,
// 5 gives 60 and 10 gives 120. Reversing the order would let a shorter delay hide a longer one.
float Game::DelayInterstitial(int numberInterShow) const {
    if (!ishaveDynamicInter) {
        return 30.0f;
    }
    // Without a loaded configuration the defaults of InterDelayConfig supply the thresholds.
    const InterDelayConfig config = interDelayConfig.value_or(InterDelayConfig{});
    const auto reached = [numberInterShow](int threshold) {
        // A threshold of 0 switches its step off; without that test it would be reached before the
        // first interstitial.
        return threshold != 0 && numberInterShow >= threshold;
    };
    if (reached(config.inter120CountRequire)) {
        return 120.0f;
    }
    if (reached(config.inter90CountRequire)) {
        return 90.0f;
    }
    if (reached(config.inter60CountRequire)) {
        return 60.0f;
    }
    if (reached(config.inter45CountRequire)) {
        return 45.0f;
    }
    return 30.0f;
}

void Game::SetBonusLevelTubeSize(int level) {
    // A new generator for each call keeps the draw independent of any drawn before it.
    RandomPro random(level);
    bonusLevelTubeSize = random.Range(0.0f, 1.0f) > 0.5f ? 3 : 5;
}

std::span<const Game::Field> Game::Fields() {
    return kFields;
}

bool Game::SetField(std::string_view name, std::string_view text) {
    const F* field = FindField(name);
    if (field == nullptr) {
        return false;
    }
    // The lambda is compiled once for each pointer type in FieldPointer, with T as the field's
    // type. A type added to that variant falls to ParseNumber unless it gets its own branch.
    return std::visit(
        [this, text](auto member) {
            using T = std::remove_reference_t<decltype(this->*member)>;
            // Parsed into a local first, so the field changes in a single assignment and only when
            // the whole text was valid.
            T value{};
            bool ok = false;
            if constexpr (std::is_same_v<T, bool>) {
                ok = ParseBool(text, value);
            } else if constexpr (std::is_same_v<T, SlideDirect>) {
                ok = ParseSlide(text, value);
            } else {
                ok = ParseNumber(text, value);
            }
            if (ok) {
                this->*member = value;
            }
            return ok;
        },
        field->member);
}

std::optional<std::string> Game::GetFieldText(std::string_view name) const {
    const F* field = FindField(name);
    if (field == nullptr) {
        return std::nullopt;
    }
    return std::visit(
        [this](auto member) -> std::string {
            const auto value = this->*member;
            using T = std::remove_cv_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, SlideDirect>) {
                const auto index = static_cast<int>(value);
                // The bounds test keeps a direction outside the enumeration from indexing past
                // kSlideNames; it is shown as its number.
                return index >= 0 && index < 4 ? std::string(kSlideNames[index]) : std::to_string(index);
            } else if constexpr (std::is_same_v<T, float>) {
                char buffer[32];
                // Without a precision, to_chars writes the shortest text that reads back as the
                // same float: 0.2f gives "0.2", where to_string would give "0.200000". It adds no
                // terminating zero, so the string is built from the range up to end.
                const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
                return std::string(buffer, end);
            } else {
                return std::to_string(value);
            }
        },
        field->member);
}

}  // namespace Orlix

namespace Orlix {

Orlix::Game& BaseController::Game() const {
    // The type needs its namespace because inside this class plain Game names this very method.
    // The pool's object is shared, so a flag changed through this reference changes for all its
    // users.
    return *Pool::Get<Orlix::Game>();
}

}  // namespace Orlix
