/*
 * Holds the non-template side of the cached lookups: the wrong-type error and the map behind
 * SingleFind.
 */
#include "framework/BaseBehaviour.h"

#include "platform/Log.h"

namespace Orlix {

void BaseBehaviour::LogWrongType(const std::string& key) {
    platform::LogError("SingleCreate: the value kept under '" + key + "' has another type");
}

std::unordered_map<std::type_index, BaseBehaviour::Found>& BaseBehaviour::FindDictionary() {
    // Constructed on the first call, so it is ready whenever a lookup first needs it.
    static std::unordered_map<std::type_index, Found> dict;
    return dict;
}

}  // namespace Orlix
