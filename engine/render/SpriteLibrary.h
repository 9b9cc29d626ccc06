// Every sprite the game draws, by name: procedural recipes and code-drawn pictures drawn once on
// first use, PNG files and bitmaps handed in by code, each cached as a texture of one renderer.
//
// A name may hold several frames (a sprite sheet, or the glyph set an inline `<sprite="name"
// index=2>` tag picks from); index 0 is the first. Lookups of unknown names log a warning once and
// return null, so a missing picture shows as nothing rather than as a crash.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/ArtDiskCache.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteKit.h"

namespace engine {

class SpriteLibrary {
public:
    explicit SpriteLibrary(Renderer& renderer);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Registers a recipe under its name (replacing an earlier one and its texture); drawn lazily.
    void Define(const SpriteRecipe& recipe);
    // Reads a JSON file holding {"sprites": [recipe, ...]}; returns the number defined, or -1 (logged)
    // when the file cannot be read or parsed. A bad entry is logged and skipped.
    int LoadRecipes(const std::filesystem::path& file);
    // Adds frames made from bitmaps (one texture each).
    void AddFrames(const std::string& name, const std::vector<Bitmap>& frames);
    // Frames drawn by code: `draw` runs on the first Get of the name (never when nothing asks for
    // it), then its bitmaps are kept as AddFrames keeps them. Replaces what the name held before.
    using FramePainter = std::function<std::vector<Bitmap>()>;
    void DefineDrawn(const std::string& name, FramePainter draw);
    // Loads a PNG as a one-frame sprite; false (logged) when it cannot be read.
    bool LoadPng(const std::string& name, const std::filesystem::path& file);

    // Draws those of `names` that are defined but not drawn yet (code-drawn pictures and recipes) on
    // up to `threads` worker threads, and keeps them as Get would: the same pixels, each drawn once.
    // Textures are made on the calling thread, in the order of `names`. Unknown names are left for
    // Get to warn about. Used for the pictures of a first frame, which otherwise draw one by one.
    void DrawAhead(const std::vector<std::string>& names, int threads);

    // The frame `index` of `name`; null when there is no such sprite or frame.
    const Sprite* Get(const std::string& name, int index = 0);
    bool Has(const std::string& name) const;

    // Keeps code-drawn pictures and drawn recipes in `cache` and takes them from there when it holds
    // them (null: none). The cache's stamp must cover whatever the pictures are drawn from.
    void UseDiskCache(std::shared_ptr<ArtDiskCache> cache) { m_Cache = std::move(cache); }

    Renderer& Target() { return m_Renderer; }

private:
    Renderer& m_Renderer;
    std::map<std::string, SpriteRecipe> m_Recipes;
    std::map<std::string, FramePainter> m_Painters;
    std::map<std::string, std::vector<Sprite>> m_Sprites;
    std::set<std::string> m_Warned;
    std::shared_ptr<ArtDiskCache> m_Cache;
    void Forget(const std::string& name);
    // Keeps `frames` as the textures of `name`, leaving its definitions alone.
    void Store(const std::string& name, const std::vector<Bitmap>& frames);
    // The frames of `name` from the cache, or drawn (and then cached). Safe on any thread.
    static std::vector<Bitmap> DrawOrLoad(ArtDiskCache* cache, const std::string& name, const FramePainter& draw);
};

}  // namespace engine
