/*
 * Stores the group in the Pool, keyed by its runtime type.
 */
#include "framework/EmptyGroup.h"

#include <typeindex>

#include "framework/Pool.h"

namespace Orlix {

void EmptyGroup::LocateGroup() {
    Pool::Set(std::type_index(typeid(*this)), this);
}

}  // namespace Orlix
