// Small device questions the screens ask, answered once and kept.
#pragma once

#include <optional>

namespace Orlix {

class Utility {
public:
    // True when the screen's longer side divided by its shorter side is at most 1.5 (from
    // platform::DeviceFacts()); computed on the first call and kept.
    static bool IsTabletDevice();
    // Forgets the kept answer, for when the window layer reports another display.
    static void ClearCache() { s_IsTablet.reset(); }

private:
    static std::optional<bool> s_IsTablet;
};

}  // namespace Orlix
