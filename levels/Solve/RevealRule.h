// How a board's hidden layers come to light, as the game's tubes reveal them after a pour.
//
// Hidden layers lie at the bottom of a tube (Tube::hidden counts them). A pour never takes a hidden
// layer; once a pour out leaves only hidden layers, the reveal uncovers one of them or their top run;
// with multi pours a tube that a pour completes shows all its layers. The solver plans with the same
// rule, so every move it answers is one the board accepts and pours as planned.
#pragma once

namespace Orlix::Solve {

struct RevealRule {
    // One layer per reveal (the game's blindMode 1); otherwise the top run of equal colours.
    bool isOneAtATime = false;
    // A tube completed by a pour into it shows every hidden layer (the multi-pour move style).
    bool isAllOnComplete = false;

    bool operator==(const RevealRule&) const = default;
};

}  // namespace Orlix::Solve
