/*
 * Plays a money gain as coins that burst around the centre and then fly to a destination, while
 * the shown total climbs with each landing. SpawnEffect builds one sequence of bursts and timed
 * callbacks; one callback starts a coin's flight as a tween of its own, and a later one shows the
 * next total and hides the coin. The flights sit outside the sequence, so StopEffect has to end
 * both kinds before a new run begins.
 */
#include "ui/EffectCoinClaim.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "ui/TweenTargets.h"

namespace Orlix {

namespace {

void ShowMoney(std::int64_t amount) {
    EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY_TEXT, EventParam({}, amount));
}

// Reads the start position at the call, so it has to run once the burst is over. The coin is set
// as the tween's target because StopEffect finds the flight by it.
engine::Tween FlyTo(engine::GameObject* coin, engine::Vector3 to, float duration) {
    engine::ObjectHandle<engine::GameObject> target(coin);
    engine::Tween tween = engine::Tweens::To(
        [target](engine::Vector3 p) {
            if (engine::GameObject* live = target.Get()) {
                live->transform()->SetPosition(p);
            }
        },
        coin->transform()->position(), to, duration);
    return tween.SetTarget(coin);
}

}  // namespace

void EffectCoinClaim::SpawnEffect(std::int64_t money, std::int64_t endMoney) {
    StopEffect();
    // Capping at money keeps each step at 1 or more: 3 gold with 10 pictures flies 3 coins worth 1
    // each.
    const std::int64_t n = std::max<std::int64_t>(
        0, std::min<std::int64_t>(static_cast<std::int64_t>(effectCoins.size()), money));
    const std::int64_t start = endMoney - money;
    const std::int64_t step = n == 0 ? 0 : money / n;
    engine::GameObject* group = EffectCoins.Get();
    if (group != nullptr) {
        group->SetActive(true);
    }
    ShowMoney(start);
    if (n == 0) {
        if (group != nullptr) {
            group->SetActive(false);
        }
        return;
    }
    engine::GameObject* destination = coinDes.Get();
    m_Sequence = engine::Tweens::NewSequence();
    for (std::int64_t i = 0; i < n; ++i) {
        engine::GameObject* coin = effectCoins[static_cast<std::size_t>(i)].Get();
        const float fi = static_cast<float>(i);
        // With allTimeSpawn 0.3 and 10 coins, coin 3 bursts until 0.03 * 3 * 2 + 0.2 = 0.38 s,
        // flies for 0.175 s and lands at 0.555 s.
        const float d = (allTimeSpawn / static_cast<float>(n)) * fi * 2.0f + 0.2f;
        const float flight = fi * 0.025f + 0.1f;
        // Integer division drops a remainder, which the last coin makes up: a gain of 25 ending at
        // 125 over 10 coins shows 102, 104 and so on to 118, then 125.
        const std::int64_t shown = i == n - 1 ? endMoney : start + step * (i + 1);
        engine::ObjectHandle<engine::GameObject> coinHandle(coin);
        if (coin != nullptr) {
            coin->SetActive(true);
            coin->transform()->SetAnchoredPosition({0.0f, 0.0f});
            TweenTargets::SetScale(coin, 1.0f);
            const engine::Vector2 burst{engine::Random::Range(-400.0f, 400.0f),
                                        engine::Random::Range(-300.0f, 300.0f)};
            m_Sequence.Insert(
                0.0f, TweenTargets::MoveTo(coin, {0.0f, 0.0f}, burst, d).SetEase(engine::Ease::OutQuad));
            // The destination is read when the coin sets off, so a bar that moved meanwhile is still hit.
            engine::ObjectHandle<engine::GameObject> to(destination);
            m_Sequence.InsertCallback(d, [coinHandle, to, flight] {
                engine::GameObject* live = coinHandle.Get();
                engine::GameObject* target = to.Get();
                if (live != nullptr && target != nullptr) {
                    FlyTo(live, target->transform()->position(), flight).SetEase(engine::Ease::OutQuad);
                }
            });
        }
        // Outside the null check, so a missing picture still moves the total on.
        m_Sequence.InsertCallback(d + flight, [coinHandle, shown] {
            ShowMoney(shown);
            if (engine::GameObject* live = coinHandle.Get()) {
                live->SetActive(false);
            }
        });
    }
    engine::ObjectHandle<engine::GameObject> groupHandle(group);
    m_Sequence.OnComplete([groupHandle] {
        if (engine::GameObject* live = groupHandle.Get()) {
            live->SetActive(false);
        }
    });
    m_Sequence.SetTarget(gameObject());
}

void EffectCoinClaim::StopEffect() {
    m_Sequence.Kill();
    for (const auto& coin : effectCoins) {
        if (engine::GameObject* live = coin.Get()) {
            engine::Tweens::KillTarget(live);
            live->SetActive(false);
        }
    }
}

}  // namespace Orlix
