// Reads the cosmetics catalogues from assets/config (tube_skins.json, themes.json, ball_sets.json)
// into GameResources, checks them, and registers the recipes of their pictures with CosmeticsArt.
//
// Every failure names the file and the member ("config/themes.json: themes[3].top: expected a colour
// \"#RRGGBB\" or \"#RRGGBBAA\""); nothing in the files can crash the reader. The check covers what the
// game relies on: 23 tube skins, at least 6 ball sets, and a theme for every theme the game can
// select (the shop's ten, Day and NightV2), each type once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/ThemeType.h"
#include "shop/GameResources.h"
#include "shop/ThemeStyle.h"
#include "shop/TubeSkinShape.h"

namespace Orlix {

struct GameResourcesLoader {
    static constexpr int kTubeSkinCount = 23;
    static constexpr int kMinBallSets = 6;

    // The themes that must have an entry.
    static const std::vector<ThemeType>& RequiredThemes();
    // The enumeration's names ("Day", "NightV1", ...); None for an unknown name.
    static ThemeType ThemeTypeFromName(std::string_view name);
    static std::string ThemeTypeName(ThemeType type);

    // What was read besides the catalogues: the authored shapes and styles (for tools and tests).
    struct Result {
        GameResources resources;
        std::vector<TubeSkinShape> shapes;
        std::vector<ThemeStyle> styles;
    };

    static std::optional<Result> ParseSkins(std::string_view text, std::string_view source, Result& into,
                                            std::string& error);
    static std::optional<Result> ParseThemes(std::string_view text, std::string_view source, Result& into,
                                             std::string& error);
    static std::optional<Result> ParseBalls(std::string_view text, std::string_view source, Result& into,
                                            std::string& error);
    // Reads the three files of `configDir`; on success the art recipes are registered.
    static std::optional<Result> LoadDir(const std::filesystem::path& configDir, std::string& error);
    // LoadDir on the assets' config folder.
    static std::optional<Result> LoadDefault(std::string& error);
    // LoadDefault and put the catalogues into the Pool; false (error logged) when they cannot be read.
    static bool LoadIntoPool();
};

}  // namespace Orlix
