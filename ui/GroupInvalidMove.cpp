/*
 * Runs the panel through one tween sequence that ends in the caller's callback. The position read
 * on the first call anchors the later ones, and a new call kills the running sequence before
 * starting its own.
 */
#include "ui/GroupInvalidMove.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "l10n/LocalizationWrapper.h"
#include "platform/Log.h"

namespace Orlix {

void GroupInvalidMove::Show(float timeMove, float timeStay, const std::string& msg,
                            std::function<void()> onComplete) {
    engine::GameObject* panel = animObj.Get();
    if (panel == nullptr) {
        return;
    }
    engine::RectTransform* rect = panel->transform();
    // Read once, since a later call may come mid-slide, when the panel is away from its rest
    // position.
    if (!m_HasRestPosition) {
        m_RestPosition = rect->anchoredPosition();
        m_HasRestPosition = true;
    }
    m_TweenShow.Kill(false);
    LocalizationWrapper::Translation(content, msg);
    platform::Log("show invalid");
    const engine::Vector2 rest = m_RestPosition;
    const engine::Vector2 above = rest + engine::Vector2{0.0f, kSlideHeight};
    rect->SetAnchoredPosition(above);
    panel->SetActive(true);
    auto setter = [rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); };
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // With timeMove 0.3 and timeStay 1 the sequence lasts 1.6.
    sequence.Append(engine::Tweens::To(setter, above, rest, timeMove).SetEase(engine::Ease::OutBack))
        .AppendInterval(timeStay)
        .Append(engine::Tweens::To(setter, rest, above, timeMove).SetEase(engine::Ease::InBack))
        .SetTarget(panel)
        .OnComplete([panel, action = std::move(onComplete)] {
            // Hidden before the callback, so a message the callback itself starts through Show
            // stays visible.
            panel->SetActive(false);
            if (action) {
                action();
            }
        });
    m_TweenShow = sequence;
}

}  // namespace Orlix
