/*
 * Connects the buttons to handlers, many of which run a DeveloperActions operation and put its
 * answer on the status line. Entries that need a number get it through Field, which has already
 * told the user what is wrong when it returns nothing. The solver check spans several frames:
 * OnVerdict starts the search and sets m_IsSolving, then Update polls until it can stop the solver
 * and show the verdict.
 */
#include "dev/PopupDeveloperMenu.h"

#include <charconv>

#include "dev/DeveloperActions.h"
#include "engine/core/SceneManager.h"
#include "framework/Controllers.h"
#include "framework/Pool.h"
#include "gameplay/ColorSymbols.h"
#include "gameplay/GameController.h"
#include "levels/Solve/AutoSolve.h"
#include "online/PopupLogViewer.h"
#include "platform/Log.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace {

void SetText(const engine::ObjectHandle<engine::Text>& text, const std::string& words) {
    if (engine::Text* label = text.Get()) {
        label->SetText(words);
    }
}

}  // namespace

std::optional<std::int64_t> PopupDeveloperMenu::ReadNumber(const std::string& text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, code] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so end must equal last: "12a" yields
    // 12 but is refused. A leading plus or space and a value beyond 64 bits are refused too.
    if (text.empty() || code != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

std::string PopupDeveloperMenu::VerdictText(int verdict, int movesLeft) {
    // movesLeft matters only for Solved: 0 gives "Solved board", 12 gives "Solvable: 12 moves
    // left". Unknown, and a number outside the enum, leave the switch for the last line.
    switch (static_cast<Solve::SolveVerdict>(verdict)) {
        case Solve::SolveVerdict::Solved:
            return movesLeft == 0 ? "Solved board" : "Solvable: " + std::to_string(movesLeft) + " moves left";
        case Solve::SolveVerdict::Unsolvable:
            return "Unsolvable from here";
        case Solve::SolveVerdict::Unknown:
            break;
    }
    return "No verdict in time";
}

void PopupDeveloperMenu::OnSetUp() {
    BasePopup::OnSetUp();
    // status wraps an action that answers with either a text or an error text, plain a function
    // that returns just a text. The lambdas they return copy action and this, so they stay valid
    // after these local helpers are gone. Both refresh after the action, since it may have changed
    // what a caption shows.
    auto status = [this](auto action) {
        return [this, action] {
            const auto answer = action();
            Status(answer ? *answer : answer.error());
            Refresh();
        };
    };
    auto plain = [this](std::string (*action)()) {
        return [this, action] {
            Status(action());
            Refresh();
        };
    };
    Bind(btnJump, [this] { OnJump(); });
    Bind(btnAddGold, [this] { OnAddGold(); });
    Bind(btnSetGold, [this] { OnSetGold(); });
    Bind(btnRefillLives, plain(&DeveloperActions::RefillLives));
    Bind(btnGrantAll, plain(&DeveloperActions::GrantEveryCosmetic));
    Bind(btnAbVariant, status([] { return DeveloperActions::ForceNewestAbVariant(); }));
    Bind(btnNotifyNow, [this] { OnNotify(true); });
    Bind(btnNotifyLater, [this] { OnNotify(false); });
    Bind(btnVerdict, [this] { OnVerdict(); });
    Bind(btnColorSymbols, plain(&DeveloperActions::ToggleColorSymbols));
    Bind(btnFrameTime, [this] { OnFrameTime(); });
    Bind(btnLogViewer, [this] {
        UIGroup* ui = Pool::Get<UIGroup>();
        if (PopupLogViewer* viewer = ui != nullptr ? ui->GetPopup<PopupLogViewer>() : nullptr) {
            viewer->Show();
        }
    });
    Bind(btnReset, [this] { OnReset(); });
    Bind(btnConfirmReset, [this] { OnConfirmReset(true); });
    Bind(btnCancelReset, [this] { OnConfirmReset(false); });
}

void PopupDeveloperMenu::Show() {
    BasePopup::Show();
    // A confirmation panel left open at the last closing must not greet the next opening. The
    // empty status below clears the old answer and, being empty, is not logged.
    if (engine::GameObject* confirm = confirmReset.Get()) {
        confirm->SetActive(false);
    }
    Status("");
    Refresh();
}

void PopupDeveloperMenu::Refresh() {
    const std::string variant = DeveloperActions::NewestAbVariant();
    SetText(txtAbVariant, variant.empty() ? "No A/B test" : variant);
    SetText(txtColorSymbols, ColorSymbols::IsOn() ? "Symbols: on" : "Symbols: off");
    const engine::GameObject* overlay = frameTimeOverlay.Get();
    // A missing overlay reads as off.
    SetText(txtFrameTime, overlay != nullptr && overlay->activeSelf() ? "Frame time: on" : "Frame time: off");
}

void PopupDeveloperMenu::Status(const std::string& text) {
    SetText(txtStatus, text);
    if (!text.empty()) {
        platform::Log("Developer menu: " + text);
    }
}

std::optional<std::int64_t> PopupDeveloperMenu::Field(const engine::ObjectHandle<engine::InputField>& field,
                                                      const char* name) {
    const engine::InputField* input = field.Get();
    // A missing field and text that is not a whole number end in the same prompt, so callers need
    // only stop on an empty result.
    const auto value = input != nullptr ? ReadNumber(input->text()) : std::nullopt;
    if (!value) {
        Status(std::string("type a whole number into ") + name);
    }
    return value;
}

void PopupDeveloperMenu::OnJump() {
    if (const auto level = Field(inputLevel, "Level")) {
        const auto answer = DeveloperActions::JumpToLevel(*level);
        Status(answer ? *answer : answer.error());
        // The menu closes only when the jump succeeded; after an error it stays open with the
        // message on the status line.
        if (answer) {
            Hide();
        }
    }
}

void PopupDeveloperMenu::OnAddGold() {
    if (const auto gold = Field(inputGold, "Gold")) {
        const auto answer = DeveloperActions::AddGold(*gold);
        Status(answer ? *answer : answer.error());
    }
}

void PopupDeveloperMenu::OnSetGold() {
    if (const auto gold = Field(inputGold, "Gold")) {
        const auto answer = DeveloperActions::SetGold(*gold);
        Status(answer ? *answer : answer.error());
    }
}

void PopupDeveloperMenu::OnNotify(bool now) {
    // 0 means at once. A typed delay below 1 is refused, so 0 reaches SendTestNotification only
    // when now is true.
    std::int64_t seconds = 0;
    if (!now) {
        const auto typed = Field(inputSecond, "Second");
        if (!typed) {
            return;
        }
        seconds = *typed;
        if (seconds < 1) {
            Status("seconds must be at least 1");
            return;
        }
    }
    const auto answer = DeveloperActions::SendTestNotification(seconds);
    Status(answer ? *answer : answer.error());
}

void PopupDeveloperMenu::OnVerdict() {
    GameController* controller = Controllers::Get<GameController>();
    // The solver is looked up on first use and again whenever the handle has become empty, then
    // kept for Update to poll.
    if (m_Solver.Get() == nullptr) {
        m_Solver = engine::ObjectHandle<Solve::AutoSolve>(engine::SceneManager::FindObjectOfType<Solve::AutoSolve>(true));
    }
    Solve::AutoSolve* solver = m_Solver.Get();
    if (controller == nullptr || solver == nullptr) {
        Status("no board to solve");
        return;
    }
    // Update stops the solver once it has an answer, so a search started elsewhere must not be
    // taken over here; m_IsSolving also refuses a second press while the first is pending.
    if (m_IsSolving || controller->IsHintRunning() || solver->IsRunnig()) {
        Status("the solver is busy");
        return;
    }
    solver->SolveCurrentLevel();
    m_IsSolving = true;
    SetText(txtVerdict, "Solving…");
}

void PopupDeveloperMenu::Update() {
    if (!m_IsSolving) {
        return;
    }
    Solve::AutoSolve* solver = m_Solver.Get();
    // A solver that has gone away ends the wait; otherwise m_IsSolving would stay set and every
    // later request would be refused as busy.
    if (solver == nullptr) {
        m_IsSolving = false;
        return;
    }
    // Waits only while the solver runs without a result; a run that ended without one goes on to
    // be read through Verdict().
    if (solver->IsRunnig() && !solver->IsHaveResult()) {
        return;
    }
    solver->StopSolveLevel();
    m_IsSolving = false;
    const int moves = static_cast<int>(solver->BestSolve().size());
    // A result with at least one move counts as Solved without asking Verdict(); a result of 12
    // moves shows "Solvable: 12 moves left". With no result or no moves the solver's own verdict
    // decides, so Solved with 0 moves shows "Solved board".
    const Solve::SolveVerdict verdict =
        solver->IsHaveResult() && moves > 0 ? Solve::SolveVerdict::Solved : solver->Verdict();
    SetText(txtVerdict, VerdictText(static_cast<int>(verdict), moves));
}

void PopupDeveloperMenu::OnFrameTime() {
    if (engine::GameObject* overlay = frameTimeOverlay.Get()) {
        overlay->SetActive(!overlay->activeSelf());
    }
    // Comes after the switch, because the caption is read from the overlay's active state.
    Refresh();
}

void PopupDeveloperMenu::OnReset() {
    // Only reveals the panel; the record is untouched until OnConfirmReset(true).
    if (engine::GameObject* confirm = confirmReset.Get()) {
        confirm->SetActive(true);
    }
}

void PopupDeveloperMenu::OnConfirmReset(bool confirmed) {
    if (engine::GameObject* confirm = confirmReset.Get()) {
        confirm->SetActive(false);
    }
    // Either answer has closed the panel by now; cancelling leaves the record, the status line and
    // the captions as they were.
    if (confirmed) {
        Status(DeveloperActions::ResetRecord());
        Refresh();
    }
}

}  // namespace Orlix
