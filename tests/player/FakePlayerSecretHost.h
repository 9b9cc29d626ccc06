// A host for the player record under test: flags and tables set by the test, random draws scripted,
// vibrations and events recorded. Installs itself for its lifetime.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "player/PlayerSecretHost.h"

class FakePlayerSecretHost final : public Orlix::IPlayerSecretHost {
public:
    // Keep one instance at a time: the destructor installs null whichever host is current, so a
    // second fake going away would also unhook the first.
    FakePlayerSecretHost() {
        lives.maxLive = 5;
        // Both times are in seconds: ten minutes for each refill and one hour of infinite lives.
        lives.countdownTime = 600;
        lives.countdownInfiniteTime = 3600;
        lives.goldRefill = 300;
        Install(this);
    }
    ~FakePlayerSecretHost() override { Install(nullptr); }

    Orlix::PlayerRecordFlags Flags() const override { return flags; }
    std::vector<Orlix::HintSkillType> HintSkillRows() const override { return hintRows; }
    const Orlix::LiveConfig& Lives() const override { return lives; }
    int TubeSkinCount() const override { return tubeSkins; }
    // Each request is noted before scripted values are handed out from the front; once they run
    // out, the draw is min. Scripted values are returned without a range check, so the test must
    // choose fitting ones.
    int RandomRange(int min, int maxExclusive) override {
        draws.push_back({min, maxExclusive});
        if (scripted.empty()) {
            return min;
        }
        const int value = scripted.front();
        scripted.pop_front();
        return value;
    }
    void Vibrate() override { ++vibrations; }
    // Stores its own copy of the text, so the entry stays valid after the caller's view is gone.
    void RaiseEvent(std::string_view name) override { events.emplace_back(name); }

    Orlix::PlayerRecordFlags flags;
    std::vector<Orlix::HintSkillType> hintRows;
    Orlix::LiveConfig lives;
    int tubeSkins = 0;
    std::deque<int> scripted;
    std::vector<std::pair<int, int>> draws;
    int vibrations = 0;
    std::vector<std::string> events;
};
