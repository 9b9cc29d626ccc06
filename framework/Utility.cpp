#include "framework/Utility.h"

#include <algorithm>

#include "platform/DeviceFacts.h"

namespace Orlix {

std::optional<bool> Utility::s_IsTablet;

bool Utility::IsTabletDevice() {
    if (!s_IsTablet) {
        const auto& facts = platform::DeviceFacts();
        const float longer = static_cast<float>(std::max(facts.ScreenWidth(), facts.ScreenHeight()));
        const float shorter = static_cast<float>(std::min(facts.ScreenWidth(), facts.ScreenHeight()));
        // A degenerate size reports a phone rather than dividing by zero.
        s_IsTablet = shorter > 0.0f && longer / shorter <= 1.5f;
    }
    return *s_IsTablet;
}

}  // namespace Orlix
