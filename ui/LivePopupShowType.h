// Which face the lives popup shows: the full stock, the restart offer, or the refill offer.
#pragma once

namespace Orlix {

enum class LivePopupShowType : int { FullLive = 0, Restart = 1, Buy = 2 };

}  // namespace Orlix
