// The addresses of the online services and the reserved gift code, read from
// assets/config/online.json once, on first use.
//
// It is a designer file: one that is missing, is not a JSON object or holds a bad field stops the game
// at start, with the file and the field named. Fields that are absent keep the defaults below.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "services/TimeCheckType.h"

namespace Orlix {

struct OnlineConfig {
    // The game API server's base address, without a trailing slash.
    std::string gameApiServer = "http://127.0.0.1:8787";
    // The geolocation service's "/json/" address.
    std::string geolocationUrl = "http://127.0.0.1:8787/json/";
    // The lower-case nine-letter word that opens the developer log viewer instead of being redeemed.
    std::string logViewerCode = "orlixlogs";
    // How the server-time check reports ("AllOffline", "AllOnline" or "Mix"); absent: the service
    // record's value (AllOffline unless changed), so time comes from the device clock.
    std::optional<TimeCheckType> timeCheckType;
    // The time endpoint to ask; empty: the stored "ServerUrl", else the game API server's
    // "/helper/get_time_utc".
    std::string timeServerUrl;

    // "AllOffline", "AllOnline" or "Mix"; nothing for any other text.
    static std::optional<TimeCheckType> ParseTimeCheckType(std::string_view name);
    static bool IsHttpAddress(std::string_view text);

    static constexpr const char* kAssetPath = "config/online.json";

    // The game's configuration (assets/config/online.json), read on first call unless LoadDefault
    // already read it; a bad file then ends the run with exit code 1.
    static const OnlineConfig& Get();
    // Replaces the configuration for the rest of the run (tests that start their own server).
    static void Set(OnlineConfig config);
    // Reads one file; fields that are absent keep their defaults. An error naming the file and the
    // field ("config/online.json: gameApiServer: expected an http: or https: address") when the file
    // cannot be read or a field is bad.
    static platform::Result<OnlineConfig> Load(const std::filesystem::path& path);
    // Reads the game's file and keeps it for Get; fails as Load.
    static platform::Result<void> LoadDefault();

    // gameApiServer + path (path starts with "/").
    std::string ApiUrl(const std::string& path) const { return gameApiServer + path; }
};

}  // namespace Orlix
