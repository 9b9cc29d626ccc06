/*
 * Keeps the process-wide host pointer behind Install() and Current(), with a built-in fallback
 * object that answers while the pointer is null, so Current() can return a reference in either
 * case.
 */
#include "player/PlayerSecretHost.h"

#include <random>

namespace Orlix {

namespace {

class InertHost final : public IPlayerSecretHost {
public:
    PlayerRecordFlags Flags() const override { return {}; }
    std::vector<HintSkillType> HintSkillRows() const override { return {}; }
    const LiveConfig& Lives() const override { return m_Lives; }
    int TubeSkinCount() const override { return 0; }
    // The distribution includes its upper bound, hence maxExclusive - 1: (0, 3) yields 0, 1 or 2.
    // An empty or reversed range returns min, because the distribution requires its lower bound
    // not to exceed the upper one.
    int RandomRange(int min, int maxExclusive) override {
        if (maxExclusive <= min) {
            return min;
        }
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(m_Random);
    }
    void Vibrate() override {}
    void RaiseEvent(std::string_view) override {}

private:
    LiveConfig m_Lives;
    std::mt19937 m_Random{std::random_device{}()};
};

InertHost& Inert() {
    static InertHost host;
    return host;
}

IPlayerSecretHost* g_host = nullptr;

}  // namespace

IPlayerSecretHost& IPlayerSecretHost::Current() {
    return g_host != nullptr ? *g_host : Inert();
}

void IPlayerSecretHost::Install(IPlayerSecretHost* host) {
    g_host = host;
}

}  // namespace Orlix
