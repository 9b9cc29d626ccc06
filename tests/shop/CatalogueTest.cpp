/*
 * Checks the colour, tube skin, ball set and theme catalogues from three sides: index arithmetic
 * on tables built in memory, the shipped JSON as LoadDefault reads it, and the messages the
 * parsers return for damaged documents. Parser cases hand text straight to ParseSkins, ParseThemes
 * or ParseBalls with a new Catalogues per case, so a half-filled result cannot leak into the next
 * one. The last test applies themes to a canvas in a live engine. Its resources travel through the
 * process-wide Pool, so its fixture empties the Pool on both sides of the test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <set>

#include "config/ColorData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/Pool.h"
#include "platform/AssetPaths.h"
#include "platform/AtomicFile.h"
#include "shop/BackgroundCanvasUI.h"
#include "shop/GameResources.h"
#include "shop/GameResourcesLoader.h"

using namespace Orlix;

namespace {

// The two sets differ in length, five day colours and three night ones, so wrapping by the wrong
// set's size gives a different entry. Day index 7 becomes 7 - 5 = 2.
TEST(ColorDataTest, GetColorWrapsAroundTheChosenSet) {
    ColorData data;
    for (int i = 0; i < 5; ++i) {
        data.colors.push_back({static_cast<float>(i) / 10.0f, 0.0f, 0.0f});
    }
    for (int i = 0; i < 3; ++i) {
        data.colorsNightV1.push_back({0.0f, static_cast<float>(i) / 10.0f, 0.0f});
    }
    EXPECT_EQ(data.GetColor(7, false), data.colors[2]);
    EXPECT_EQ(data.GetColor(2, true), data.colorsNightV1[2]);
    // Wrapped by the night set's own size: 7 mod 3 is 1, where the day set's five would have given
    // 2.
    EXPECT_EQ(data.GetColor(7, true), data.colorsNightV1[1]);
    // In C++ -1 % 5 is -1, so a bare remainder would index before the start. The lookup has to
    // come round to the last entry, -1 + 5 = 4.
    EXPECT_EQ(data.GetColor(-1, false), data.colors[4]);
}

// A skin number past the end wraps round, while a row number past the end stops at the last row.
// The sprite names carry both numbers, so "skin1_4" can only have come from skin 1, row 4.
TEST(TubeSkinCatalogueTest, SkinIndexWrapsAndRowsClamp) {
    GameResources resources;
    for (int i = 0; i < 3; ++i) {
        TubeSkin skin;
        for (int k = 0; k < 5; ++k) {
            TubeSkinInfo row;
            row.skin.sprite = "skin" + std::to_string(i) + "_" + std::to_string(k);
            skin.tubePrefab.listTubeInfo.push_back(row);
        }
        resources.listTube.push_back(skin);
    }
    // Comparing addresses shows that the getter returns a reference into listTube and not a copy.
    // With three skins, 3 wraps to 0 and 5 wraps to 2.
    EXPECT_EQ(&resources.GetTubeSkinConfig(3), &resources.listTube[0].tubePrefab);
    EXPECT_EQ(&resources.GetTubeSkinConfig(5), &resources.listTube[2].tubePrefab);
    const TubeSkinConfig& config = resources.GetTubeSkinConfig(1);
    EXPECT_EQ(config.GetTubeInfo(0, false).skin.sprite.name, "skin1_0");
    EXPECT_EQ(config.GetTubeInfo(9, false).skin.sprite.name, "skin1_4");
    // With true as the second argument, 3 has to give row 2 and not row 3.
    EXPECT_EQ(config.GetTubeInfo(3, true).skin.sprite.name, "skin1_2");
    // With no skins there is nothing to wrap by, and a remainder by zero would be undefined. The
    // lookup must answer with an empty config instead.
    EXPECT_TRUE(GameResources{}.GetTubeSkinConfig(4).listTubeInfo.empty());
}

TEST(GameResourcesLoaderTest, ShippedCataloguesCoverEverySkinThemeAndBallSet) {
    auto loaded = GameResourcesLoader::LoadDefault();
    // The result is dereferenced right below, so a failed load has to end the test here, with the
    // loader's own message.
    ASSERT_TRUE(loaded) << loaded.error();
    const GameResources& r = loaded->resources;
    ASSERT_EQ(r.listTube.size(), 23u);
    EXPECT_GE(r.listBallSprite.size(), 6u);
    for (ThemeType type : GameResourcesLoader::RequiredThemes()) {
        EXPECT_TRUE(r.themeData.HasTheme(type)) << GameResourcesLoader::ThemeTypeName(type);
    }
    // A set drops duplicates, so reaching 23 entries at the end proves that no two skins share a
    // shape name.
    std::set<std::string> glasses;
    for (std::size_t i = 0; i < r.listTube.size(); ++i) {
        const TubeSkinConfig& config = r.listTube[i].tubePrefab;
        // Stops before the fixed row indices 0 to 4 are used on a shorter list.
        ASSERT_EQ(config.listTubeInfo.size(), 5u);
        // Row k holds k + 1 layers of the skin's layer height inside the glass.
        const TubeSkinShape& shape = loaded->shapes[i];
        for (int k = 0; k < 5; ++k) {
            const TubeSkinInfo& row = config.listTubeInfo[static_cast<std::size_t>(k)];
            EXPECT_FLOAT_EQ(row.skin.rect.sizeDelta.y, shape.Height(k + 1)) << i << " row " << k;
            // The bottom anchor must stay strictly below the top one, also in row 0, which holds a
            // single layer.
            EXPECT_LT(row.tubeBot.anchoredPosition.y, row.tubeTop.anchoredPosition.y);
        }
        // The size is that of row 3, the four-layer row, and not that of row 4.
        EXPECT_EQ(config.tubeFull5Info.skin.rect.sizeDelta, config.listTubeInfo[3].skin.rect.sizeDelta);
        glasses.insert(shape.name);
    }
    EXPECT_EQ(glasses.size(), 23u);
}

TEST(GameResourcesLoaderTest, LayerHeightsComeFromTheSkinCatalogue) {
    auto loaded = GameResourcesLoader::LoadDefault();
    ASSERT_TRUE(loaded) << loaded.error();
    const GameResources& r = loaded->resources;
    // The last two cases lie outside the skins 0 to 22 and expect 80. That rules out wrapping,
    // which would give 23 the 100 of skin 0, and clamping, which would give it the 70 of skin 22.
    const struct {
        int skin;
        float height;
    } cases[] = {{0, 100.0f}, {5, 100.0f}, {6, 75.0f},  {8, 80.0f},  {11, 65.0f}, {18, 100.0f},
                 {19, 45.0f}, {20, 65.0f}, {22, 70.0f}, {23, 80.0f}, {-1, 80.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(r.LayerHeight(c.skin), c.height) << "skin " << c.skin;
    }
    // The same height is kept in two parallel lists, joined only by index. A skin added to or
    // reordered in just one of them shows up here.
    for (std::size_t i = 0; i < r.listTube.size(); ++i) {
        EXPECT_FLOAT_EQ(r.listTube[i].layerHeight, loaded->shapes[i].layerHeight) << i;
    }
}

TEST(GameResourcesLoaderTest, ParticlePresetsAreReadFromTheSkinFileAndEveryMemberIsRequired) {
    auto loaded = GameResourcesLoader::LoadDefault();
    ASSERT_TRUE(loaded) << loaded.error();
    const TubeParticles& shipped = loaded->resources.tubeParticles;
    EXPECT_EQ(shipped.pourBubbles.sprite, engine::SpriteRef("particle_bubble"));
    EXPECT_FALSE(shipped.pourEnd.settings.loop);
    EXPECT_GT(shipped.pourEnd.settings.burstCount, 0);

    const auto text = platform::ReadWholeFile(platform::AssetPath("config/tube_skins.json"));
    ASSERT_TRUE(text) << text.error();
    const nlohmann::json good = nlohmann::json::parse(*text);
    // Each entry makes one change to the good document and names the text that must appear in the
    // error. The member's full path is part of that text, so a message about the wrong member
    // fails too.
    const struct {
        std::function<void(nlohmann::json&)> damage;
        const char* expected;
    } cases[] = {
        {[](nlohmann::json& d) { d.erase("particles"); }, "tube_skins.json: particles: expected an object"},
        {[](nlohmann::json& d) { d["particles"].erase("pourEnd"); }, "particles.pourEnd: expected an object"},
        {[](nlohmann::json& d) { d["particles"]["pourSplash"].erase("loop"); },
         "particles.pourSplash.loop: missing"},
        {[](nlohmann::json& d) { d["particles"]["pourSplash"].erase("rate"); },
         "particles.pourSplash.rate: missing"},
        {[](nlohmann::json& d) { d["particles"]["pourEnd"]["gravity"] = {1}; },
         "particles.pourEnd.gravity: expected two numbers"},
        {[](nlohmann::json& d) { d["particles"]["pourBubbles"]["maxParticles"] = 0; },
         "particles.pourBubbles.maxParticles: must be between"},
    };
    for (const auto& c : cases) {
        // Damage is done to a copy, which leaves the good document whole for the following cases.
        nlohmann::json damaged = good;
        c.damage(damaged);
        GameResourcesLoader::Catalogues result;
        const auto parsed = GameResourcesLoader::ParseSkins(damaged.dump(), "config/tube_skins.json", result);
        EXPECT_FALSE(parsed);
        // Looks for a part of the message, so wording around the expected piece can change without
        // breaking the test.
        EXPECT_NE(parsed.error().find(c.expected), std::string::npos) << parsed.error();
    }
}

TEST(GameResourcesLoaderTest, BadCataloguesNameTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The entry with two "Day" themes lacks NightV1 as well, yet the duplicate must be reported.
    // For the document that is cut off, only the file name prefix is expected, as the rest depends
    // on the JSON parser's wording.
    const Case cases[] = {
        {R"({"themes": [{"name": "Day", "top": "blue"}]})", "themes.json: themes[0].top: expected a colour"},
        {R"({"themes": [{"name": "Daylight"}]})", "themes[0].name: \"Daylight\" is not a theme type"},
        {R"({"themes": [{"name": "Day"}, {"name": "Day"}]})", "theme \"Day\" appears twice"},
        {R"({"themes": [{"name": "Day"}]})", "themes: no entry for theme NightV1"},
        {R"({"themes": [{"name": "Day", "decoration": "volcano"}]})", "unknown value \"volcano\""},
        {R"([1, 2])", "expected an object at the top"},
        {R"({"themes": )", "themes.json: "},
    };
    for (const Case& c : cases) {
        GameResourcesLoader::Catalogues result;
        const auto parsed = GameResourcesLoader::ParseThemes(c.text, "config/themes.json", result);
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.error().find(c.expected), std::string::npos) << parsed.error();
    }
    using Parser = platform::Result<void> (*)(std::string_view, std::string_view, GameResourcesLoader::Catalogues&);
    // The parsers share one signature, so a table of function pointers can drive them. The second
    // skin document also has one skin instead of 23, but its width of 1e9 must be named all the
    // same.
    const struct {
        Parser parse;
        const char* text;
        const char* source;
        const char* expected;
    } files[] = {
        {&GameResourcesLoader::ParseSkins, R"({"skins": [{"name": "A", "layerHeight": 100, "width": 120}]})",
         "config/tube_skins.json", "expected 23 skins, found 1"},
        {&GameResourcesLoader::ParseSkins, R"({"skins": [{"name": "A", "layerHeight": 100, "width": 1e9}]})",
         "config/tube_skins.json", "skins[0].width: must be between"},
        {&GameResourcesLoader::ParseBalls, R"({"ballSets": [{"style": "glossy"}]})", "config/ball_sets.json",
         "at least 6 ball sets"},
    };
    for (const auto& f : files) {
        GameResourcesLoader::Catalogues result;
        const auto parsed = f.parse(f.text, f.source, result);
        EXPECT_FALSE(parsed) << f.text;
        EXPECT_NE(parsed.error().find(f.expected), std::string::npos) << parsed.error();
    }
    // The shipped skins with one member spoilt: what the board would draw from must be drawable.
    const auto shipped = platform::ReadWholeFile(platform::AssetPath("config/tube_skins.json"));
    ASSERT_TRUE(shipped);
    // Each pointer is a JSON Pointer path into the shipped document, so
    // "/particles/pourEnd/gravity/1" is the second gravity number. The value 1e12 has the right
    // type and can only be turned down by a range check.
    const struct {
        const char* pointer;
        nlohmann::json value;
        const char* expected;
    } spoilt[] = {
        {"/skins/0/name", "", "skins[0].name: must not be empty"},
        {"/particles/pourSplash/sprite", "no_such_picture", "particles.pourSplash.sprite: unknown value"},
        {"/particles/pourEnd/gravity/1", 1e12, "particles.pourEnd.gravity: expected two numbers between"},
    };
    for (const auto& c : spoilt) {
        // Parsed anew for each case, so the member spoilt in one round is whole again in the next.
        nlohmann::json document = nlohmann::json::parse(*shipped);
        document[nlohmann::json::json_pointer(c.pointer)] = c.value;
        GameResourcesLoader::Catalogues result;
        const auto parsed =
            GameResourcesLoader::ParseSkins(document.dump(), "config/tube_skins.json", result);
        EXPECT_FALSE(parsed) << c.pointer;
        EXPECT_NE(parsed.error().find(c.expected), std::string::npos) << parsed.error();
    }
}

class BackgroundTest : public ::testing::Test {
protected:
    // The engine is built in the initialiser list, so the Pool is emptied after the engine exists
    // and just before the test body starts.
    BackgroundTest() : m_Engine(std::make_unique<engine::Engine>()) { Orlix::Pool::ClearAll(); }
    // A destructor's body runs before the members go, so pooled objects are let go while m_Engine
    // is still alive.
    ~BackgroundTest() override { Orlix::Pool::ClearAll(); }
    std::unique_ptr<engine::Engine> m_Engine;
};

TEST_F(BackgroundTest, PlainWhiteTintWithoutPictureHidesTheImage) {
    engine::GameObject* root = m_Engine->scene().CreateObject("Canvas");
    BackgroundCanvasUI* ui = BackgroundCanvasUI::Create(root);
    auto resources = std::make_shared<GameResources>();
    ThemeData::Param plain;
    plain.themeType = ThemeType::Grey;
    plain.backgroundTile = "tile";
    plain.backgroundColor = engine::Color::white();
    plain.blurColor = {0.0f, 0.0f, 0.0f, 0.5f};
    // Copying keeps the tile and blur the same, so the two themes differ only in type and
    // background colour.
    ThemeData::Param tinted = plain;
    tinted.themeType = ThemeType::Soft;
    tinted.backgroundColor = {0.9f, 0.8f, 0.7f, 1.0f};
    resources->themeData.listTheme = {plain, tinted};
    // SetTheme is given only a theme type, so the resources have to be in the Pool before it is
    // called.
    Orlix::Pool::Set(resources);

    ui->SetTheme(ThemeType::Grey);
    // White changes nothing when used as a tint, so with no picture the image is switched off
    // while the tile stays on.
    EXPECT_FALSE(ui->backgroundSimple->gameObject()->activeSelf());
    EXPECT_TRUE(ui->backgroundTile->gameObject()->activeSelf());
    EXPECT_EQ(ui->backgroundTile->color(), engine::Color::white());
    EXPECT_FALSE(ui->backgroundTop->gameObject()->activeSelf());
    EXPECT_EQ(ui->blurImage->color(), plain.blurColor);

    ui->SetTheme(ThemeType::Soft);
    // The same component was switched off by the Grey theme, so this also proves that a later
    // theme switches it back on. With an empty sprite, the colour alone is the reason to show it.
    EXPECT_TRUE(ui->backgroundSimple->gameObject()->activeSelf());
    EXPECT_EQ(ui->backgroundSimple->color(), tinted.backgroundColor);
    EXPECT_TRUE(ui->backgroundSimple->sprite().empty());
}

}  // namespace
