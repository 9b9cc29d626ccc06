// What each A/B test's variants and concluded result write into the feature flags, and which
// follow-ups on the play screen and the player record they ask for: the designer's abTestTable of
// assets/config/services.json, one row per entry of abTestConfigs, in the same order.
//
// A row names its test and holds up to three things:
// - "variant": rules applied in order for an assigned variant v. A rule sets one flag ("flag") from
//   a condition on v ("is": any of "v" (v is one of), "vNot" (v is none of), "vFrom"/"vTo"
//   (inclusive bounds) or "orFlag" (another flag is on) holds; number flags take "then" or
//   "else"), to v itself ("value": "v"), or to a constant ("value"); "onlyIf" names a flag that
//   must be on for the rule to apply. Rules see the flags the earlier rules wrote.
// - "result": flag -> constant, the concluded setting; or "resultAsVariant": n, the setting of
//   variant n.
// - "variantFollowUps" / "resultFollowUps": the follow-ups that setting asks for (ABTestFollowUps).
//
// Read and checked once with the service configuration; a bad row stops the start with the file
// and the member named. Applying never fails: a test without a row changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/Game.h"
#include "platform/Result.h"

namespace Orlix {

// The changes that follow the flags once they are all written, each at most once per start.
struct ABTestFollowUps {
    // "refreshAdOneTube": the add-one-tube advert button and the restart button's place.
    bool refreshAdOneTube = false;
    // "refreshPourObjects": the board's pouring objects follow isWaterBall.
    bool refreshPourObjects = false;
    // "refreshUndo": the undo button follows isHaveUndo.
    bool refreshUndo = false;
    // "hideShopButton": the play screen's shop button is hidden.
    bool hideShopButton = false;
    // "grantFreeMinorTubes": the player record's free minor tubes (once per install).
    bool grantFreeMinorTubes = false;

    // Adds every follow-up `other` asks for.
    void Merge(const ABTestFollowUps& other);
    bool operator==(const ABTestFollowUps&) const = default;
};

class ABTestTable {
public:
    // The table in `rows` (the abTestTable member of the file `source`; null stands for no rows) for
    // the tests `testKeys`, which must be one row per test, in order, each naming its test under
    // "test". A failure names the file and the member that is missing, unknown or of the wrong kind
    // ("config/services.json: abTestTable[3].variant[0].flag: unknown flag \"isHaveUndoo\"").
    static platform::Result<ABTestTable> Read(const nlohmann::json& rows,
                                              const std::vector<std::string>& testKeys,
                                              std::string_view source);

    std::size_t size() const { return m_Rows.size(); }
    bool empty() const { return m_Rows.empty(); }

    // Variant `v` of test `test` (its position in the test list), and the follow-ups it asks for.
    void ApplyVariant(int test, int v, Game& game, ABTestFollowUps& followUps) const;
    // The concluded setting of test `test`; tests without one change nothing.
    void ApplyResult(int test, Game& game, ABTestFollowUps& followUps) const;

private:
    using FlagPointer = std::variant<bool Game::*, int Game::*, float Game::*>;

    struct Condition {
        std::vector<int> anyOf;
        std::vector<int> noneOf;
        std::optional<int> from;
        std::optional<int> to;
        bool Game::*orFlag = nullptr;
        bool Holds(int v, const Game& game) const;
    };

    struct Rule {
        enum class Kind { Constant, Conditional, Variant };
        FlagPointer flag;
        Kind kind = Kind::Constant;
        // Constant: the value; Conditional: the values when the condition holds and when not.
        double value = 0.0;
        double otherwise = 0.0;
        Condition when;
        bool Game::*onlyIf = nullptr;
        void Apply(int v, Game& game) const;
    };

    struct Row {
        std::vector<Rule> variant;
        ABTestFollowUps variantFollowUps;
        std::vector<Rule> result;
        std::optional<int> resultAsVariant;
        ABTestFollowUps resultFollowUps;
    };

    class Reader;

    const Row* RowOf(int test) const;

    std::vector<Row> m_Rows;
};

}  // namespace Orlix
