#include "services/ABTestTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <type_traits>

#include "platform/JsonReader.h"

namespace Orlix {

namespace {

using Json = nlohmann::json;

// As a rule's "value", this string means the assigned variant number itself instead of a constant.
constexpr std::string_view kVariantValue = "v";

// Pairs a follow-up's JSON name with its member. Merge and ReadFollowUps both walk the list below,
// so a new follow-up needs an entry there; the error text in ReadFollowUps spells the names out
// separately.
struct FollowUpName {
    const char* name;
    bool ABTestFollowUps::*member;
};

constexpr FollowUpName kFollowUps[] = {
    {"refreshAdOneTube", &ABTestFollowUps::refreshAdOneTube},
    {"refreshPourObjects", &ABTestFollowUps::refreshPourObjects},
    {"refreshUndo", &ABTestFollowUps::refreshUndo},
    {"hideShopButton", &ABTestFollowUps::hideShopButton},
    {"grantFreeMinorTubes", &ABTestFollowUps::grantFreeMinorTubes},
};

// Accepts only whole numbers that fit an int and leaves out unchanged otherwise: 3000000000 is
// refused, and so is 3.0, which the JSON library stores as floating point. Unsigned values are
// tested first because is_number_integer is true for them too, and a huge one would turn negative
// when read as int64.
bool ReadInt(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

}  // namespace

// Only ever adds requests: a follow-up that is already set stays set, so rows can be merged in any
// order.
void ABTestFollowUps::Merge(const ABTestFollowUps& other) {
    for (const FollowUpName& followUp : kFollowUps) {
        this->*followUp.member = this->*followUp.member || other.*followUp.member;
    }
}

// Reads the table's JSON form, stopping at the first fault with the member's path in the error.
class ABTestTable::Reader : public platform::JsonReader {
public:
    using JsonReader::JsonReader;

    bool ReadRow(const Json& json, const std::string& path, const std::string& key, Row& row) {
        if (!IsObject(json, path) || !KnownMembers(json, path,
                                                   {"test", "variant", "variantFollowUps", "result",
                                                    "resultAsVariant", "resultFollowUps"})) {
            return false;
        }
        const auto test = json.find("test");
        if (test == json.end() || !test->is_string()) {
            return Refuse(path + ".test", "expected the test's key, \"" + key + "\"");
        }
        // Rows belong to tests by position alone. Repeating the key lets a row that was moved, or
        // a test inserted on one side only, fail at load instead of applying to the wrong test.
        if (test->get<std::string>() != key) {
            return Refuse(path + ".test",
                          "expected \"" + key + "\", the key of the test at this place in abTestConfigs");
        }
        if (const auto it = json.find("variant"); it != json.end()) {
            if (!IsArray(*it, path + ".variant")) {
                return false;
            }
            // The array order is kept and matters: a later rule can overwrite an earlier one's
            // flag, or test it through onlyIf or orFlag.
            for (std::size_t i = 0; i < it->size(); ++i) {
                Rule rule;
                if (!ReadRule((*it)[i], path + ".variant[" + std::to_string(i) + "]", rule)) {
                    return false;
                }
                row.variant.push_back(rule);
            }
        }
        if (json.contains("result") && json.contains("resultAsVariant")) {
            return Refuse(path, "\"result\" and \"resultAsVariant\" exclude each other");
        }
        if (const auto it = json.find("result");
            it != json.end() && !ReadResult(*it, path + ".result", row.result)) {
            return false;
        }
        // Lets a result reuse the variant rules: with 2 here, ApplyResult runs them as if variant
        // 2 had been assigned.
        if (const auto it = json.find("resultAsVariant"); it != json.end()) {
            int v = 0;
            if (!ReadInt(*it, v) || v < 0) {
                return Refuse(path + ".resultAsVariant", "expected a variant number, 0 or more");
            }
            row.resultAsVariant = v;
        }
        return ReadFollowUps(json, path, "variantFollowUps", row.variantFollowUps) &&
               ReadFollowUps(json, path, "resultFollowUps", row.resultFollowUps);
    }

private:
    // Fail, answering false so that a read can return it.
    bool Refuse(const std::string& path, const std::string& message) {
        Fail(path, message);
        return false;
    }

    bool IsObject(const Json& json, const std::string& path) {
        return json.is_object() || Refuse(path, "expected an object");
    }

    bool IsArray(const Json& json, const std::string& path) {
        return json.is_array() || Refuse(path, "expected an array");
    }

