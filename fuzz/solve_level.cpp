// The level JSON that `solve` reads: any text is a level or refused with a reason, and a level is
// written back in a form that reads as the same level; the solver's board loader takes any such level.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/LevelDataJson.h"
#include "levels/Solve/SolveBoard.h"

using namespace Orlix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    const auto level = LevelDataJson::FromJson(json);
    if (!level) {
        if (level.error().empty()) {
            std::abort();
        }
        return 0;
    }
    const auto again = LevelDataJson::FromJson(LevelDataJson::ToJson(*level));
    if (!again || !(*again == *level)) {
        std::abort();
    }
    const auto tubes = Orlix::Solve::SolveBoard::Load(*level, Orlix::Solve::BoardShape{});
    if (!tubes && tubes.error().empty()) {
        std::abort();  // a refused board says why
    }
    return 0;
}
