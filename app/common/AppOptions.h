// The game's command-line options, parsed the same way by the game and by tests.
//
// Options are listed in one table (AppOptions.cpp); adding one is one entry there and one
// field here. Parsing never exits: the caller prints AppUsage and returns 2 on failure.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Result.h"
#include "services/TimeCheckType.h"

namespace Orlix::app {

// The shared random source's seed of a fixed-step run given no --seed.
inline constexpr int kFixedStepSeed = 1;

struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: until quit
    bool fixedStep = false;
    // Seed of the shared random source (A/B groups, praise words, particles). Without it a
    // fixed-step run uses kFixedStepSeed, so two such runs play and record the same; a real-time run
    // is seeded by the system.
    std::optional<int> seed;
    bool help = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<platform::LogLevel> logLevel;
    // The last frame of a headless run is written here as a PNG.
    std::optional<std::filesystem::path> screenshot;
    // Window size in points, or the offscreen picture size in pixels (portrait by default).
    int width = 540;
    int height = 960;
    // Developer mode (DeveloperMode): the developer menu and its gesture are built.
    bool developer = false;
    // The game plays itself through the hint solver.
    bool autoplay = false;
    // The chaos player's seed: the game is played by seeded random input for --frames frames (with
    // a quit and a new start on the same data every few thousand), its invariants checked every frame.
    std::optional<int> chaos;
    // Exit 0 after this many won levels; 0 for no limit.
    int levels = 0;
    // Feature-flag overrides NAME=VALUE, in the order given; checked against Orlix::Game's fields.
    std::vector<std::pair<std::string, std::string>> sets;
    // The language of this run ("English", "French", "German", "Japanese" or "Korean"); the
    // player's recorded choice is left as it is.
    std::optional<std::string> language;
    // The server-time check of this run, over assets/config/online.json's timeCheckType and
    // timeServerUrl.
    std::optional<Orlix::TimeCheckType> timeCheck;
    std::optional<std::string> timeServer;
};

// Parses the arguments after the program name, or says which option is wrong and why ("--frames:
// 'abc' is not a whole number of frames").
platform::Result<AppOptions> ParseAppOptions(std::span<const std::string> args);

// The usage text: one line per option.
std::string AppUsage(std::string_view program);

// Applies the process-wide options: log level, assets folder, data folder and the run's language.
void ApplyAppOptions(const AppOptions& options);
// Applies the server-time options over the online configuration; call after it is loaded.
void ApplyOnlineOptions(const AppOptions& options);

}  // namespace Orlix::app
