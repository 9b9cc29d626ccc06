/*
 * Turns the three JSON catalogues into one Catalogues value. Each Parse function checks that the
 * text holds a JSON object, walks its array through a Reader that keeps the first error, and
 * collects entries in locals; the caller's Catalogues is written only once the whole text has
 * passed. LoadDir runs the three parsers in turn on the same result, stops at the first failure,
 * and then registers the skin and theme recipes. LoadIntoPool shares the resources part with the
 * rest of the game. An entry's position in the skins and ballSets arrays becomes its index and
 * part of its picture names, so reordering those arrays renumbers the entries.
 */
#include "shop/GameResourcesLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/render/SpriteKit.h"
#include "framework/Pool.h"
#include "platform/AssetPaths.h"
#include "platform/AtomicFile.h"
#include "platform/JsonFile.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "shop/CosmeticsArt.h"

namespace Orlix {

namespace {

using nlohmann::json;

// The one table behind both ThemeTypeFromName and ThemeTypeName. Each name and each type appears
// once, so a type turned into text and back comes out the same. A new theme type needs a row here
// before themes.json can name it.
constexpr std::pair<std::string_view, ThemeType> kThemeNames[] = {
    {"None", ThemeType::None},       {"Day", ThemeType::Day},         {"NightV1", ThemeType::NightV1},
    {"NightV2", ThemeType::NightV2}, {"Baby", ThemeType::Baby},       {"Bee", ThemeType::Bee},
    {"Candy", ThemeType::Candy},     {"Cat", ThemeType::Cat},         {"City", ThemeType::City},
    {"Farm", ThemeType::Farm},       {"Forest", ThemeType::Forest},   {"Grey", ThemeType::Grey},
    {"Ocean", ThemeType::Ocean},     {"Pyramid", ThemeType::Pyramid}, {"Sea", ThemeType::Sea},
    {"Season", ThemeType::Season},   {"Soft", ThemeType::Soft},       {"Space", ThemeType::Space},
    {"Valley", ThemeType::Valley},   {"Violet", ThemeType::Violet},   {"Desert", ThemeType::Desert},
    {"Paris", ThemeType::Paris},     {"Village", ThemeType::Village}, {"Xmas", ThemeType::Xmas},
};

// Walks one document keeping the first error, naming the member it looked at.
// The catalogues' typed reads, on the shared reader's core.
class Reader : public platform::JsonReader {
public:
    using JsonReader::JsonReader;

    // The returned pointer looks into `root`, so it is good only while that document lives
    // unchanged. A missing key and a value of another type give the same error. An empty array is
    // accepted here; the callers check the counts themselves.
    const json* Array(const json& root, const std::string& key) {
        auto it = root.is_object() ? root.find(key) : root.end();
        if (!root.is_object() || it == root.end() || !it->is_array()) {
            Fail(key, "expected an array");
            return nullptr;
        }
        return &*it;
    }

    // Calls read(item, path, index) for each element of the array `key` of `root`, in order, until an
    // error is kept; an element that is not an object is that error.
    template <class Read>
    void EachObject(const json& root, const std::string& key, Read&& read) {
        const json* items = Array(root, key);
        if (items == nullptr) {
            return;
        }
        // Ok() is tested before each element, so an error kept inside read() ends the walk after
        // that element. The path handed on looks like "skins[3]", and the readers append ".width"
        // and so on to it.
        for (std::size_t i = 0; i < items->size() && Ok(); ++i) {
            const std::string path = key + "[" + std::to_string(i) + "]";
            if (!(*items)[i].is_object()) {
                Fail(path, "expected an object");
                return;
            }
            read((*items)[i], path, i);
        }
    }

    // Both bounds are inclusive. `out` changes only when every check passes, so an absent optional
    // member or a bad value leaves the default that the caller put there.
    void Number(const json& o, const std::string& path, const char* key, float& out, float min, float max,
                bool required = false) {
        const json* it = Member(o, path, key, required);
        if (it == nullptr) {
            return;
        }
        // The finite test comes first because a NaN would slip through the range check below: it
        // compares false against both bounds.
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            Fail(path + "." + key, "expected a number");
            return;
        }
        const float v = it->get<float>();
        if (v < min || v > max) {
            std::ostringstream range;
            range << "must be between " << min << " and " << max;
            Fail(path + "." + key, range.str());
            return;
        }
        out = v;
    }

