// The player record as stored: any text reads as a record or as nothing; a record, once checked, is
// playable, checking it again changes nothing, and it is written back in a form that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "player/JsonModule.h"
#include "player/PlayerRecordCheck.h"
#include "player/PlayerSecret.h"

using Orlix::JsonModule;
using Orlix::PlayerRecordCheck;
using Orlix::PlayerRecordLimits;
using Orlix::PlayerSecret;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JsonModule json;
    auto checked =
        json.FromJsonChecked<PlayerSecret>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!checked || !*checked) {
        return 0;
    }
    auto& record = *checked;
    PlayerRecordLimits limits;
    limits.tubeSkinCount = 6;
    limits.colourCount = 12;
    PlayerRecordCheck::Repair(*record, limits);
    if (record->level < 0 || record->level > PlayerRecordLimits::kMaxLevel || record->money < 0 ||
        (record->lastLevelHintData && !PlayerRecordCheck::IsPlayableBoard(*record->lastLevelHintData, 12))) {
        std::abort();
    }
    if (!PlayerRecordCheck::Repair(*record, limits).empty()) {
        std::abort();  // the check settles in one pass
    }
    const std::string written = json.ToJson(*record);
    const auto again = json.FromJson<PlayerSecret>(written);
    if (!again || !(*again == *record)) {
        std::abort();
    }
    return 0;
}
