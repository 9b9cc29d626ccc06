/*
 * Turns the designer's JSON text into a checked GameConfig, or into one error that names the
 * source and the offending member. Parse creates a Reader and passes it, with the root object,
 * through one function per section; each fills its part of the configuration and reports problems
 * to the Reader. Because the first error is kept, most sections run without checking the ones
 * before, and Parse decides at the end whether to return the configuration. Order matters in one
 * chain: colours come first, tutorials need the colour count, and the difficulty tables need both.
 */
#include "config/GameConfigLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "board/LevelDataJson.h"
#include "config/PlayableBoard.h"
#include "config/Rgba.h"
#include "platform/AssetPaths.h"
#include "platform/AtomicFile.h"
#include "platform/JsonFile.h"
#include "platform/JsonReader.h"

namespace Orlix {

namespace {

using nlohmann::json;

// The eases by the names designers write; in the order of engine::Ease.
constexpr std::pair<std::string_view, engine::Ease> kEaseNames[] = {
    {"Default", engine::Ease::Default},     {"Linear", engine::Ease::Linear},
    {"InQuad", engine::Ease::InQuad},       {"OutQuad", engine::Ease::OutQuad},
    {"InOutQuad", engine::Ease::InOutQuad}, {"InExpo", engine::Ease::InExpo},
    {"OutExpo", engine::Ease::OutExpo},     {"InBack", engine::Ease::InBack},
    {"OutBack", engine::Ease::OutBack},     {"InOutElastic", engine::Ease::InOutElastic},
    {"OutBounce", engine::Ease::OutBounce},
};

// Walks the document keeping the first error; every reader names the member it looked at.
// The game configuration's typed reads, on the shared reader's core.
class Reader : public platform::JsonReader {
public:
    using JsonReader::JsonReader;

    // The pointer refers into the parsed document and lives only as long as it. Null means there
    // is nothing to read, so callers simply return; a value of the wrong type has been reported by
    // then.
    const json* Object(const json& object, const std::string& parent, std::string_view key) {
        const json* value = Member(object, parent, key, true);
        if (value != nullptr && !value->is_object()) {
            Fail(Join(parent, key), "expected an object");
            return nullptr;
        }
        return value;
    }

    // Same contract as Object, for lists. An empty array is accepted here; callers that need
    // entries check for that themselves.
    const json* Array(const json& object, const std::string& parent, std::string_view key) {
        const json* value = Member(object, parent, key, true);
        if (value != nullptr && !value->is_array()) {
            Fail(Join(parent, key), "expected an array");
            return nullptr;
        }
        return value;
    }

    // Integers within [min, max]; an absent optional member keeps `out`.
    template <typename T>
    void Integer(const json& object, const std::string& parent, std::string_view key, T& out, bool required,
                 long long min, long long max) {
        const json* value = Member(object, parent, key, required);
        if (value == nullptr) {
            return;
        }
        long long v = 0;
        // The library stores parsed non-negative integers as unsigned. Comparing in unsigned form
        // catches values too large for long long before the cast; this relies on max not being
        // negative.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)) {
            v = static_cast<long long>(value->get<std::uint64_t>());
        } else if (value->is_number_integer() && !value->is_number_unsigned()) {
            v = value->get<long long>();
        } else {
            // An unsigned value gets here only by exceeding max. Everything else is a wrong type,
            // including a float such as 3.0, which is not accepted as an integer.
            Fail(Join(parent, key), value->is_number_unsigned() ? "must be at most " + std::to_string(max)
                                                                : "expected an integer");
            return;
        }
        if (v < min || v > max) {
            Fail(Join(parent, key), "must be between " + std::to_string(min) + " and " + std::to_string(max));
            return;
        }
        // Reached only with a value inside [min, max], so the narrowing is exact as long as the
        // caller's bounds fit T.
        out = static_cast<T>(v);
    }

    // Numbers within [min, max]; an absent optional member keeps `out`.
    void Float(const json& object, const std::string& parent, std::string_view key, float& out, bool required,
               float min, float max) {
        const json* value = Member(object, parent, key, required);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number()) {
            Fail(Join(parent, key), "expected a number");
            return;
        }
        const auto v = value->get<double>();
        // The range is tested on the double, before narrowing, so rounding to float cannot bring
        // an outside value in. The finite test is needed because NaN passes both comparisons.
        if (!std::isfinite(v) || v < min || v > max) {
            Fail(Join(parent, key), "must be a number between " + FloatText(min) + " and " + FloatText(max));
            return;
        }
        out = static_cast<float>(v);
    }

