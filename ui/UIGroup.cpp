#include "ui/UIGroup.h"

#include "framework/Pool.h"

namespace Orlix {

void UIGroup::LocateGroup() {
    Pool::Set<UIGroup>(this);
}

}  // namespace Orlix
