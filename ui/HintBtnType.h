// Which action the skill popup offers.
#pragma once

namespace Orlix {

enum class HintBtnType : int { Buy = 0, Use = 1, UseByGold = 2 };

}  // namespace Orlix
