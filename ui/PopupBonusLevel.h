// The bonus-level offer: play the bonus level (for an advert when that flag is on) or skip it. The
// game controller binds both buttons; Skip appears only one second of real time after the offer
// opens, whatever the game clock does.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "ui/BasePopup.h"

namespace Orlix {

class PopupBonusLevel final : public engine::Cloneable<PopupBonusLevel, BasePopup> {
public:
    PopupBonusLevel() = default;
    PopupBonusLevel(const PopupBonusLevel& other) = default;

    static constexpr float kSkipDelay = 1.0f;

    engine::ObjectHandle<engine::Button> btnPlay;
    engine::ObjectHandle<engine::Button> btnSkip;
    // The advert mark on the play button.
    engine::ObjectHandle<engine::GameObject> adsIcon;

    void Show() override;
    // The name of the timed step that shows Skip: "rotate" and the popup object's identity.
    std::string RotateName() const;

private:
    engine::RoutineHandle m_ShowSkip;
};

}  // namespace Orlix