    // On an absent member or a wrong type `out` keeps its previous text; an empty string is
    // accepted.
    void String(const json& object, const std::string& parent, std::string_view key, std::string& out,
                bool required) {
        const json* value = Member(object, parent, key, required);
        if (value == nullptr) {
            return;
        }
        if (!value->is_string()) {
            Fail(Join(parent, key), "expected a string");
            return;
        }
        out = value->get<std::string>();
    }

    // For a colour whose full path the caller already knows, such as a list element. A value that
    // is not a string takes the same error as a malformed one, and `out` is left alone.
    void Colour(const json& value, const std::string& path, engine::Color& out) {
        const auto parsed = value.is_string() ? Rgba::FromHex(value.get<std::string>()) : std::nullopt;
        if (!parsed) {
            Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        out = parsed->ToColor();
    }

    void Colour(const json& object, const std::string& parent, std::string_view key, engine::Color& out,
                bool required) {
        if (const json* value = Member(object, parent, key, required)) {
            Colour(*value, Join(parent, key), out);
        }
    }

    // An optional ease given by its name.
    void EaseName(const json& object, const std::string& parent, std::string_view key, engine::Ease& out) {
        std::string name;
        // An absent ease keeps the default from AnimationData. Testing this first lets the String
        // call below treat the member as required.
        if (object.find(key) == object.end()) {
            return;
        }
        String(object, parent, key, name, true);
        // Without this stop, a value that is not a string would go on to the table search with an
        // empty name.
        if (!Ok()) {
            return;
        }
        // The match is exact and case-sensitive: "InQuad" is found, "inquad" is not.
        for (const auto& [text, ease] : kEaseNames) {
            if (text == name) {
                out = ease;
                return;
            }
        }
        // Lists the accepted names from the same table the search uses, so a new entry there shows
        // up in the message too.
        std::string known;
        for (const auto& [text, ease] : kEaseNames) {
            known += known.empty() ? std::string(text) : ", " + std::string(text);
        }
        Fail(Join(parent, key), "unknown ease '" + name + "' (one of " + known + ")");
    }

    template <std::size_t N>
    void Floats(const json& value, const std::string& path, std::array<float, N>& out) {
        // N comes from the array passed in: 4 for a difficulty row, 2 for a range. Both missing
        // and surplus elements are refused.
        if (!value.is_array() || value.size() != N) {
            Fail(path, "expected " + std::to_string(N) + " numbers");
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            const json& element = value[i];
            // The 1e9 limit is below 2^31, so ReadDifficulty can cast these values to int without
            // overflow.
            if (!element.is_number() || !std::isfinite(element.get<double>()) ||
                std::fabs(element.get<double>()) > 1e9) {
                Fail(Index(path, i), "expected a finite number");
                return;
            }
            // Elements before a bad one have already been written when the loop stops, so callers
            // must check Ok() before using `out`.
            out[i] = element.get<float>();
        }
    }

    // Shortens a limit for error messages. std::to_string gives six decimals, so 0.15 goes from
    // "0.150000" to "0.15", and 100 from "100.000000" through "100." to "100".
    static std::string FloatText(float v) {
        std::string text = std::to_string(v);
        // The decimal point ends this loop, which is why the zeros of 100 itself survive.
        while (text.size() > 1 && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        return text;
    }
};

// Must run before ReadTutorials and ReadDifficulty, since both take their colour limit from the
// size of the day set filled here.
void ReadColours(Reader& reader, const json& root, GameConfig& config) {
    const json* colorData = reader.Object(root, "", "colorData");
    if (colorData == nullptr) {
        return;
    }
    // The pairs hold pointers into `config`, so the loop body appends straight to the day set and
    // then to the night set.
    for (const auto& [key, target] : {std::pair{"colors", &config.colorData.colors},
                                      std::pair{"colorsNightV1", &config.colorData.colorsNightV1}}) {
        const json* list = reader.Array(*colorData, "colorData", key);
        if (list == nullptr) {
            return;
        }
        const std::string path = Reader::Join("colorData", key);
        // With an empty set, GetColor would show the hidden-layer colour for every id.
        if (list->empty()) {
            reader.Fail(path, "must not be empty");
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            engine::Color colour;
            // A bad entry still adds a default colour and the loop goes on; the kept error makes
            // Parse drop the whole configuration.
            reader.Colour((*list)[i], Reader::Index(path, i), colour);
            target->push_back(colour);
        }
    }
    reader.Colour(*colorData, "colorData", "blindColor", config.colorData.blindColor, true);
    // GetColor wraps ids by the size of the chosen set. With 12 day and 10 night colours, ids 0
    // and 10 would differ by day but look the same at night.
    if (reader.Ok() && config.colorData.colorsNightV1.size() != config.colorData.colors.size()) {
        reader.Fail("colorData.colorsNightV1", "must have as many colours as colorData.colors (" +
                                                   std::to_string(config.colorData.colors.size()) + ")");
    }
}

// The section itself is required but its members are optional: whatever the designer leaves out
// keeps the value AnimationData starts with.
void ReadAnimation(Reader& reader, const json& root, std::string_view key, AnimationData& out) {
    const json* anim = reader.Object(root, "", key);
    if (anim == nullptr) {
        return;
    }
    const std::string path(key);
    // A pour is a few seconds at most; longer timings would freeze the board for the player.
    constexpr float kMax = GameConfigLoader::kMaxAnimationSeconds;
    reader.Float(*anim, path, "timeTubeMoveUp", out.timeTubeMoveUp, false, 0.0f, kMax);
    reader.Float(*anim, path, "timeTubeMoveToDesPos", out.timeTubeMoveToDesPos, false, 0.0f, kMax);
    reader.Float(*anim, path, "timeLiquidOut", out.timeLiquidOut, false, 0.0f, kMax);
    reader.Float(*anim, path, "timeTubeReturn", out.timeTubeReturn, false, 0.0f, kMax);
    reader.Integer(*anim, path, "numSplashLiquid", out.numSplashLiquid, false, 0, 100);
    reader.Float(*anim, path, "timeSplashIdleWater", out.timeSplashIdleWater, false, 0.0f, kMax);
    reader.EaseName(*anim, path, "liquidInEase", out.liquidInEase);
    reader.EaseName(*anim, path, "moveUpEase", out.moveUpEase);
    reader.EaseName(*anim, path, "rotateToPourEase", out.rotateToPourEase);
    reader.EaseName(*anim, path, "rotatePourEase", out.rotatePourEase);
    reader.EaseName(*anim, path, "rotateBackEase", out.rotateBackEase);
    reader.EaseName(*anim, path, "moveBackEase", out.moveBackEase);
    reader.Float(*anim, path, "timeRotateBack", out.timeRotateBack, false, 0.0f, kMax);
    reader.Float(*anim, path, "timeDelayLiquidIn", out.timeDelayLiquidIn, false, 0.0f, kMax);
}

// Appends the tutorial levels in file order. Their number later tells ReadDifficulty which level
// is the first to need a difficulty row.
void ReadTutorials(Reader& reader, const json& root, GameConfig& config) {
    const json* list = reader.Object(root, "", "listLevelTutorial");
    const json* data = list != nullptr ? reader.Array(*list, "listLevelTutorial", "data") : nullptr;
    if (data == nullptr) {
        return;
    }
    const int colourCount = static_cast<int>(config.colorData.colors.size());
    for (std::size_t i = 0; i < data->size() && reader.Ok(); ++i) {
        const std::string path = Reader::Index("listLevelTutorial.data", i);
        // This checks only the JSON shape; whether the board can be played is decided by the
        // separate check below.
        auto level = LevelDataJson::FromJson((*data)[i]);
        if (!level) {
            reader.Fail(path, level.error());
            return;
        }
        // A tutorial board is played as authored: it must fit and be winnable.
        if (const auto playable = PlayableBoard::Check(*level, colourCount); !playable) {
            // The text is split at its first ": " so the member can join the path. For
            // "numberTube: too small" the colon is at 10, giving ".numberTube" and "too small".
            // Both substr calls rely on that separator being present.
            const std::string& why = playable.error();  // "member: reason"
            const std::size_t colon = why.find(": ");
            reader.Fail(path + "." + why.substr(0, colon), why.substr(colon + 2));
            return;
        }
        config.listLevelTutorial.data.push_back(std::move(*level));
    }
}

// Expects `out` to be empty and the colours and tutorials in `config` to be complete. Rows are
// checked one at a time and appended only after passing, so out.back() is always the previous
// accepted row.
void ReadDifficulty(Reader& reader, const json& root, std::string_view key, std::vector<DifficultyRow>& out,
                    const GameConfig& config) {
    const json* rows = reader.Array(root, "", key);
    if (rows == nullptr) {
        return;
    }
    const std::string path(key);
    // Level numbers start at 1, so with 10 tutorial levels the first one that uses these tables is
    // number 11.
    const int firstGenerated = static_cast<int>(config.listLevelTutorial.data.size()) + 1;
    // Both limits apply: a table of 10 colours allows 10, while one of 20 still allows only
    // kMaxColors, which is 13.
    const int maxColours = std::min(GameConfig::kMaxColors, static_cast<int>(config.colorData.colors.size()));
    bool coversStart = false;
    for (std::size_t i = 0; i < rows->size() && reader.Ok(); ++i) {
        const std::string rowPath = Reader::Index(path, i);
        DifficultyRow row{};
        reader.Floats((*rows)[i], rowPath, row);
        if (!reader.Ok()) {
            return;
        }
        // Truncates as ColorCountFromTable does, so a row is judged by the count it will really
        // give: 13.9 counts as 13, and 0.5 counts as 0 and is refused.
        const auto fits = [maxColours](float colours) {
            const int whole = static_cast<int>(colours);
            return whole >= 1 && whole <= maxColours;
        };
        const std::string limit = "colour count must be between 1 and " + std::to_string(maxColours) +
                                  " (colours + 2 tubes on a board of " +
                                  std::to_string(GameConfig::kMaxTubes) + ", within the colour table)";
        if (!fits(row[0])) {
            reader.Fail(rowPath + ".x", limit);
            return;
        }
        // The lookup uses w only when z truncates to a period of at least 1. A row such as (5, 1,
        // 0, 0) therefore passes, its w being ignored.
        if (static_cast<int>(row[2]) >= 1 && !fits(row[3])) {
            reader.Fail(rowPath + ".w", limit);
            return;
        }
        // The lookup takes the last row whose y fits, so a row after a larger y would never apply.
        if (!out.empty() && row[1] < out.back()[1]) {
            reader.Fail(rowPath + ".y", "rows must be in order of y (this row would never apply)");
            return;
        }
        // Without such a row the lookup finds nothing for the first level after the tutorials. If
        // that is level 11, a table starting at y = 12 fails and one starting at y = 11 passes.
        coversStart = coversStart || row[1] <= static_cast<float>(firstGenerated);
        out.push_back(row);
    }
    // An empty table ends here as well, since the loop never sets coversStart.
    if (reader.Ok() && !coversStart) {
        reader.Fail(path, "needs a row with y <= " + std::to_string(firstGenerated) +
                              ", the first level after the tutorial levels");
    }
}

// Reads the skill rows, then the two offer texts, and finally checks that no skill type is left
// without a row.
void ReadHintSkills(Reader& reader, const json& root, HintSkillConfig& out) {
    const json* config = reader.Object(root, "", "hintSkillConfig");
    const json* list = config != nullptr ? reader.Array(*config, "hintSkillConfig", "listSkill") : nullptr;
    if (list == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i) {
        const std::string path = Reader::Index("hintSkillConfig.listSkill", i);
        const json& row = (*list)[i];
        if (!row.is_object()) {
            reader.Fail(path, "expected an object");
            return;
        }
        HintSkillInfo info;
        const json* type = reader.Member(row, path, "skillType", true);
        if (type == nullptr) {
            return;
        }
        // A value that is not a string and an unknown name both end as an empty result, so one
        // message covers them.
        const auto parsed =
            type->is_string() ? HintSkillTypeFromName(type->get<std::string>()) : std::nullopt;
        if (!parsed) {
            reader.Fail(path + ".skillType", "expected one of Setting, Undo, Hint, AddTube, Restart");
            return;
        }
        info.skillType = *parsed;
        reader.String(row, path, "description", info.description, false);
        reader.String(row, path, "shopIcon", info.shopIcon, false);
        // At both upper limits a pack costs 1,000 x 1,000,000 = 1,000,000,000, under the int
        // maximum of 2,147,483,647.
        reader.Integer(row, path, "amountInPack", info.amountInPack, true, 1, 1000);
        // Bounded so that a pack's price (amount x gold) still fits an int.
        reader.Integer(row, path, "gold", info.gold, true, 0, 1000000);
        out.listSkill.push_back(std::move(info));
    }
    // `config` cannot be null here, because `list` is non-null only when the enclosing object was
    // found.
    reader.String(*config, "hintSkillConfig", "offerAddTubeDescription", out.offerAddTubeDescription, true);
    reader.String(*config, "hintSkillConfig", "offerRestartDescription", out.offerRestartDescription, true);
    // The index serves as both enum value and position in the name table, so the two must keep the
    // same order.
    for (std::size_t t = 0; t < kHintSkillTypeNames.size() && reader.Ok(); ++t) {
        if (out.GetSkillInfo(static_cast<HintSkillType>(t)) == nullptr) {
            reader.Fail("hintSkillConfig.listSkill", "has no row for " + std::string(kHintSkillTypeNames[t]));
        }
    }
}

void ReadLives(Reader& reader, const json& root, LiveConfig& out) {
    const json* lives = reader.Object(root, "", "liveConfig");
    if (lives == nullptr) {
        return;
    }
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    reader.Integer(*lives, "liveConfig", "maxLive", out.maxLive, true, 1, 1000);
    // The countdown divides by its period, so it needs one.
    reader.Integer(*lives, "liveConfig", "countdownTime", out.countdownTime, true, 1, kMaxInt);
    // Zero is allowed for this duration, unlike countdownTime above.
    reader.Integer(*lives, "liveConfig", "countdownInfiniteTime", out.countdownInfiniteTime, true, 0,
                   kMaxInt);
    reader.Integer(*lives, "liveConfig", "goldRefill", out.goldRefill, true, 0, kMaxInt);
    reader.Colour(*lives, "liveConfig", "normalColor", out.normalColor, true);
    reader.Colour(*lives, "liveConfig", "infiniteColor", out.infiniteColor, true);
}

void ReadInterDelay(Reader& reader, const json& root, InterDelayConfig& out) {
    const json* delay = reader.Object(root, "", "interDelayConfig");
    if (delay == nullptr) {
        return;
    }
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    // Only this threshold is optional; when absent it keeps the default from InterDelayConfig,
    // while the others must be given.
    reader.Integer(*delay, "interDelayConfig", "inter30CountRequire", out.inter30CountRequire, false, 0,
                   kMaxInt);
    reader.Integer(*delay, "interDelayConfig", "inter45CountRequire", out.inter45CountRequire, true, 0,
                   kMaxInt);
    reader.Integer(*delay, "interDelayConfig", "inter60CountRequire", out.inter60CountRequire, true, 0,
                   kMaxInt);
    reader.Integer(*delay, "interDelayConfig", "inter90CountRequire", out.inter90CountRequire, true, 0,
                   kMaxInt);
    reader.Integer(*delay, "interDelayConfig", "inter120CountRequire", out.inter120CountRequire, true, 0,
                   kMaxInt);
}

// A range [min, max] within [lowest, highest].
void ReadRange(Reader& reader, const json& root, std::string_view key, engine::Vector2& out, float lowest,
               float highest) {
    // Both callers have defaults in GameConfig, so an absent range is no error and leaves `out` as
    // it was.
    const json* value = reader.Member(root, "", key, false);
    if (value == nullptr) {
        return;
    }
    std::array<float, 2> range{};
    reader.Floats(*value, std::string(key), range);
    // Each end is compared with one limit only; the order test below covers the rest. Within 0 to
    // 1, the range [5, 0.5] passes here but is stopped there because 5 exceeds 0.5.
    if (reader.Ok() && (range[0] < lowest || range[1] > highest)) {
        reader.Fail(std::string(key), "values must be between " + Reader::FloatText(lowest) + " and " +
                                          Reader::FloatText(highest));
    }
    if (reader.Ok() && range[0] > range[1]) {
        reader.Fail(std::string(key), "the first value must not exceed the second");
    }
    // Written only after every test has passed, so a half-read range stays in the local array.
    if (reader.Ok()) {
        out = engine::Vector2(range[0], range[1]);
    }
}

}  // namespace

// Does no file access, so text from any source gets the same checks; `sourceName` serves only to
// label errors.
platform::Result<GameConfig> GameConfigLoader::Parse(std::string_view text, std::string_view sourceName) {
    const auto document = platform::ParseJson(text);
    if (!document) {
        return platform::Fail(std::string(sourceName) + ": not valid JSON (" + document.error() + ")");
    }
    // A reference into `document`, which stays alive until the function returns, so the pointers
    // the readers hand out remain valid.
    const json& root = *document;
    Reader reader(sourceName);
    if (!root.is_object()) {
        reader.Fail("(document)", "expected an object");
        return platform::Fail(reader.Error());
    }

    GameConfig config;
    // Gold amounts up to this limit exceed an int; Integer takes its type from the std::int64_t
    // members they are stored in.
    constexpr long long kMaxGold = 1'000'000'000'000LL;
    if (const json* empty = reader.Member(root, "", "emptyConfig", false)) {
        if (!empty->is_object()) {
            reader.Fail("emptyConfig", "expected an object");
        } else {
            reader.Integer(*empty, "emptyConfig", "configData", config.emptyConfig.configData, false,
                           std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        }
    }
    ReadColours(reader, root, config);
    ReadTutorials(reader, root, config);
    // Optional, and checked for shape only: unlike a tutorial level it does not go through
    // PlayableBoard.
    if (const json* level = reader.Member(root, "", "levelData", false); level != nullptr && reader.Ok()) {
        if (auto parsed = LevelDataJson::FromJson(*level)) {
            config.levelData = std::move(*parsed);
        } else {
            reader.Fail("levelData", parsed.error());
        }
    }
    // No Ok() check is needed between these sections: after a failure they still run, but the
    // first error remains the one reported.
    ReadAnimation(reader, root, "animDataV1", config.animDataV1);
    ReadAnimation(reader, root, "animDataV2", config.animDataV2);
    ReadAnimation(reader, root, "animDataSplitItRight", config.animDataSplitItRight);
    ReadInterDelay(reader, root, config.interDelayConfig);
    ReadHintSkills(reader, root, config.hintSkillConfig);
    ReadLives(reader, root, config.liveConfig);
    reader.Float(root, "", "watchAdDelayDuration", config.watchAdDelayDuration, true, 0.0f, 86400.0f);
    reader.Integer(root, "", "watchAdInShopMoneyReward", config.watchAdInShopMoneyReward, true, 0, kMaxGold);
    reader.Integer(root, "", "priceRandomBall", config.priceRandomBall, true, 0, kMaxGold);
    reader.Integer(root, "", "priceRandomTube", config.priceRandomTube, true, 0, kMaxGold);
    reader.Integer(root, "", "priceRandomTheme", config.priceRandomTheme, true, 0, kMaxGold);
    // The tables are judged against the colour and tutorial counts. After an earlier error those
    // may be cut short, and the limits derived from them would be wrong.
    if (reader.Ok()) {
        ReadDifficulty(reader, root, "difficultyConfigV3", config.difficultyConfigV3, config);
        ReadDifficulty(reader, root, "difficultyConfigV7", config.difficultyConfigV7, config);
    }
    // A win adds a share of the gift's progress bar (a full bar is 1); a gift pays a bounded purse.
    ReadRange(reader, root, "levelProgressAddValue", config.levelProgressAddValue, 0.0f, 1.0f);
    ReadRange(reader, root, "moneyEachLevelRange", config.moneyEachLevelRange, 0.0f,
              GameConfigLoader::kMaxLevelGiftGold);

    // The single gate for everything read above: a partly filled configuration never leaves this
    // function.
    if (!reader.Ok()) {
        return platform::Fail(reader.Error());
    }
    return config;
}

// Tells a missing file from one that exists but cannot be read, and adds the system's reason only
// for the latter.
platform::Result<GameConfig> GameConfigLoader::LoadFile(const std::filesystem::path& path) {
    platform::ReadFailure failure{};
    const auto text = platform::ReadWholeFile(path, &failure);
    if (!text) {
        return platform::Fail(path.string() + ": " +
                              (failure == platform::ReadFailure::Missing
                                   ? std::string("does not exist")
                                   : "cannot be read (" + text.error() + ")"));
    }
    // Passing the path as source name makes content errors name the file, as the read errors above
    // do.
    return Parse(*text, path.string());
}

// Loads the configuration shipped with the game's assets, with the same checks and messages as a
// file named explicitly.
platform::Result<GameConfig> GameConfigLoader::LoadDefault() {
    return LoadFile(platform::AssetPath(kAssetPath));
}

}  // namespace Orlix