    // Most members are optional, so a misspelled one would otherwise pass as absent and its
    // setting would be lost without a message.
    bool KnownMembers(const Json& json, const std::string& path,
                      std::initializer_list<std::string_view> known) {
        for (const auto& [name, value] : json.items()) {
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                return Refuse(path + "." + name, "unknown member");
            }
        }
        return true;
    }

    // A flag of the feature-flag object that a rule may write: a switch or a number.
    bool ReadFlag(const Json& json, const std::string& path, FlagPointer& out) {
        if (!json.is_string()) {
            return Refuse(path, "expected a flag name");
        }
        const std::string name = json.get<std::string>();
        for (const Game::Field& field : Game::Fields()) {
            if (field.name != name) {
                continue;
            }
            // The field's member pointer has a different type for each kind of flag, so the choice
            // is made per type at compile time. Refusing other kinds here means that Rule::Apply
            // only has to convert to bool, int or float.
            return std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(std::declval<Game&>().*member)>;
                    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                                  std::is_same_v<T, float>) {
                        out = member;
                        return true;
                    } else {
                        return Refuse(path, "\"" + name + "\" is neither a switch nor a number");
                    }
                },
                field.member);
        }
        return Refuse(path, "unknown flag \"" + name + "\"");
    }

    // Used for flags that serve as conditions, onlyIf and orFlag, where a number has no
    // true-or-false meaning.
    bool ReadSwitch(const Json& json, const std::string& path, bool Game::*& out) {
        FlagPointer flag;
        if (!ReadFlag(json, path, flag)) {
            return false;
        }
        if (!std::holds_alternative<bool Game::*>(flag)) {
            return Refuse(path, "expected a switch (a true-or-false flag)");
        }
        out = std::get<bool Game::*>(flag);
        return true;
    }

    // A constant of the flag's own kind: true or false for a switch, a whole number for an int.
    bool ReadConstant(const Json& json, const std::string& path, const FlagPointer& flag, double& out) {
        // Constants of all three kinds are kept in one double, which holds every int and float
        // exactly; a switch becomes 1 or 0.
        if (std::holds_alternative<bool Game::*>(flag)) {
            if (!json.is_boolean()) {
                return Refuse(path, "expected true or false");
            }
            out = json.get<bool>() ? 1.0 : 0.0;
            return true;
        }
        if (std::holds_alternative<int Game::*>(flag)) {
            int v = 0;
            if (!ReadInt(json, v)) {
                return Refuse(path, "expected a whole number");
            }
            out = v;
            return true;
        }
        // The type is checked first because get would throw on a string. The range check keeps the
        // later conversion to float defined: 1e39 is a valid double but too large for a float.
        if (!json.is_number() || !std::isfinite(json.get<double>()) ||
            std::fabs(json.get<double>()) > std::numeric_limits<float>::max()) {
            return Refuse(path, "expected a number");
        }
        out = json.get<double>();
        return true;
    }

    bool ReadVariantList(const Json& json, const std::string& path, std::vector<int>& out) {
        if (!IsArray(json, path)) {
            return false;
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            int v = 0;
            if (!ReadInt(json[i], v)) {
                return Refuse(path + "[" + std::to_string(i) + "]", "expected a variant number");
            }
            out.push_back(v);
        }
        return true;
    }

    // An absent bound leaves the optional empty, which Holds treats as open on that side.
    bool ReadBound(const Json& json, const char* name, const std::string& path, std::optional<int>& out) {
        const auto it = json.find(name);
        if (it == json.end()) {
            return true;
        }
        int v = 0;
        if (!ReadInt(*it, v)) {
            return Refuse(path + "." + name, "expected a variant number");
        }
        out = v;
        return true;
    }

    bool ReadCondition(const Json& json, const std::string& path, Condition& out) {
        if (!IsObject(json, path) || !KnownMembers(json, path, {"v", "vNot", "vFrom", "vTo", "orFlag"})) {
            return false;
        }
        // An empty condition could never hold, so the rule would always take its "else" value.
        if (json.empty()) {
            return Refuse(path, "expected at least one of v, vNot, vFrom, vTo, orFlag");
        }
        if (const auto it = json.find("v");
            it != json.end() && !ReadVariantList(*it, path + ".v", out.anyOf)) {
            return false;
        }
        if (const auto it = json.find("vNot");
            it != json.end() && !ReadVariantList(*it, path + ".vNot", out.noneOf)) {
            return false;
        }
        if (!ReadBound(json, "vFrom", path, out.from) || !ReadBound(json, "vTo", path, out.to)) {
            return false;
        }
        if (const auto it = json.find("orFlag");
            it != json.end() && !ReadSwitch(*it, path + ".orFlag", out.orFlag)) {
            return false;
        }
        return true;
    }

    bool ReadRule(const Json& json, const std::string& path, Rule& rule) {
        if (!IsObject(json, path) ||
            !KnownMembers(json, path, {"flag", "is", "then", "else", "value", "onlyIf"})) {
            return false;
        }
        const auto flag = json.find("flag");
        if (flag == json.end()) {
            return Refuse(path + ".flag", "missing");
        }
        if (!ReadFlag(*flag, path + ".flag", rule.flag)) {
            return false;
        }
        if (const auto it = json.find("onlyIf");
            it != json.end() && !ReadSwitch(*it, path + ".onlyIf", rule.onlyIf)) {
            return false;
        }
        const bool isSwitch = std::holds_alternative<bool Game::*>(rule.flag);
        const auto is = json.find("is");
        const auto value = json.find("value");
        // Both sides are equal when the two members are both missing or both present, so exactly
        // one of them gets through.
        if ((is == json.end()) == (value == json.end())) {
            return Refuse(path, "expected one of \"is\" and \"value\"");
        }
        if (value != json.end()) {
            if (json.contains("then") || json.contains("else")) {
                return Refuse(path, "\"then\" and \"else\" go with \"is\"");
            }
            // Any other string falls through to ReadConstant, which refuses it for every kind of
            // flag.
            if (value->is_string() && value->get<std::string>() == kVariantValue) {
                if (isSwitch) {
                    return Refuse(path + ".value", "a switch cannot take the variant number");
                }
                rule.kind = Rule::Kind::Variant;
                return true;
            }
            rule.kind = Rule::Kind::Constant;
            return ReadConstant(*value, path + ".value", rule.flag, rule.value);
        }
        rule.kind = Rule::Kind::Conditional;
        if (!ReadCondition(*is, path + ".is", rule.when)) {
            return false;
        }
        // For a switch the condition's outcome is the value: {"v": [1, 3]} writes true for
        // variants 1 and 3 and false for the rest.
        if (isSwitch) {
            if (json.contains("then") || json.contains("else")) {
                return Refuse(path, "a switch is the condition itself: no \"then\" or \"else\"");
            }
            rule.value = 1.0;
            rule.otherwise = 0.0;
            return true;
        }
        // Pairs each member name with the address of the field it fills, so both get the same
        // checks. Both are required because a conditional rule writes the flag either way; there
        // is no "leave unchanged" branch.
        for (const auto& [name, target] :
             {std::pair{"then", &rule.value}, std::pair{"else", &rule.otherwise}}) {
            const auto it = json.find(name);
            if (it == json.end()) {
                return Refuse(path + "." + name, "missing: a number flag takes \"then\" and \"else\"");
            }
            if (!ReadConstant(*it, path + "." + name, rule.flag, *target)) {
                return false;
            }
        }
        return true;
    }

    bool ReadResult(const Json& json, const std::string& path, std::vector<Rule>& out) {
        if (!IsObject(json, path)) {
            return false;
        }
        // The JSON library walks object members sorted by name, so the order in which a result
        // lists its flags in the file has no effect.
        for (const auto& [name, value] : json.items()) {
            Rule rule;
            // The flag's name is the member name here, so it is wrapped as a JSON string to go
            // through the same lookup as a rule's "flag".
            if (!ReadFlag(Json(name), path + "." + name, rule.flag) ||
                !ReadConstant(value, path + "." + name, rule.flag, rule.value)) {
                return false;
            }
            out.push_back(rule);
        }
        return true;
    }

    bool ReadFollowUps(const Json& row, const std::string& rowPath, const char* member,
                       ABTestFollowUps& out) {
        const auto it = row.find(member);
        if (it == row.end()) {
            return true;
        }
        const std::string path = rowPath + "." + member;
        if (!IsArray(*it, path)) {
            return false;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& name = (*it)[i];
            // The string test comes first because get would throw on another type; a non-string
            // entry therefore ends as not found.
            const auto known = std::find_if(
                std::begin(kFollowUps), std::end(kFollowUps),
                [&](const FollowUpName& f) { return name.is_string() && name.get<std::string>() == f.name; });
            if (known == std::end(kFollowUps)) {
                return Refuse(
                    path + "[" + std::to_string(i) + "]",
                    "expected one of refreshAdOneTube, refreshPourObjects, refreshUndo, hideShopButton, "
                    "grantFreeMinorTubes");
            }
            // Setting a bool makes a name listed twice count once.
            out.*(known->member) = true;
        }
        return true;
    }
};

