// The pictures render-screens makes: one entry per screen and state, each a name (the PNG's file
// name), the flag overrides the scene is built with, and a set-up run on the built game scene
// before the picture is taken.
//
// Every subsystem that adds a screen registers its entries from a file of its own with a static
// ScreenShotRegistration, in the way commands register (see ScreenShotsUi.cpp):
//
//     const ScreenShotRegistration kShop({"shop_tubes", {}, [](ScreenStage& s) { ... }});
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Presenter;
}  // namespace engine

namespace Orlix {

namespace app {
class Display;
}  // namespace app

class PlayerSecret;
class UIGroup;

namespace cli {

// The game scene a picture is taken of, on the fixed-step clock with an in-memory settings store.
// Its frames run undrawn, as a headless game's do: only DrawnFrame draws, so nothing is drawn that
// is not kept.
class ScreenStage {
public:
    ScreenStage(engine::Engine& engine, engine::Presenter& presenter) : m_Engine(engine), m_Presenter(presenter) {}

    void Frames(int count);
    // One frame, drawn: the picture (or the pixels read) after it is this frame.
    void DrawnFrame();
    void Seconds(float seconds);
    // Replaces the board with the level of this counter (the play screen shows counter + 1).
    void PlayLevel(int levelCounter);
    // Raises a named event with an empty argument record, or with a 64-bit amount.
    static void Raise(const char* gameEvent);
    static void RaiseAmount(const char* gameEvent, long long amount);
    // An object by its path below a root ("UICanvas/GroupPopup/PopupSetting").
    engine::GameObject* Find(const std::string& path) const;
    Orlix::UIGroup& UI() const;
    Orlix::PlayerSecret& Player() const;
    engine::Engine& Engine() const { return m_Engine; }

private:
    engine::Engine& m_Engine;
    engine::Presenter& m_Presenter;
};

struct ScreenShot {
    std::string name;
    std::vector<std::pair<std::string, std::string>> overrides;
    std::function<void(ScreenStage&)> setUp;
    // The consent screen is accepted as soon as it shows (false: the picture shows it).
    bool acceptConsent = true;
    // The scene is built in developer mode (the developer menu and its gesture exist).
    bool developer = false;
    // The set-up waits on a service's answer in real time (started before the others).
    bool waitsInRealTime = false;
};

// Every registered picture, in registration order within a file.
std::vector<ScreenShot>& ScreenShots();

struct ScreenShotRegistration {
    explicit ScreenShotRegistration(std::vector<ScreenShot> shots);
};

// Builds a fresh game scene (these flag overrides, in-memory settings, fixed-step clock) on an
// offscreen target of width x height pixels, runs two (undrawn) frames, then `body`; answers what body
// answers (false when no target could be made). With acceptConsent the consent screen's Accept
// is tapped as soon as it shows, and body runs once the game's events flow. The process-wide registries are cleared before and after.
bool WithOffscreenGame(int width, int height,
                       const std::vector<std::pair<std::string, std::string>>& overrides, bool acceptConsent,
                       const std::function<bool(ScreenStage&, app::Display&)>& body);

}  // namespace cli

}  // namespace Orlix