    // Reads through Number, so the range check and its message are shared. The bounds travel as
    // floats, which hold the ranges used here (up to 10000) exactly. A value written as 3.0 counts
    // as 3.
    void Integer(const json& o, const std::string& path, const char* key, int& out, int min, int max) {
        float v = static_cast<float>(out);
        Number(o, path, key, v, static_cast<float>(min), static_cast<float>(max));
        // Number knows nothing of whole values: with the range 1 to 16, a 2.5 passes it and is
        // stopped here, since floor gives 2. An absent key skips the test and keeps the default.
        if (Ok() && o.contains(key) && std::floor(v) != v) {
            Fail(path + "." + key, "expected a whole number");
            return;
        }
        out = static_cast<int>(v);
    }

    void Text(const json& o, const std::string& path, const char* key, std::string& out,
              bool required = false) {
        const json* it = Member(o, path, key, required);
        if (it == nullptr) {
            return;
        }
        if (!it->is_string()) {
            Fail(path + "." + key, "expected a string");
            return;
        }
        out = it->get<std::string>();
    }

    // The value is checked even when the key is absent, because `value` starts as the caller's
    // default. A default must therefore be one of `allowed`, or leaving the member out becomes an
    // error.
    void Choice(const json& o, const std::string& path, const char* key, std::string& out,
                std::initializer_list<std::string_view> allowed) {
        std::string value = out;
        Text(o, path, key, value);
        if (!Ok()) {
            return;
        }
        if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
            std::string list;
            for (std::string_view a : allowed) {
                // An allowed empty string is printed as a pair of quotes, so that it shows in the
                // message instead of leaving a gap between commas.
                list += (list.empty() ? "" : ", ") + std::string(a.empty() ? "\"\"" : a);
            }
            Fail(path + "." + key, "unknown value \"" + value + "\" (one of " + list + ")");
            return;
        }
        out = value;
    }

