// The chaos player's hands: seeded random input that reaches the game the way a player's does.
//
// Every press, release, key and focus change is made as the SDL event a mouse, a finger or the
// keyboard would send, turned into engine input by the same SdlEventTranslator the window uses,
// and queued on the display's UiInput; nothing calls a game method. What it aims at is read from
// the scene (visible buttons, the board's tubes, an open popup's buttons, an advert's close
// button), so a run reaches deep screens quickly; the same seed and the same game give the same
// inputs. The last inputs are kept, in words, for the failure report.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/input/SdlEventTranslator.h"
#include "engine/input/UiInput.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasViewport.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Orlix::app {

class ChaosInput {
public:
    static constexpr std::size_t kRecentCount = 50;

    ChaosInput(std::uint64_t seed, engine::UiInput& input, const engine::CanvasViewport& viewport, int widthPixels,
               int heightPixels);

    // Sends the following input to another game session's input source (a new start after a quit).
    void Bind(engine::UiInput& input, const engine::CanvasViewport& viewport);

    // Decides this frame's input (often none) and queues it for the frame's input step.
    void Step(std::int64_t frame);
    // The stuck probe: one input at a time tried against a frozen state, every thing a tap or key
    // could reach in turn. Start lists them; Next queues the next one and answers false when none is left.
    void StartProbe();
    bool ProbeNext(std::int64_t frame);

    // Whether the last queued input was a key that acts on the board (undo, restart, hint, a digit),
    // or a tap at a board tube: what an open popup must take.
    bool lastWasBoardInput() const { return m_LastBoardInput; }
    // The last inputs, oldest first, each "frame N: what".
    const std::deque<std::string>& Recent() const { return m_Recent; }

private:
    void Record(std::int64_t frame, std::string what);
    void TapAt(engine::Vector2 pixel, bool touch);
    void TapObject(const engine::GameObject& object, bool touch, std::int64_t frame, const std::string& why);
    void Key(int sdlKey, std::int64_t frame);
    void TypeText(const std::string& text, std::int64_t frame);
    void Focus(bool gained, std::int64_t frame);
    void Send(const void* sdlEvent);
    int Draw(int below);
    bool Chance(double p);

    std::mt19937_64 m_Random;
    engine::UiInput* m_Input;
    const engine::CanvasViewport* m_Viewport;
    std::unique_ptr<engine::SdlEventTranslator> m_Translator;
    int m_Width;
    int m_Height;
    bool m_Paused = false;
    std::int64_t m_ResumeFrame = 0;
    // A second tap of a double tap, queued for the next frame.
    bool m_HasPendingTap = false;
    engine::Vector2 m_PendingTap;
    bool m_LastBoardInput = false;
    std::deque<std::string> m_Recent;
    std::vector<std::string> m_ProbeNames;
    std::vector<engine::Vector2> m_Probes;
    std::size_t m_ProbeIndex = 0;
};

}  // namespace Orlix::app
