#include "app/chaos/ChaosInvariants.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "config/Game.h"
#include "engine/core/GameObject.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "gameplay/GameController.h"
#include "gameplay/PopupShopTab.h"
#include "gameplay/Tube.h"
#include "levels/Solve/CompleteSearch.h"
#include "levels/Solve/SolveBoard.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "sdk/AdNetwork.h"
#include "ui/BasePopup.h"
#include "ui/GroupGameOver.h"
#include "ui/PopupHintSkill.h"
#include "ui/UIGroup.h"

namespace Orlix::app {

namespace {

// The search that proves a fresh deal unwinnable: a short budget, since only a proof counts.
constexpr double kDealSearchSeconds = 1.0;
constexpr std::size_t kDealSearchBytes = std::size_t{64} << 20;

GameController* Controller() {
    return Controllers::Get<GameController>();
}

std::size_t OwnedItems(const PlayerSecret& player) {
    return player.unlockedBall.value_or(std::vector<int>{}).size() +
           player.unlockedTube.value_or(std::vector<int>{}).size() +
           player.unlockedTheme.value_or(std::vector<ThemeType>{}).size();
}

// Why gold moved, from who raised the money event; empty for a raiser with no defined cause.
std::string CauseOf(const EventParam& param, bool isCheck) {
    if (!param.sender.has_value()) {
        return "code";  // the gift-code answer is the one raiser that names no sender
    }
    const auto* const* component = EventParam::As<engine::Component*>(param.sender);
    const engine::Component* sender = component != nullptr ? *component : nullptr;
    if (sender == nullptr) {
        return "";
    }
    if (dynamic_cast<const GroupGameOver*>(sender) != nullptr) {
        return "win";
    }
    if (dynamic_cast<const PopupShopTab*>(sender) != nullptr) {
        return isCheck ? "purchase" : "advert";
    }
    if (dynamic_cast<const PopupHintSkill*>(sender) != nullptr || dynamic_cast<const GameController*>(sender) != nullptr) {
        return "skill";
    }
    if (dynamic_cast<const UIGroup*>(sender) != nullptr) {
        return isCheck ? "purchase" : "";  // the lives refill
    }
    return "";
}

// The names of the open popups (and "advert" for a full-screen advert), in list order.
std::vector<std::string> OpenPopups() {
    std::vector<std::string> names;
    if (sdk::AdNetwork::CurrentDisplay()) {
        names.emplace_back("advert");
    }
    if (UIGroup* ui = Pool::Get<UIGroup>()) {
        for (const BasePopup* popup : ui->ListPopup()) {
            if (popup->gameObject()->activeInHierarchy()) {
                names.push_back(popup->gameObject()->name());
            }
        }
    }
    return names;
}

bool IsPopupOpen() {
    return !OpenPopups().empty();
}

std::string OpenPopupsText() {
    std::string text;
    for (const std::string& name : OpenPopups()) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "no popup open" : "open: " + text;
}

// What a board input could change: the selection, the undo stack and count, the hint.
std::string PlayState() {
    const GameController* c = Controller();
    if (c == nullptr) {
        return "";
    }
    std::ostringstream out;
    out << "selected " << (c->TubeOut() != nullptr ? c->TubeOut()->Id() : -1) << ", undo steps " << c->StepCount()
        << ", undos left " << c->NumUndo() << ", hint " << (c->IsHintRunning() ? "running" : "idle");
    return out.str();
}

}  // namespace

const std::vector<std::string>& ChaosInvariants::ProvokedErrors() {
    static const std::vector<std::string> lines{
        // A random purchase with every item of the tab owned: the shop says why nothing came.
        "every theme is owned",
        "every ball set is owned",
        "every tube skin is owned",
    };
    return lines;
}

ChaosInvariants::ChaosInvariants() {
    m_LogHook = platform::AddLogHook([this](platform::LogLevel level, const std::string& line) {
        if (level != platform::LogLevel::Error) {
            return;
        }
        for (const std::string& provoked : ProvokedErrors()) {
            if (line.find(provoked) != std::string::npos) {
                return;
            }
        }
        std::lock_guard lock(m_LogMutex);
        m_ErrorLines.push_back(line);
    });
}

ChaosInvariants::~ChaosInvariants() {
    DetachSession();
    platform::RemoveLogHook(m_LogHook);
}

void ChaosInvariants::AttachSession() {
    EventController::SetDeliveryWatcher(
        [this](const std::string& gameEvent, const EventParam& param, bool isEnd) { OnDelivery(gameEvent, param, isEnd); });
    m_HaveMoney = false;
    m_MoneyDepth = 0;
    m_NeedBaseline = false;
    m_CheckRecordAtStart = true;
    m_Signature.clear();
    m_Stalled = false;
}

void ChaosInvariants::DetachSession() {
    EventController::SetDeliveryWatcher({});
}

bool ChaosInvariants::IsReady() const {
    const EventController* dispatcher = EventController::Instance();
    return dispatcher != nullptr && dispatcher->IsRunning() && Controller() != nullptr;
}

bool ChaosInvariants::IsAtRest() const {
    const GameController* c = Controller();
    if (c == nullptr || c->IsLockButton() || c->IsLockClick() || !c->IsPouringAllDone()) {
        return false;
    }
    for (const Tube* tube : c->ListTubeActive()) {
        if (c->PoursArriving(tube) > 0) {
            return false;
        }
    }
    return true;
}

void ChaosInvariants::NoteFault(std::string invariant, std::string detail) {
    if (!m_EventFault) {
        m_EventFault = ChaosFault{std::move(invariant), std::move(detail)};
    }
}

void ChaosInvariants::OnDelivery(const std::string& gameEvent, const EventParam& param, bool isEnd) {
    if (gameEvent == EventList::GamePlay::INIT_LEVEL && isEnd) {
        m_NeedBaseline = true;
        m_NeedWinCheck = true;
        ++m_LevelsDealt;
        return;
    }
    const bool isAdd = gameEvent == EventList::GamePlay::ADD_MONEY;
    const bool isCheck = gameEvent == EventList::GamePlay::CHECK_USE_MONEY;
    if ((!isAdd && !isCheck) || !IsReady()) {
        return;
    }
    PlayerSecret& player = *Pool::Get<PlayerSecret>();
    if (!isEnd) {
        if (m_MoneyDepth++ > 0) {
            return;  // a money event inside another: the outer one accounts for both
        }
        if (m_HaveMoney && player.money != m_Money) {
            NoteFault("gold ledger", "gold went from " + std::to_string(m_Money) + " to " +
                                         std::to_string(player.money) + " with no money event");
        }
        m_MoneyBefore = player.money;
        m_MoneyIsCheck = isCheck;
        m_MoneyPrice = EventParam::AsInt64(param.p0).value_or(0);
        m_MoneyExpected = isAdd ? m_MoneyPrice : -m_MoneyPrice;
        m_MoneyCause = CauseOf(param, isCheck);
        m_OwnedBefore = OwnedItems(player);
        return;
    }
    if (--m_MoneyDepth > 0) {
        return;
    }
    const std::int64_t change = player.money - m_MoneyBefore;
    const std::string what = std::string(isAdd ? "\"GamePlay.ADD_MONEY\" of " : "\"GamePlay.CHECK_USE_MONEY\" of ") +
                             std::to_string(m_MoneyPrice);
    if (change != 0 && m_MoneyCause.empty()) {
        NoteFault("gold ledger", what + " changed gold by " + std::to_string(change) + " with no defined cause");
    } else if (change != m_MoneyExpected && !(m_MoneyIsCheck && change == 0 && m_MoneyBefore < m_MoneyPrice)) {
        NoteFault("gold ledger", what + " (" + m_MoneyCause + ") changed gold by " + std::to_string(change));
    } else if (m_MoneyCause == "purchase" && change < 0 && dynamic_cast<const PopupShopTab*>(
                   EventParam::As<engine::Component*>(param.sender) != nullptr
                       ? *EventParam::As<engine::Component*>(param.sender)
                       : nullptr) != nullptr &&
               OwnedItems(player) <= m_OwnedBefore) {
        NoteFault("gold ledger", "a shop purchase took " + std::to_string(-change) + " gold and gave no item");
    }
    m_Money = player.money;
    m_HaveMoney = true;
}

void ChaosInvariants::BeforeInput(bool boardInput) {
    // A running hint plays its own taps; what it does behind a popup is not the input's doing.
    m_InputBehindPopup =
        boardInput && IsReady() && IsPopupOpen() && IsAtRest() && !Controller()->IsHintRunning();
    m_PlayBefore = m_InputBehindPopup ? PlayState() : std::string();
    m_PopupsBefore = m_InputBehindPopup ? OpenPopupsText() : std::string();
}

std::optional<ChaosFault> ChaosInvariants::Check(float gameSeconds) {
    if (auto fault = CheckLog()) {
        return fault;
    }
    if (!IsReady()) {
        return std::nullopt;
    }
    // The checks, in the order of the header's list.
    using Checker = std::optional<ChaosFault> (ChaosInvariants::*)();
    static constexpr Checker kChecks[] = {
        &ChaosInvariants::CheckCapacity, &ChaosInvariants::CheckColours,    &ChaosInvariants::CheckDealWinnable,
        &ChaosInvariants::CheckGold,     &ChaosInvariants::CheckPopupInput, &ChaosInvariants::CheckRecord,
    };
    for (const Checker check : kChecks) {
        if (auto fault = (this->*check)()) {
            return fault;
        }
    }
    const std::string signature = Signature();
    if (signature != m_Signature) {
        m_Signature = signature;
        m_SignatureSince = gameSeconds;
    }
    m_Stalled = gameSeconds - m_SignatureSince >= kStallSeconds;
    return std::nullopt;
}

std::optional<ChaosFault> ChaosInvariants::CheckCapacity() {
    for (const Tube* tube : Controller()->ListTubeActive()) {
        const int capacity = tube->maxLiquidPerTube();
        if (capacity < 1 || capacity > Solve::SolveBoard::kMaxTubeSize) {
            return ChaosFault{"tubes within capacity",
                              "tube " + std::to_string(tube->Id()) + " has capacity " + std::to_string(capacity)};
        }
        if (tube->liquidCount() > capacity) {
            return ChaosFault{"tubes within capacity", "tube " + std::to_string(tube->Id()) + " holds " +
                                                           std::to_string(tube->liquidCount()) + " layers in room for " +
                                                           std::to_string(capacity)};
        }
    }
    return std::nullopt;
}

std::optional<ChaosFault> ChaosInvariants::CheckColours() {
    if (!IsAtRest()) {
        return std::nullopt;
    }
    const GameController& c = *Controller();
    const PlayerSecret& player = *Pool::Get<PlayerSecret>();
    std::map<int, int> counts;
    for (const Tube* tube : c.ListTubeActive()) {
        for (int colour : tube->ListColorId()) {
            ++counts[colour];
        }
    }
    const int tubes = static_cast<int>(c.ListTubeActive().size());
    if (m_NeedBaseline) {
        m_NeedBaseline = false;
        m_Baseline = counts;
        m_DealtTubes = tubes - (player.isAddOneTube ? 1 : 0);
        const int levelSize = c.ListTubeActive().empty() ? 0 : c.ListTubeActive().front()->levelTubeSize();
        if (!player.isInBonusLevel && !c.IsTutorial() && levelSize != Tube::MAX_LIQUID) {
            return ChaosFault{"colours change only through aids",
                              "level " + std::to_string(player.levelUser()) + " (not a bonus level) was dealt with tubes of " +
                                  std::to_string(levelSize) + " layers"};
        }
        for (const auto& [colour, count] : counts) {
            if (count != levelSize) {
                return ChaosFault{"colours change only through aids",
                                  "level " + std::to_string(player.levelUser()) + " was dealt with " + std::to_string(count) +
                                      " layers of colour " + std::to_string(colour) + " for tubes of " +
                                      std::to_string(levelSize)};
            }
        }
        return std::nullopt;
    }
    if (counts != m_Baseline) {
        std::ostringstream out;
        out << "level " << player.levelUser() << ":";
        for (const auto& [colour, count] : m_Baseline) {
            const auto it = counts.find(colour);
            const int now = it == counts.end() ? 0 : it->second;
            if (now != count) {
                out << " colour " << colour << " dealt " << count << ", now " << now << ";";
            }
        }
        for (const auto& [colour, count] : counts) {
            if (m_Baseline.count(colour) == 0) {
                out << " colour " << colour << " not dealt, now " << count << ";";
            }
        }
        out << " (" << OpenPopupsText() << ")";
        return ChaosFault{"colours change only through aids", out.str()};
    }
    if (tubes > m_DealtTubes + 1 || (tubes > m_DealtTubes && !player.isAddOneTube)) {
        return ChaosFault{"colours change only through aids",
                          "level " + std::to_string(player.levelUser()) + " was dealt " + std::to_string(m_DealtTubes) +
                              " tubes and has " + std::to_string(tubes) +
                              (player.isAddOneTube ? " with the add-tube aid used once" : " without the add-tube aid")};
    }
    return std::nullopt;
}

std::optional<ChaosFault> ChaosInvariants::CheckDealWinnable() {
    if (!m_NeedWinCheck || m_NeedBaseline) {
        return std::nullopt;
    }
    m_NeedWinCheck = false;
    const GameController& c = *Controller();
    LevelData board;
    Solve::BoardShape shape;
    shape.isHaveMinorTube = Pool::Get<Game>()->isHaveMinorTube;
    for (const Tube* tube : c.ListTubeActive()) {
        TubeData data;
        const std::vector<int> layers = tube->ListColorId();
        data.liquids.assign(layers.rbegin(), layers.rend());
        board.tubes.push_back(std::move(data));
        shape.capacities.push_back(tube->maxLiquidPerTube());
    }
    board.numberTube = static_cast<int>(board.tubes.size());
    if (shape.isHaveMinorTube && !c.ListTubeActive().empty()) {
        shape.completionSize = c.ListTubeActive().front()->CompletionSize();
    }
    auto tubes = Solve::SolveBoard::Load(board, shape);
    if (!tubes) {
        return ChaosFault{"dealt board winnable", "the solver refuses the dealt board: " + tubes.error()};
    }
    Solve::CompleteSearch search(*tubes);
    const Solve::CompleteSearchResult result = search.Run(kDealSearchSeconds, kDealSearchBytes);
    if (result.verdict == Solve::SolveVerdict::Unsolvable) {
        return ChaosFault{"dealt board winnable", "level " + std::to_string(Pool::Get<PlayerSecret>()->levelUser()) +
                                                      " was dealt a board that cannot be won (" +
                                                      std::to_string(result.states) + " states searched)"};
    }
    return std::nullopt;
}

std::optional<ChaosFault> ChaosInvariants::CheckGold() {
    if (m_EventFault) {
        ChaosFault fault = *m_EventFault;
        m_EventFault.reset();
        return fault;
    }
    const PlayerSecret& player = *Pool::Get<PlayerSecret>();
    if (player.money < 0) {
        return ChaosFault{"gold ledger", "gold is " + std::to_string(player.money)};
    }
    if (!m_HaveMoney) {
        m_Money = player.money;
        m_HaveMoney = true;
    } else if (player.money != m_Money) {
        const std::string detail = "gold went from " + std::to_string(m_Money) + " to " + std::to_string(player.money) +
                                   " with no money event";
        m_Money = player.money;
        return ChaosFault{"gold ledger", detail};
    }
    return std::nullopt;
}

std::optional<ChaosFault> ChaosInvariants::CheckPopupInput() {
    if (!m_InputBehindPopup) {
        return std::nullopt;
    }
    const std::string after = PlayState();
    if (after != m_PlayBefore) {
        return ChaosFault{"popup takes input", "a board input behind an open popup (" + m_PopupsBefore +
                                                   ") changed the play: " + m_PlayBefore + " -> " + after};
    }
    return std::nullopt;
}

std::optional<ChaosFault> ChaosInvariants::CheckRecord() {
    const PlayerSecret& player = *Pool::Get<PlayerSecret>();
    if (m_CheckRecordAtStart) {
        m_CheckRecordAtStart = false;
        const int expected = std::max(m_HighestLevel, m_WonLevelTarget);
        if (player.level < expected) {
            return ChaosFault{"record keeps progress", "the game started again at level counter " +
                                                           std::to_string(player.level) + " after reaching " +
                                                           std::to_string(expected) + " before the quit"};
        }
    }
    m_HighestLevel = player.level;
    const UIGroup* ui = Pool::Get<UIGroup>();
    if (ui != nullptr && ui->IsLevelEndShowing() && !player.isInBonusLevel) {
        m_WonLevelTarget = std::max(m_WonLevelTarget, player.level + 1);
    }
    return std::nullopt;
}

std::optional<ChaosFault> ChaosInvariants::CheckLog() {
    std::lock_guard lock(m_LogMutex);
    if (m_ErrorLines.empty()) {
        return std::nullopt;
    }
    ChaosFault fault{"no unprovoked error", m_ErrorLines.front()};
    m_ErrorLines.clear();
    return fault;
}

std::string ChaosInvariants::Signature() const {
    const GameController& c = *Controller();
    const PlayerSecret& player = *Pool::Get<PlayerSecret>();
    std::ostringstream out;
    out << player.level << '|' << player.isInBonusLevel << '|' << player.money << '|' << PlayState() << '|'
        << c.IsLockButton() << '|';
    for (const Tube* tube : c.ListTubeActive()) {
        for (int colour : tube->ListColorId()) {
            out << colour << ',';
        }
        out << '/';
    }
    if (const UIGroup* ui = Pool::Get<UIGroup>()) {
        out << '|' << ui->IsLevelEndShowing();
    }
    out << '|' << OpenPopupsText();
    if (const auto advert = sdk::AdNetwork::CurrentDisplay()) {
        out << "|advert " << std::lround(advert->SecondsLeft() * 10.0f);
    }
    return out.str();
}

ChaosFault ChaosInvariants::StuckFault() const {
    return ChaosFault{"never stuck", "nothing changed for " + std::to_string(static_cast<int>(kStallSeconds)) +
                                         " s of game time and no tap or key led on; state " + m_Signature};
}

}  // namespace Orlix::app
