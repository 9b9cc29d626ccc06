/*
 * Carries out pours on one tube of the search board. CountPourBall gives the number of layers that
 * may leave, PourInto moves them one by one through AddBall and RemoveBall, and RevealAfterPour
 * then updates the hidden count. Completion and run length come from TubeRules.
 */
#include "levels/Solve/Tube.h"

#include <algorithm>

#include "board/TubeRules.h"
#include "platform/Log.h"

namespace Orlix::Solve {

Tube::Tube(int index_, int size_, int completionSize_)
    : index(index_), size(size_), completionSize(completionSize_ > 0 ? completionSize_ : size_) {}

void Tube::AddBall(int ball) {
    if (Count() >= size) {
        platform::LogError("add ball more than tube size");
    }
    balls.push_back(ball);
}

void Tube::RemoveBall() {
    if (balls.empty()) {
        platform::LogError("remove ball on empty tube");
        return;
    }
    balls.pop_back();
}

int Tube::GetTopColor() const {
    return balls.empty() ? 0 : balls.back();
}

int Tube::GetSecondColor() const {
    return balls.size() < 2 ? -1 : balls[balls.size() - 2];
}

bool Tube::IsSolve() const {
    return TubeRules::IsComplete(balls, completionSize);
}

bool Tube::IsSameColor(int color) const {
    for (int ball : balls) {
        if (ball != color) {
            return false;
        }
    }
    return true;
}

bool Tube::IsSameColor() const {
    return balls.empty() || IsSameColor(balls.front());
}

int Tube::CountTopBall() const {
    return TubeRules::TopRun(balls);
}

int Tube::CountPourBall() const {
    // With balls {1, 1, 1} and hidden 1, the run is 3 but only 2 layers show, so 2 may leave.
    return std::min(CountTopBall(), Count() - hidden);
}

void Tube::RevealAfterPour(const RevealRule& rule) {
    if (hidden < 1 || Count() > hidden) {
        return;
    }
    // Clamps first, so hidden cannot exceed the balls left. With {1, 2, 2} all hidden, the top run
    // is 2 and hidden drops to 1, or to 2 when one at a time.
    hidden = Count();
    hidden -= std::min(hidden, rule.isOneAtATime ? 1 : CountTopBall());
}

void Tube::PourInto(Tube& target, int count, const RevealRule& rule) {
    for (int i = 0; i < count; ++i) {
        target.AddBall(GetTopColor());
        RemoveBall();
    }
    RevealAfterPour(rule);
    if (rule.isAllOnComplete && target.IsSolve()) {
        target.hidden = 0;
    }
}

std::string Tube::GetInfoString() const {
    std::string text;
    text.reserve(balls.size());
    for (int ball : balls) {
        text.push_back(static_cast<char>(97 + ball));
    }
    return text;
}

}  // namespace Orlix::Solve
