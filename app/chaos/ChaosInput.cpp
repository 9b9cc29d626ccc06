#include "app/chaos/ChaosInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/InputField.h"
#include "scene/GameScene.h"

namespace Orlix::app {

namespace {

// Odds, per frame, that the player does something; most frames of a real player pass without input.
constexpr double kInputChance = 0.12;
// Frames a pause lasts at most (focus lost until focus back).
constexpr int kLongestPause = 240;

struct KeyChoice {
    int key;
    const char* name;
    bool board;   // acts on the board: an open popup must take it
    int weight;
};

// Escape ends the run when no popup takes it as back (the runner then starts the game again on the
// same data), so it is rarer than the rest.
constexpr std::array<KeyChoice, 19> kKeys{{
    {SDLK_u, "U", true, 4},          {SDLK_r, "R", true, 3},      {SDLK_h, "H", true, 4},
    {SDLK_ESCAPE, "Escape", false, 1}, {SDLK_BACKSPACE, "Backspace", false, 2},
    {SDLK_LEFT, "Left", false, 2},   {SDLK_RIGHT, "Right", false, 2}, {SDLK_UP, "Up", false, 2},
    {SDLK_DOWN, "Down", false, 2},   {SDLK_RETURN, "Return", false, 3}, {SDLK_SPACE, "Space", false, 2},
    {SDLK_1, "1", true, 3},          {SDLK_2, "2", true, 3},      {SDLK_3, "3", true, 3},
    {SDLK_4, "4", true, 3},          {SDLK_5, "5", true, 2},      {SDLK_6, "6", true, 2},
    {SDLK_7, "7", true, 1},          {SDLK_0, "0", true, 1},
}};

// What a gift-code field gets typed into it: a well-formed code, a short one, and rubbish.
constexpr std::array<const char*, 4> kTypedTexts{{"ORLIX2027", "A1", "%27;--", "\xE2\x98\x83"}};

std::vector<engine::Button*> ClickableButtons() {
    std::vector<engine::Button*> out;
    for (engine::Button* button : engine::SceneManager::FindObjectsOfType<engine::Button>()) {
        if (button->IsClickable()) {
            out.push_back(button);
        }
    }
    return out;
}

std::string Where(engine::Vector2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

}  // namespace

ChaosInput::ChaosInput(std::uint64_t seed, engine::UiInput& input, const engine::CanvasViewport& viewport,
                       int widthPixels, int heightPixels)
    : m_Random(seed), m_Input(&input), m_Viewport(&viewport), m_Width(widthPixels), m_Height(heightPixels) {
    m_Translator = std::make_unique<engine::SdlEventTranslator>();
    m_Translator->SetWindowMetrics(1.0f, widthPixels, heightPixels);
}

void ChaosInput::Bind(engine::UiInput& input, const engine::CanvasViewport& viewport) {
    m_Input = &input;
    m_Viewport = &viewport;
    // A new start has no press held and no pause: the translator starts clean as well.
    m_Translator = std::make_unique<engine::SdlEventTranslator>();
    m_Translator->SetWindowMetrics(1.0f, m_Width, m_Height);
    m_Paused = false;
    m_HasPendingTap = false;
}

int ChaosInput::Draw(int below) {
    return below <= 1 ? 0 : static_cast<int>(m_Random() % static_cast<std::uint64_t>(below));
}

bool ChaosInput::Chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_Random) < p;
}

void ChaosInput::Record(std::int64_t frame, std::string what) {
    m_Recent.push_back("frame " + std::to_string(frame) + ": " + std::move(what));
    while (m_Recent.size() > kRecentCount) {
        m_Recent.pop_front();
    }
}

void ChaosInput::Send(const void* sdlEvent) {
    m_Translator->SetTextEntry(engine::InputField::Focused() != nullptr);
    std::vector<engine::InputEvent> events;
    m_Translator->Translate(*static_cast<const SDL_Event*>(sdlEvent), events);
    for (const engine::InputEvent& e : events) {
        m_Input->Inject(e);
    }
}

void ChaosInput::TapAt(engine::Vector2 pixel, bool touch) {
    SDL_Event e{};
    if (touch) {
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 1;
        e.tfinger.x = pixel.x / static_cast<float>(m_Width);
        e.tfinger.y = pixel.y / static_cast<float>(m_Height);
        Send(&e);
        e.type = SDL_FINGERUP;
        Send(&e);
        return;
    }
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = static_cast<int>(pixel.x);
    e.button.y = static_cast<int>(pixel.y);
    Send(&e);
    e.type = SDL_MOUSEBUTTONUP;
    Send(&e);
}

void ChaosInput::TapObject(const engine::GameObject& object, bool touch, std::int64_t frame,
                           const std::string& why) {
    engine::Vector2 centre;
    if (!engine::CanvasRenderer::CentreInPixels(object, *m_Viewport, centre)) {
        return;
    }
    TapAt(centre, touch);
    Record(frame, (touch ? "touch " : "click ") + why + " '" + object.name() + "' at " + Where(centre));
}