    // Colours are optional: without the key `out` keeps its default. A value that is not a string
    // takes the same path as a string that does not parse, so both give one message.
    void Colour(const json& o, const std::string& path, const char* key, engine::Rgba8& out) {
        auto it = o.find(key);
        if (it == o.end()) {
            return;
        }
        const auto parsed = it->is_string() ? engine::ParseHexColor(it->get<std::string>()) : std::nullopt;
        if (!parsed) {
            Fail(path + "." + key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        out = *parsed;
    }

    // Goes through the Rgba8 overload so that there is one parser and one message. `out` is
    // written back in every case, so even an untouched default makes the trip through Rgba8 and
    // may come back rounded.
    void Colour(const json& o, const std::string& path, const char* key, engine::Color& out) {
        engine::Rgba8 c = engine::Rgba8::FromFloats(out.r, out.g, out.b, out.a);
        Colour(o, path, key, c);
        out = engine::Color::FromRgba8(c.r, c.g, c.b, c.a);
    }

    void Flag(const json& o, const std::string& path, const char* key, bool& out) {
        auto it = o.find(key);
        if (it == o.end()) {
            return;
        }
        if (!it->is_boolean()) {
            Fail(path + "." + key, "expected true or false");
            return;
        }
        out = it->get<bool>();
    }
};

// The parsers rely on the top being an object, as they call find on it or hand it to EachObject.
// The source is put in front by hand because no Reader exists yet at this point.
platform::Result<json> Parse(std::string_view text, std::string_view source) {
    auto doc = platform::ParseJson(text);
    if (!doc) {
        return platform::Fail(std::string(source) + ": " + doc.error());
    }
    if (!doc->is_object()) {
        return platform::Fail(std::string(source) + ": expected an object at the top");
    }
    return doc;
}

platform::Result<std::string> ReadText(const std::filesystem::path& path) {
    auto text = platform::ReadWholeFile(path);
    if (!text) {
        return platform::Fail(path.string() + ": cannot be read");
    }
    return text;
}

}  // namespace

// The list is built on the first call and the same vector is returned afterwards, so the reference
// stays good. Theme types outside it may still have an entry in themes.json; they are just not
// demanded.
const std::vector<ThemeType>& GameResourcesLoader::RequiredThemes() {
    static const std::vector<ThemeType> kRequired = {
        ThemeType::NightV1, ThemeType::Baby,   ThemeType::Ocean,  ThemeType::Sea,
        ThemeType::Space,   ThemeType::Forest, ThemeType::Desert, ThemeType::Paris,
        ThemeType::Village, ThemeType::Xmas,   ThemeType::Day,    ThemeType::NightV2};
    return kRequired;
}

// The match is exact, so "day" does not find Day. The text "None" and an unknown name give the
// same result, which lets ParseThemes reject both with one test.
ThemeType GameResourcesLoader::ThemeTypeFromName(std::string_view name) {
    for (const auto& [text, type] : kThemeNames) {
        if (text == name) {
            return type;
        }
    }
    return ThemeType::None;
}

std::string GameResourcesLoader::ThemeTypeName(ThemeType type) {
    for (const auto& [text, t] : kThemeNames) {
        if (t == type) {
            return std::string(text);
        }
    }
    return "None";
}

namespace {

// One particle preset; every member is required, so the file is the one home of the values.
void ReadParticlePreset(Reader& reader, const json& presets, const char* name, TubeParticlePreset& out) {
    const std::string path = std::string("particles.") + name;
    auto it = presets.find(name);
    if (it == presets.end() || !it->is_object()) {
        reader.Fail(path, "expected an object");
        return;
    }
    const json& o = *it;
    engine::ParticleSettings& p = out.settings;
    // One of the particle pictures the game draws (CosmeticsArt::EnsureCommon).
    std::string sprite;
    // Choice would also check the empty starting value when the member is absent, and that value
    // is not in this list. Asking for the member first keeps Choice for the case where there is
    // something to check.
    if (reader.Member(o, path, "sprite", true) != nullptr) {
        reader.Choice(o, path, "sprite", sprite, {"particle_drop", "particle_bubble", "confetti_rect"});
    }
    out.sprite = sprite;
    reader.Number(o, path, "duration", p.duration, 0.01f, 60.0f, true);
    reader.Number(o, path, "rate", p.rate, 0.0f, 1000.0f, true);
    reader.Number(o, path, "lifetimeMin", p.lifetimeMin, 0.0f, 60.0f, true);
    reader.Number(o, path, "lifetimeMax", p.lifetimeMax, 0.0f, 60.0f, true);
    reader.Number(o, path, "speedMin", p.speedMin, 0.0f, 10000.0f, true);
    reader.Number(o, path, "speedMax", p.speedMax, 0.0f, 10000.0f, true);
    reader.Number(o, path, "sizeMin", p.sizeMin, 0.0f, 1000.0f, true);
    reader.Number(o, path, "sizeMax", p.sizeMax, 0.0f, 1000.0f, true);
    reader.Number(o, path, "direction", p.direction, -360.0f, 360.0f, true);
    reader.Number(o, path, "spread", p.spread, 0.0f, 360.0f, true);
    // Flag and Integer have no `required` argument and gravity is read by hand below, so the
    // presence of these five is checked here. Without the loop a missing one would silently keep
    // the default from ParticleSettings.
    for (const char* key : {"loop", "fadeOut", "burstCount", "maxParticles", "gravity"}) {
        if (!o.contains(key)) {
            reader.Fail(path + "." + key, "missing");
        }
    }
    reader.Flag(o, path, "loop", p.loop);
    reader.Flag(o, path, "fadeOut", p.fadeOut);
    reader.Integer(o, path, "burstCount", p.burstCount, 0, 10000);
    reader.Integer(o, path, "maxParticles", p.maxParticles, 1, 10000);
    const auto gravity = o.find("gravity");
    if (gravity != o.end()) {
        constexpr double kMaxGravity = 10000.0;
        const auto fits = [&](const json& v) {
            return v.is_number() && std::isfinite(v.get<double>()) &&
                   std::fabs(v.get<double>()) <= kMaxGravity;
        };
        // The order of the tests matters: the elements may be indexed only once the value is known
        // to be an array of two. [0, -900] passes, while [0] is turned away by its size before
        // element 1 is touched.
        if (!gravity->is_array() || gravity->size() != 2 || !fits((*gravity)[0]) || !fits((*gravity)[1])) {
            reader.Fail(path + ".gravity", "expected two numbers between -10000 and 10000");
        } else {
            p.gravity = {(*gravity)[0].get<float>(), (*gravity)[1].get<float>()};
        }
    }
}

}  // namespace

// Shapes and particles are gathered in locals and copied to `into` after the last check, so a
// failed parse leaves what the caller had. Within one skin the reads go on after an error, but the
// checks between members wait for Ok(), as they would otherwise judge leftover defaults.
platform::Result<void> GameResourcesLoader::ParseSkins(std::string_view text, std::string_view source,
                                                       Catalogues& into) {
    auto doc = Parse(text, source);
    if (!doc) {
        return platform::Fail(doc.error());
    }
    Reader reader(source);
    std::vector<TubeSkinShape> shapes;
    reader.EachObject(*doc, "skins", [&](const json& s, const std::string& path, std::size_t) {
        TubeSkinShape shape;
        reader.Text(s, path, "name", shape.name, true);
        if (reader.Ok() && shape.name.empty()) {
            reader.Fail(path + ".name", "must not be empty");
        }
        reader.Number(s, path, "layerHeight", shape.layerHeight, 20.0f, 200.0f, true);
        reader.Number(s, path, "width", shape.width, 40.0f, 200.0f, true);
        reader.Number(s, path, "wall", shape.wall, 2.0f, 20.0f);
        reader.Number(s, path, "base", shape.base, 4.0f, 80.0f);
        reader.Number(s, path, "headroom", shape.headroom, 20.0f, 200.0f);
        reader.Number(s, path, "bottomRadius", shape.bottomRadius, 0.0f, 100.0f);
        reader.Number(s, path, "taper", shape.taper, 0.5f, 2.0f);
        reader.Number(s, path, "shoulder", shape.shoulder, 0.0f, 120.0f);
        reader.Number(s, path, "neckWidth", shape.neckWidth, 0.0f, 200.0f);
        reader.Number(s, path, "lipFlare", shape.lipFlare, 0.0f, 30.0f);
        reader.Number(s, path, "lipHeight", shape.lipHeight, 4.0f, 40.0f);
        reader.Colour(s, path, "tint", shape.tint);
        reader.Number(s, path, "glassAlpha", shape.glassAlpha, 0.0f, 0.6f);
        reader.Number(s, path, "rimAlpha", shape.rimAlpha, 0.2f, 1.0f);
        reader.Choice(s, path, "pedestal", shape.pedestal, {"", "plinth", "round", "stand", "wood", "gold"});
        reader.Colour(s, path, "pedestalColor", shape.pedestalColor);
        reader.Choice(s, path, "lid", shape.lid, {"", "band", "rope", "crown"});
        reader.Colour(s, path, "lidColor", shape.lidColor);
        reader.Flag(s, path, "faucet", shape.faucet);
        reader.Colour(s, path, "faucetColor", shape.faucetColor);
        reader.Choice(s, path, "pattern", shape.pattern, {"", "dots", "stripes", "rings", "diamonds"});
        // A neckWidth of 0 stands for a tube without a neck, so this check and the shoulder check
        // apply only above 0.
        if (reader.Ok() && shape.neckWidth > 0.0f && shape.neckWidth > shape.width) {
            reader.Fail(path + ".neckWidth", "must not be wider than the body");
        }
        // Shoulder and lip share the headroom: with a headroom of 60 and a lipHeight of 10 the
        // shoulder may be at most 50.
        if (reader.Ok() && shape.neckWidth > 0.0f && shape.shoulder > shape.headroom - shape.lipHeight) {
            reader.Fail(path + ".shoulder", "must fit below the lip within the headroom");
        }
        // Two walls must leave room at the narrowest part. For a width of 100 and a neckWidth of
        // 40, a wall of 20 fails because 2 * 20 reaches 40, while 19 leaves 2 units. Without a
        // neck the body width alone counts.
        if (reader.Ok() &&
            2.0f * shape.wall >= std::min(shape.width, shape.neckWidth > 0 ? shape.neckWidth : shape.width)) {
            reader.Fail(path + ".wall", "leaves no inside");
        }
        shapes.push_back(shape);
    });
    // The count must match exactly, not just reach a minimum. It is compared only after a clean
    // walk, since an error ends the walk early and leaves the list short.
    if (reader.Ok() && shapes.size() != static_cast<std::size_t>(kTubeSkinCount)) {
        reader.Fail("skins", "expected " + std::to_string(kTubeSkinCount) + " skins, found " +
                                 std::to_string(shapes.size()));
    }
    TubeParticles particles;
    if (reader.Ok()) {
        auto presets = doc->find("particles");
        if (presets == doc->end() || !presets->is_object()) {
            reader.Fail("particles", "expected an object");
        } else {
            ReadParticlePreset(reader, *presets, "pourSplash", particles.pourSplash);
            ReadParticlePreset(reader, *presets, "pourBubbles", particles.pourBubbles);
            ReadParticlePreset(reader, *presets, "pourEnd", particles.pourEnd);
        }
    }
    if (!reader.Ok()) {
        return platform::Fail(reader.Error());
    }
    into.resources.tubeParticles = particles;
    into.shapes = shapes;
    // Cleared first so that parsing into a Catalogues that was already filled replaces the skins
    // instead of adding to them. The loop then keeps listTube and shapes in step, index for index.
    into.resources.listTube.clear();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const int index = static_cast<int>(i);
        TubeSkin skin;
        skin.tube = TubeSkinShape::GlassSprite(index, 4);
        skin.tubeMask = TubeSkinShape::MaskSprite(index, 4);
        skin.tubePrefab = shapes[i].BuildConfig(index);
        skin.layerHeight = shapes[i].layerHeight;
        into.resources.listTube.push_back(std::move(skin));
    }
    return platform::Ok();
}

