// Direction in which the next level slides onto the board after a win.
#pragma once

#include <cstdint>

namespace Orlix {

enum class SlideDirect : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace Orlix
