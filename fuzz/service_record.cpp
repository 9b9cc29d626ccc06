// The service record as stored: any text reads as a record or as nothing, and a record is written
// back in a form that reads as the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "player/JsonModule.h"
#include "services/ServiceData.h"

using namespace Orlix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JsonModule json;
    const auto checked =
        json.FromJsonChecked<ServiceData>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!checked || !*checked) {
        return 0;
    }
    const auto& record = *checked;
    const std::string written = json.ToJson(*record);
    const auto again = json.FromJson<ServiceData>(written);
    if (!again || json.ToJson(*again) != written) {
        std::abort();
    }
    return 0;
}
