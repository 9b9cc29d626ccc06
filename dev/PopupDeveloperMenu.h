// The developer menu: a popup of debugging entries, built in developer mode only and opened by the
// hidden gesture on the level title (DeveloperGesture).
//
// Entries: jump to a level, add or set gold, refill lives, own every cosmetic, force the newest A/B
// test's next variant (and restart), send a test reminder now or after some seconds, the solver's
// verdict and the moves left for the board on screen, the colour-blind symbols, the frame-time
// overlay, the log viewer, and a reset of the record behind a confirmation (the previous record is
// kept as the backup). The operations are DeveloperActions; this popup reads the numbers typed into
// its fields, shows what each entry answered on its status line, and keeps its captions current.
// Widgets are filled by the scene and may be missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/BasePopup.h"

namespace Orlix {

namespace Solve {
class AutoSolve;
}

class PopupDeveloperMenu final : public engine::Cloneable<PopupDeveloperMenu, BasePopup> {
public:
    PopupDeveloperMenu() = default;
    PopupDeveloperMenu(const PopupDeveloperMenu& other) = default;

    engine::ObjectHandle<engine::InputField> inputLevel;
    engine::ObjectHandle<engine::InputField> inputGold;
    engine::ObjectHandle<engine::InputField> inputSecond;  // "Second", 10 unless changed
    engine::ObjectHandle<engine::Button> btnJump;
    engine::ObjectHandle<engine::Button> btnAddGold;
    engine::ObjectHandle<engine::Button> btnSetGold;
    engine::ObjectHandle<engine::Button> btnRefillLives;
    engine::ObjectHandle<engine::Button> btnGrantAll;
    engine::ObjectHandle<engine::Button> btnAbVariant;
    engine::ObjectHandle<engine::Button> btnNotifyNow;
    engine::ObjectHandle<engine::Button> btnNotifyLater;  // "Send Test Notification"
    engine::ObjectHandle<engine::Button> btnVerdict;
    engine::ObjectHandle<engine::Button> btnColorSymbols;
    engine::ObjectHandle<engine::Button> btnFrameTime;
    engine::ObjectHandle<engine::Button> btnLogViewer;
    engine::ObjectHandle<engine::Button> btnReset;
    engine::ObjectHandle<engine::GameObject> confirmReset;  // the confirmation panel
    engine::ObjectHandle<engine::Button> btnConfirmReset;
    engine::ObjectHandle<engine::Button> btnCancelReset;
    engine::ObjectHandle<engine::Text> txtAbVariant;
    engine::ObjectHandle<engine::Text> txtVerdict;
    engine::ObjectHandle<engine::Text> txtColorSymbols;
    engine::ObjectHandle<engine::Text> txtFrameTime;
    engine::ObjectHandle<engine::Text> txtStatus;
    // The overlay object the frame-time entry switches.
    engine::ObjectHandle<engine::GameObject> frameTimeOverlay;

    void Show() override;
    void Update() override;

    // A whole number typed into a field (digits, an optional leading minus); nothing otherwise.
    static std::optional<std::int64_t> ReadNumber(const std::string& text);
    // What the status line says about the solver's answer for the board.
    static std::string VerdictText(int verdict, int movesLeft);

    // The entries, as the buttons call them (tests call them too).
    void OnJump();
    void OnAddGold();
    void OnSetGold();
    void OnNotify(bool now);
    void OnVerdict();
    void OnFrameTime();
    void OnReset();
    void OnConfirmReset(bool confirmed);

protected:
    void OnSetUp() override;

private:
    void Status(const std::string& text);
    void Refresh();
    std::optional<std::int64_t> Field(const engine::ObjectHandle<engine::InputField>& field, const char* name);

    bool m_IsSolving = false;
    engine::ObjectHandle<Solve::AutoSolve> m_Solver;
};

}  // namespace Orlix
