// The consent screen of the game scene: a full-screen canvas over everything with a spinner and the
// terms panel (title, text, privacy-policy button, Accept).
//
// With acceptByTap, Accept is tapped as soon as the panel shows (runs nobody watches: headless runs
// and tests), so they go on into the game as a player who accepts would.
#pragma once

#include "engine/core/Scene.h"

namespace Orlix {

class ConsentScreen;

namespace scene {

// Object names tests and tools look up (below the root "ConsentCanvas").
inline constexpr const char* kConsentCanvas = "ConsentCanvas";
inline constexpr const char* kConsentAcceptPath = "ConsentCanvas/PanelConsent/BtnAccept";
inline constexpr const char* kConsentPrivacyPath = "ConsentCanvas/PanelConsent/BtnConsentURL";

ConsentScreen* BuildConsentScreen(engine::Scene& scene, bool acceptByTap);

}  // namespace scene

}  // namespace Orlix