// Works in locals like ParseSkins. The name is settled first, because the theme type, the
// duplicate check and the picture names all come from it; an entry with a bad name is left at
// once, before its other members are read.
platform::Result<void> GameResourcesLoader::ParseThemes(std::string_view text, std::string_view source,
                                                       Catalogues& into) {
    auto doc = Parse(text, source);
    if (!doc) {
        return platform::Fail(doc.error());
    }
    Reader reader(source);
    std::vector<ThemeData::Param> params;
    std::vector<ThemeStyle> styles;
    std::set<int> seen;
    reader.EachObject(*doc, "themes", [&](const json& t, const std::string& path, std::size_t) {
        ThemeData::Param p;
        ThemeStyle style;
        reader.Text(t, path, "name", p.name, true);
        if (!reader.Ok()) {
            return;
        }
        p.themeType = ThemeTypeFromName(p.name);
        if (p.themeType == ThemeType::None) {
            reader.Fail(path + ".name", "\"" + p.name + "\" is not a theme type");
            return;
        }
        // insert reports false in `second` when the type is already in the set, so the second
        // entry of a type is the one named in the error. The same set later answers which required
        // themes are present.
        if (!seen.insert(static_cast<int>(p.themeType)).second) {
            reader.Fail(path + ".name", "theme \"" + p.name + "\" appears twice");
            return;
        }
        style.name = p.name;
        reader.Colour(t, path, "top", style.top);
        reader.Colour(t, path, "bottom", style.bottom);
        reader.Choice(
            t, path, "pattern", style.pattern,
            {"dots", "stars", "hearts", "bubbles", "diamonds", "leaves", "snow", "stripes", "scales"});
        reader.Colour(t, path, "patternColor", style.patternColor);
        reader.Integer(t, path, "tileSize", style.tileSize, 32, 400);
        reader.Choice(t, path, "decoration", style.decoration,
                      {"clouds", "moon", "bunting", "waves", "planet", "pines", "pyramids", "skyline",
                       "houses", "snow"});
        reader.Colour(t, path, "decorationColor", style.decorationColor);
        reader.Colour(t, path, "accentColor", style.accentColor);
        // Starts as true, so a theme that does not mention plainPicture gets a simple background
        // picture named after it.
        bool plainPicture = true;
        reader.Flag(t, path, "plainPicture", plainPicture);
        reader.Colour(t, path, "backgroundColor", p.backgroundColor);
        reader.Colour(t, path, "blurColor", p.blurColor);
        reader.Colour(t, path, "textMainColor", p.textMainColor);
        reader.Colour(t, path, "cameraColor", p.cameraColor);
        // The list is optional and may have any length; its colours are kept in file order. A bad
        // entry is reported with its own position, such as "themes[3].colors[1]", and ends the
        // loop.
        if (auto it = t.find("colors"); it != t.end()) {
            if (!it->is_array()) {
                reader.Fail(path + ".colors", "expected an array");
            } else {
                for (std::size_t k = 0; k < it->size() && reader.Ok(); ++k) {
                    const auto c = (*it)[k].is_string() ? engine::ParseHexColor((*it)[k].get<std::string>())
                                                        : std::nullopt;
                    if (!c) {
                        reader.Fail(path + ".colors[" + std::to_string(k) + "]", "expected a colour");
                    } else {
                        p.colors.push_back(engine::Color::FromRgba8(c->r, c->g, c->b, c->a));
                    }
                }
            }
        }
        p.backgroundSimple = plainPicture ? ThemeStyle::SimpleSprite(p.name) : "";
        p.backgroundTile = ThemeStyle::TileSprite(p.name);
        p.backgroundTop = ThemeStyle::TopSprite(p.name);
        p.backgroundShop = ThemeStyle::ShopSprite(p.name);
        params.push_back(p);
        styles.push_back(style);
    });
    // Reports the first absent theme in the order of RequiredThemes: if Ocean and Paris are both
    // missing, the message names Ocean. A further missing theme shows up only on the next load.
    for (ThemeType required : RequiredThemes()) {
        if (reader.Ok() && !seen.contains(static_cast<int>(required))) {
            reader.Fail("themes", "no entry for theme " + ThemeTypeName(required));
        }
    }
    if (!reader.Ok()) {
        return platform::Fail(reader.Error());
    }
    into.resources.themeData = ThemeData{};
    into.resources.themeData.listTheme = params;
    into.styles = styles;
    return platform::Ok();
}

