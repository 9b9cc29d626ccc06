// The folder where the game keeps what it writes: the settings file, analytics logs, the notification
// schedule.
//
// It is the folder set with SetDataDir (the app's --data-dir), else $XDG_DATA_HOME/orlix-pour, else
// ~/.local/share/orlix-pour. DataDir() creates it on first use.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace platform {

// The data folder, created (with its parents) if missing. A folder that cannot be created is logged
// as an error once and still returned, so that later writes fail with their own logged reason.
std::filesystem::path DataDir();

// Overrides the data folder for the rest of the run (empty path: back to the default rule).
void SetDataDir(std::filesystem::path dir);

// The folder the default rule gives, without creating it.
std::filesystem::path DefaultDataDir();

// Creates the data folder and proves it can be written (a file is made there and removed). Fails naming
// the folder and the reason; the game refuses to start then, since nothing would be saved.
Result<void> CheckDataDirUsable();

// The folder for what the game can make again (drawn pictures): $XDG_CACHE_HOME/orlix-pour, else
// ~/.cache/orlix-pour; empty without either. Not created here; never inside the data folder, so a
// data folder given with --data-dir holds the player's data only.
std::filesystem::path DefaultCacheDir();

// DataDir() / "settings.json".
std::filesystem::path SettingsFilePath();

}  // namespace platform
