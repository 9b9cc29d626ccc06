/*
 * Holds the one map that Add, Get and Clear share, and the error logged for a null controller.
 */
#include "framework/Controllers.h"

#include "platform/Log.h"

namespace Orlix {

std::unordered_map<std::type_index, engine::ObjectHandle<engine::Component>>& Controllers::Dict() {
    static std::unordered_map<std::type_index, engine::ObjectHandle<engine::Component>> dict;
    return dict;
}

void Controllers::LogNull() {
    platform::LogError("add null controller");
}

}  // namespace Orlix