platform::Result<void> GameResourcesLoader::ParseBalls(std::string_view text, std::string_view source,
                                                       Catalogues& into) {
    auto doc = Parse(text, source);
    if (!doc) {
        return platform::Fail(doc.error());
    }
    Reader reader(source);
    std::vector<ListBallInTheme> list;
    reader.EachObject(*doc, "ballSets", [&](const json& b, const std::string& path, std::size_t i) {
        std::string style = "glossy";
        int count = 1;
        reader.Choice(b, path, "style", style,
                      {"glossy", "gem", "heart", "star", "candy", "planet", "bubble"});
        reader.Integer(b, path, "count", count, 1, 16);
        ListBallInTheme set;
        for (int k = 0; k < count; ++k) {
            // These names must match the ones RegisterBallSet gives its recipes for the same set
            // and count. The third set with a count of 3 yields ball_2_0, ball_2_1 and ball_2_2.
            set.sprites.emplace_back("ball_" + std::to_string(i) + "_" + std::to_string(k));
        }
        list.push_back(set);
        // The recipes are registered during the walk because style and count are known only here;
        // Catalogues keeps just the picture names. The test keeps a set with a rejected style or
        // count from being registered.
        if (reader.Ok()) {
            CosmeticsArt::RegisterBallSet(static_cast<int>(i), style, count);
        }
    });
    if (reader.Ok() && list.size() < static_cast<std::size_t>(kMinBallSets)) {
        reader.Fail("ballSets", "expected at least " + std::to_string(kMinBallSets) + " ball sets, found " +
                                    std::to_string(list.size()));
    }
    if (!reader.Ok()) {
        return platform::Fail(reader.Error());
    }
    into.resources.listBallSprite = list;
    return platform::Ok();
}

