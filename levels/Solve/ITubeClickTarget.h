// The simulated tap the hint playback drives: implemented by the game controller.
#pragma once

namespace Orlix::Solve {

class ITubeClickTarget {
public:
    virtual ~ITubeClickTarget() = default;
    // A tap on the board tube with this index, handled exactly like a player's tap in the
    // current move mode (lift, pour, or drop).
    virtual void TubeClickAction(int id) = 0;
};

}  // namespace Orlix::Solve
