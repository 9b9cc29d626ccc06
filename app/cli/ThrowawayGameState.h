// The settings store and data folder of a game a tool builds for pictures: an in-memory store and a
// fresh temporary folder for whatever the game writes (the reminder schedule, the SDK logs), never
// the player's own. Both are put back, and the folder removed, when the guard goes.
#pragma once

#include <filesystem>

namespace Orlix::cli {

class ThrowawayGameState {
public:
    // `tool` names the temporary folder ("orlix-pour-<tool>-XXXXXX").
    explicit ThrowawayGameState(const char* tool);
    ~ThrowawayGameState();
    ThrowawayGameState(const ThrowawayGameState&) = delete;
    ThrowawayGameState& operator=(const ThrowawayGameState&) = delete;

    // False (with one line on stderr) when the temporary folder could not be made.
    bool ok() const { return !m_Folder.empty(); }

private:
    std::filesystem::path m_Folder;
};

}  // namespace Orlix::cli