platform::Result<GameResourcesLoader::Catalogues> GameResourcesLoader::LoadDir(
    const std::filesystem::path& configDir) {
    Catalogues result;
    struct File {
        const char* name;
        platform::Result<void> (*parse)(std::string_view, std::string_view, Catalogues&);
    };
    // Each parser fills its own members of the shared result, so none depends on what another has
    // read. The order decides only which file's error is reported when several are bad.
    for (const File& file : {File{"tube_skins.json", &ParseSkins}, File{"themes.json", &ParseThemes},
                             File{"ball_sets.json", &ParseBalls}}) {
        const std::filesystem::path path = configDir / file.name;
        const auto text = ReadText(path);
        if (!text) {
            return platform::Fail(text.error());
        }
        if (auto parsed = file.parse(*text, path.string(), result); !parsed) {
            return platform::Fail(parsed.error());
        }
    }
    // Skin and theme recipes wait until all three files have passed. The index must be the
    // position in `shapes`, since ParseSkins built the sprite names in listTube from that same
    // number.
    for (std::size_t i = 0; i < result.shapes.size(); ++i) {
        CosmeticsArt::RegisterSkin(static_cast<int>(i), result.shapes[i]);
    }
    for (const ThemeStyle& style : result.styles) {
        CosmeticsArt::RegisterTheme(style);
    }
    return result;
}

platform::Result<GameResourcesLoader::Catalogues> GameResourcesLoader::LoadDefault() {
    return LoadDir(platform::AssetPath("config"));
}

// On failure the Pool is not touched, so the caller must look at the result before relying on a
// GameResources there. Only the resources are moved into the shared object; the shapes and styles
// go away with the local result.
bool GameResourcesLoader::LoadIntoPool() {
    auto result = LoadDefault();
    if (!result) {
        platform::LogError(result.error());
        return false;
    }
    Orlix::Pool::Set(std::make_shared<GameResources>(std::move(result->resources)));
    return true;
}

}  // namespace Orlix