platform::Result<ABTestTable> ABTestTable::Read(const nlohmann::json& rows,
                                                const std::vector<std::string>& testKeys,
                                                std::string_view source) {
    const std::string path = "abTestTable";
    Reader reader(source);
    // A null value counts as a table without rows, which is accepted only when there are no tests
    // either.
    if (!rows.is_null() && !rows.is_array()) {
        reader.Fail(path, "expected an array");
        return platform::Fail(reader.Error());
    }
    const std::size_t count = rows.is_null() ? 0 : rows.size();
    // Equal counts are also what keeps testKeys[i] in range in the loop below.
    if (count != testKeys.size()) {
        reader.Fail(path, "expected one row per test of abTestConfigs (" + std::to_string(testKeys.size()) +
                              "), found " + std::to_string(count));
        return platform::Fail(reader.Error());
    }
    ABTestTable table;
    for (std::size_t i = 0; i < count; ++i) {
        // A fresh row for each pass, since ReadRow appends to its lists. A failure drops the rows
        // read so far, so no caller sees a partial table.
        Row row;
        if (!reader.ReadRow(rows[i], platform::JsonReader::Index(path, i), testKeys[i], row)) {
            return platform::Fail(reader.Error());
        }
        table.m_Rows.push_back(std::move(row));
    }
    return table;
}

