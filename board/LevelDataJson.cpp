/*
 * Turns a level into a JSON tree and back. Reading goes member by member and tests each value's
 * type before taking it, so the first mismatch ends the parse with an error that names its place,
 * and no half-filled level is returned. Values that fit the type pass as they are: a negative
 * colour id or a numberTube below the number of listed tubes is not rejected here.
 */
#include "board/LevelDataJson.h"

#include <limits>

namespace Orlix {

namespace {

// The unsigned case has to come first, since is_number_integer also holds for unsigned values.
// Read as int64, 18446744073709551615 would turn into -1 and pass the range test. A number stored
// as floating point, such as 3.0, is refused.
bool IsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (!value.is_number_integer()) {
        return false;
    }
    const auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

nlohmann::json LevelDataJson::ToJson(const LevelData& level) {
    // Created as an array so that a level without tubes is written as [] and not as null, which
    // FromJson would refuse.
    nlohmann::json tubes = nlohmann::json::array();
    for (const TubeData& tube : level.tubes) {
        tubes.push_back({{"liquids", tube.liquids}});
    }
    return {{"numberTube", level.numberTube}, {"tubes", std::move(tubes)}};
}

platform::Result<LevelData> LevelDataJson::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return platform::Fail("expected an object with numberTube and tubes");
    }
    LevelData level;
    const auto number = json.find("numberTube");
    if (number == json.end() || !IsInt32(*number)) {
        return platform::Fail("numberTube: expected an integer");
    }
    level.numberTube = number->get<int>();
    const auto tubes = json.find("tubes");
    if (tubes == json.end() || !tubes->is_array()) {
        return platform::Fail("tubes: expected an array");
    }
    for (std::size_t t = 0; t < tubes->size(); ++t) {
        const nlohmann::json& tube = (*tubes)[t];
        const std::string where = "tubes[" + std::to_string(t) + "]";
        // An entry that is not an object takes end() here and ends in the same error as one
        // without liquids.
        const auto liquids = tube.is_object() ? tube.find("liquids") : tube.end();
        if (!tube.is_object() || liquids == tube.end() || !liquids->is_array()) {
            return platform::Fail(where + ".liquids: expected an array of colour ids");
        }
        TubeData data;
        for (std::size_t i = 0; i < liquids->size(); ++i) {
            if (!IsInt32((*liquids)[i])) {
                return platform::Fail(where + ".liquids[" + std::to_string(i) +
                                      "]: expected an integer colour id");
            }
            data.liquids.push_back((*liquids)[i].get<int>());
        }
        level.tubes.push_back(std::move(data));
    }
    return level;
}

}  // namespace Orlix
