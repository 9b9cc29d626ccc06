// Which action the skill popup offers.
#pragma once

enum class HintBtnType : int { Buy = 0, Use = 1, UseByGold = 2 };