// The parts of a condition are alternatives: one that holds is enough. With "v": [1] and "vFrom":
// 4, variants 1, 4 and 5 hold while 2 and 3 do not.
bool ABTestTable::Condition::Holds(int v, const Game& game) const {
    if (std::find(anyOf.begin(), anyOf.end(), v) != anyOf.end()) {
        return true;
    }
    // The emptiness test is needed because no variant is found in an empty list, so a condition
    // without vNot would hold for every v. With [1, 2], variant 3 holds and 2 goes on to the next
    // test.
    if (!noneOf.empty() && std::find(noneOf.begin(), noneOf.end(), v) == noneOf.end()) {
        return true;
    }
    // The two bounds work together, both inclusive: from 2 to 4 takes 2, 3 and 4, and from 2 alone
    // takes 2 and up. Without either bound this part is skipped instead of matching everything.
    if ((from || to) && (!from || v >= *from) && (!to || v <= *to)) {
        return true;
    }
    // Reads the game's current value, which an earlier rule or an earlier row may have just
    // written.
    return orFlag != nullptr && game.*orFlag;
}

void ABTestTable::Rule::Apply(int v, Game& game) const {
    // A closed gate leaves the flag as it was, unlike a failed condition, which writes the "else"
    // value.
    if (onlyIf != nullptr && !(game.*onlyIf)) {
        return;
    }
    double number = value;
    if (kind == Kind::Variant) {
        number = v;
    } else if (kind == Kind::Conditional) {
        // With "vFrom": 2, "then": 5 and "else": 3, variant 1 writes 3 and variant 2 writes 5.
        number = when.Holds(v, game) ? value : otherwise;
    }
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(game.*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                game.*member = number != 0.0;
            } else {
                // The conversion stays in range: constants were checked against the flag's type in
                // ReadConstant, and a variant number is already an int.
                game.*member = static_cast<T>(number);
            }
        },
        flag);
}

// Null for a number outside the table turns both apply methods into no-ops for that test. The
// negative check must come before the cast, which would make -1 a huge index. The pointer is good
// only while m_Rows is unchanged.
const ABTestTable::Row* ABTestTable::RowOf(int test) const {
    if (test < 0 || static_cast<std::size_t>(test) >= m_Rows.size()) {
        return nullptr;
    }
    return &m_Rows[static_cast<std::size_t>(test)];
}

// The variant number is only compared or written, never used as an index, so one that no rule
// mentions simply takes the "else" values. The follow-ups are requested even when onlyIf skipped
// every rule.
void ABTestTable::ApplyVariant(int test, int v, Game& game, ABTestFollowUps& followUps) const {
    const Row* row = RowOf(test);
    if (row == nullptr) {
        return;
    }
    for (const Rule& rule : row->variant) {
        rule.Apply(v, game);
    }
    followUps.Merge(row->variantFollowUps);
}

void ABTestTable::ApplyResult(int test, Game& game, ABTestFollowUps& followUps) const {
    const Row* row = RowOf(test);
    if (row == nullptr) {
        return;
    }
    // Going through ApplyVariant also requests the row's variantFollowUps, to which
    // resultFollowUps are added below. Since ReadRow refuses a row with both result forms, the
    // loop after this finds no rules in that case.
    if (row->resultAsVariant) {
        ApplyVariant(test, *row->resultAsVariant, game, followUps);
    }
    for (const Rule& rule : row->result) {
        rule.Apply(0, game);
    }
    followUps.Merge(row->resultFollowUps);
}

}  // namespace Orlix
