// Reads the cosmetics catalogues from assets/config (tube_skins.json, themes.json, ball_sets.json)
// into GameResources, checks them, and registers the recipes of their pictures with CosmeticsArt.
//
// Every failure names the file and the member ("config/themes.json: themes[3].top: expected a colour
// \"#RRGGBB\" or \"#RRGGBBAA\""); nothing in the files can crash the reader. The check covers what the
// game relies on: 23 tube skins, at least 6 ball sets, and a theme for every theme the game can
// select (the shop's ten, Day and NightV2), each type once.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "player/ThemeType.h"
#include "shop/GameResources.h"
#include "shop/ThemeStyle.h"
#include "shop/TubeSkinShape.h"

struct GameResourcesLoader {
    static constexpr int kTubeSkinCount = 23;
    static constexpr int kMinBallSets = 6;

    // The themes that must have an entry.
    static const std::vector<ThemeType>& RequiredThemes();
    // The enumeration's names ("Day", "NightV1", ...); None for an unknown name.
    static ThemeType ThemeTypeFromName(std::string_view name);
    static std::string ThemeTypeName(ThemeType type);

    // What was read besides the catalogues: the authored shapes and styles (for tools and tests).
    struct Catalogues {
        GameResources resources;
        std::vector<TubeSkinShape> shapes;
        std::vector<ThemeStyle> styles;
    };

    // Each reads one file's text into `into`; errors start with `source`.
    static platform::Result<void> ParseSkins(std::string_view text, std::string_view source, Catalogues& into);
    static platform::Result<void> ParseThemes(std::string_view text, std::string_view source, Catalogues& into);
    static platform::Result<void> ParseBalls(std::string_view text, std::string_view source, Catalogues& into);
    // Reads the three files of `configDir`; on success the art recipes are registered.
    static platform::Result<Catalogues> LoadDir(const std::filesystem::path& configDir);
    // LoadDir on the assets' config folder.
    static platform::Result<Catalogues> LoadDefault();
    // LoadDefault and put the catalogues into the Pool; false (error logged) when they cannot be read.
    static bool LoadIntoPool();
};
