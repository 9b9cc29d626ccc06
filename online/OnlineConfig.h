// The addresses of the online services and the reserved gift code, read from
// assets/config/online.json once, on first use.
//
// A file that is missing or holds a bad field is logged as an error, and the defaults below are
// used for what could not be read, so the game always starts and talks to a local server.
#pragma once

#include <filesystem>
#include <string>

namespace Orlix {

struct OnlineConfig {
    // The game API server's base address, without a trailing slash.
    std::string gameApiServer = "http://127.0.0.1:8787";
    // The geolocation service's "/json/" address.
    std::string geolocationUrl = "http://127.0.0.1:8787/json/";
    // The lower-case nine-letter word that opens the developer log viewer instead of being redeemed.
    std::string logViewerCode = "orlixlogs";

    // The game's configuration (assets/config/online.json), read on first call.
    static const OnlineConfig& Get();
    // Replaces the configuration for the rest of the run (tests that start their own server).
    static void Set(OnlineConfig config);
    // Reads one file; fields that are absent keep their defaults, bad ones are logged and defaulted.
    static OnlineConfig Load(const std::filesystem::path& path);

    // gameApiServer + path (path starts with "/").
    std::string ApiUrl(const std::string& path) const { return gameApiServer + path; }
};

}  // namespace Orlix
