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
    std::string error;
    const auto record =
        json.FromJsonChecked<ServiceData>(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!record) {
        return 0;
    }
    const std::string written = json.ToJson(*record);
    const auto again = json.FromJsonChecked<ServiceData>(written, error);
    if (!again || json.ToJson(*again) != written) {
        std::abort();
    }
    return 0;
}
