// The chaos player's checks: what must hold after every frame of a run, whatever the input was.
//
// The checks, in the order they are run (Check() names the first one that breaks):
//  1. "tubes within capacity": every board tube holds at most its capacity, and every capacity is
//     a real one (1 to 16 layers);
//  2. "colours change only through aids": at rest (no pour, lift or ball in flight) each colour has
//     as many layers on the board as the level was dealt with, every colour of a deal fills exactly
//     one tube of the level's size (4 outside a bonus level), and the board has at most one tube
//     more than the deal, only while the add-tube aid is used for the level;
//  3. "dealt board winnable": the complete search does not prove a freshly dealt board unwinnable;
//  4. "gold ledger": gold is never negative, and every change of gold happens inside the delivery
//     of "GamePlay.ADD_MONEY" or "GamePlay.CHECK_USE_MONEY" from a sender of a known cause (win,
//     advert, purchase, skill, code), by exactly the amount the event names; a purchase leaves the
//     player owning one more item;
//  5. "popup takes input": a board key or a tap at a tube while a popup or advert is open changes
//     neither the selection, the undo stack, the undo count nor the hint state;
//  6. "record keeps progress": after a quit and a new start on the same data, the loaded record's
//     level is not below the highest level reached before, nor below a level won at its end;
//  7. "no unprovoked error": no error line in the log but the ones listed in kProvokedErrors;
//  8. "never stuck" (checked with the runner's probe, see Stalled()): when nothing the game shows
//     changed for 10 seconds of game time, some input still leads on.
//
// Attach() hooks the log and the event bus; the owner calls BeforeInput() before each frame's
// input and Check() after the frame. Main thread only (the log hook only queues lines).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/EventParam.h"

namespace Orlix::app {

struct ChaosFault {
    std::string invariant;
    std::string detail;
};

class ChaosInvariants {
public:
    // Seconds of game time without any change before the runner probes for a way on.
    static constexpr float kStallSeconds = 10.0f;

    ChaosInvariants();
    ~ChaosInvariants();
    ChaosInvariants(const ChaosInvariants&) = delete;
    ChaosInvariants& operator=(const ChaosInvariants&) = delete;

    // Hooks the event bus for one game session (a new start after a quit calls it again).
    void AttachSession();
    void DetachSession();

    // The state the input of this frame meets; boardInput: the input is a board key or a tube tap.
    void BeforeInput(bool boardInput);
    // Every check after the frame; the first fault found, or none.
    std::optional<ChaosFault> Check(float gameSeconds);
    // True when nothing changed for kStallSeconds of game time (the runner then probes).
    bool Stalled() const { return m_Stalled; }
    // The probe changed nothing either.
    ChaosFault StuckFault() const;

    // Number of level deals seen, for the report.
    int levelsDealt() const { return m_LevelsDealt; }

    // Log lines an input provokes on purpose (a purchase with everything owned, a gift code with no
    // server to ask): an error line containing one of these does not count as a fault.
    static const std::vector<std::string>& ProvokedErrors();

private:
    void OnDelivery(const std::string& gameEvent, const EventParam& param, bool isEnd);
    bool IsReady() const;
    bool IsAtRest() const;
    std::string Signature() const;
    std::optional<ChaosFault> CheckCapacity();
    std::optional<ChaosFault> CheckColours();
    std::optional<ChaosFault> CheckDealWinnable();
    std::optional<ChaosFault> CheckGold();
    std::optional<ChaosFault> CheckPopupInput();
    std::optional<ChaosFault> CheckRecord();
    std::optional<ChaosFault> CheckLog();
    void NoteFault(std::string invariant, std::string detail);

    int m_LogHook = -1;
    std::mutex m_LogMutex;
    std::vector<std::string> m_ErrorLines;

    // Colours: the counts of the last deal, taken at the first rest after "GamePlay.INIT_LEVEL".
    bool m_NeedBaseline = false;
    bool m_NeedWinCheck = false;
    std::map<int, int> m_Baseline;
    int m_DealtTubes = 0;
    int m_LevelsDealt = 0;

    // Gold: the amount last accounted for and the open money delivery.
    bool m_HaveMoney = false;
    std::int64_t m_Money = 0;
    int m_MoneyDepth = 0;
    std::int64_t m_MoneyBefore = 0;
    std::int64_t m_MoneyExpected = 0;
    bool m_MoneyIsCheck = false;
    std::int64_t m_MoneyPrice = 0;
    std::string m_MoneyCause;
    std::size_t m_OwnedBefore = 0;
    std::optional<ChaosFault> m_EventFault;

    // Popups: what the frame's input met.
    bool m_InputBehindPopup = false;
    std::string m_PlayBefore;
    std::string m_PopupsBefore;

    // Record: the highest level reached and the level a won level's end promised, across sessions.
    int m_HighestLevel = 0;
    int m_WonLevelTarget = 0;
    bool m_CheckRecordAtStart = false;
    bool m_SawGiftCodeLevel = false;

    // Stall: the last signature and the game time it was first seen.
    std::string m_Signature;
    float m_SignatureSince = 0.0f;
    bool m_Stalled = false;
};

}  // namespace Orlix::app