void ChaosInput::Key(int sdlKey, std::int64_t frame) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sdlKey;
    e.key.keysym.mod = KMOD_NONE;
    e.key.repeat = 0;
    Send(&e);
    e.type = SDL_KEYUP;
    Send(&e);
    Record(frame, std::string("key ") + SDL_GetKeyName(sdlKey));
}

void ChaosInput::TypeText(const std::string& text, std::int64_t frame) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
    Send(&e);
    Record(frame, "type '" + text + "'");
}

void ChaosInput::Focus(bool gained, std::int64_t frame) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Send(&e);
    Record(frame, gained ? "resume (focus back)" : "pause (focus lost)");
}

void ChaosInput::Step(std::int64_t frame) {
    m_LastBoardInput = false;
    if (m_HasPendingTap) {
        m_HasPendingTap = false;
        TapAt(m_PendingTap, false);
        Record(frame, "second tap of a double tap at " + Where(m_PendingTap));
        return;
    }
    if (m_Paused && frame >= m_ResumeFrame) {
        m_Paused = false;
        Focus(true, frame);
        return;
    }
    if (!Chance(kInputChance)) {
        return;
    }
    if (engine::InputField::Focused() != nullptr && Chance(0.5)) {
        if (Chance(0.7)) {
            TypeText(kTypedTexts[static_cast<std::size_t>(Draw(static_cast<int>(kTypedTexts.size())))], frame);
        } else {
            Key(Chance(0.5) ? SDLK_RETURN : SDLK_BACKSPACE, frame);
        }
        return;
    }
    const int roll = Draw(100);
    const bool touch = Chance(0.3);
    if (roll < 35) {
        // A button that would take a tap now: popups, screens, the shop, an advert's close button.
        const std::vector<engine::Button*> buttons = ClickableButtons();
        if (!buttons.empty()) {
            TapObject(*buttons[static_cast<std::size_t>(Draw(static_cast<int>(buttons.size())))]->gameObject(),
                      touch, frame, "button");
        }
    } else if (roll < 65) {
        const std::vector<engine::GameObject*> tubes = scene::BoardTargets();
        if (!tubes.empty()) {
            const engine::GameObject* tube = tubes[static_cast<std::size_t>(Draw(static_cast<int>(tubes.size())))];
            TapObject(*tube, touch, frame, "tube");
            m_LastBoardInput = true;
            if (Chance(0.15)) {
                engine::Vector2 centre;
                if (engine::CanvasRenderer::CentreInPixels(*tube, *m_Viewport, centre)) {
                    m_HasPendingTap = true;
                    m_PendingTap = centre;
                }
            }
        }
    } else if (roll < 77) {
        const engine::Vector2 anywhere{static_cast<float>(Draw(m_Width)), static_cast<float>(Draw(m_Height))};
        TapAt(anywhere, touch);
        Record(frame, std::string(touch ? "touch" : "click") + " anywhere at " + Where(anywhere));
    } else if (roll < 98) {
        int total = 0;
        for (const KeyChoice& k : kKeys) {
            total += k.weight;
        }
        int pick = Draw(total);
        for (const KeyChoice& k : kKeys) {
            if (pick < k.weight) {
                Key(k.key, frame);
                m_LastBoardInput = k.board;
                break;
            }
            pick -= k.weight;
        }
    } else if (!m_Paused) {
        m_Paused = true;
        m_ResumeFrame = frame + 1 + Draw(kLongestPause);
        Focus(false, frame);
    }
}

void ChaosInput::StartProbe() {
    m_Probes.clear();
    m_ProbeNames.clear();
    m_ProbeIndex = 0;
    if (m_Paused) {
        m_Paused = false;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        Send(&e);
    }
    auto add = [this](const engine::GameObject& object) {
        engine::Vector2 centre;
        if (engine::CanvasRenderer::CentreInPixels(object, *m_Viewport, centre)) {
            m_Probes.push_back(centre);
            m_ProbeNames.push_back(object.name());
        }
    };
    for (engine::Button* button : ClickableButtons()) {
        add(*button->gameObject());
    }
    for (engine::GameObject* tube : scene::BoardTargets()) {
        add(*tube);
    }
}

bool ChaosInput::ProbeNext(std::int64_t frame) {
    m_LastBoardInput = false;
    if (m_ProbeIndex >= m_Probes.size()) {
        return false;
    }
    TapAt(m_Probes[m_ProbeIndex], false);
    Record(frame, "probe: click '" + m_ProbeNames[m_ProbeIndex] + "' at " + Where(m_Probes[m_ProbeIndex]));
    ++m_ProbeIndex;
    return true;
}

}  // namespace Orlix::app
