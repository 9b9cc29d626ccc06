/*
 * Keeps named pictures in three maps, undrawn painters, recipes and finished textures, and turns
 * the first two into the third on demand. Defining or adding a name drops its old textures and any
 * competing definition, so a name has at most one source at a time. Get draws on a miss, while
 * DrawAhead does the same work early for a batch, with pixels made on several threads and textures
 * on the caller's. Both go through DrawOrLoad for the bitmaps and Store for the textures.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/Log.h"

namespace engine {

SpriteLibrary::SpriteLibrary(Renderer& renderer) : m_Renderer(renderer) {}

// Destroys textures through the renderer reference, so the renderer must outlive the library.
SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, frames] : m_Sprites) {
        for (auto& s : frames) {
            m_Renderer.DestroyTexture(s.texture);
        }
    }
}

// Pointers handed out by Get for this name dangle afterwards, because the frames they point into
// are erased. Definitions stay, and an unknown name is a no-op.
void SpriteLibrary::Forget(const std::string& name) {
    auto it = m_Sprites.find(name);
    if (it != m_Sprites.end()) {
        for (auto& s : it->second) {
            m_Renderer.DestroyTexture(s.texture);
        }
        m_Sprites.erase(it);
    }
}

// Nothing is drawn here; dropping the old textures is what makes the next Get miss and draw the
// new recipe.
void SpriteLibrary::Define(const SpriteRecipe& recipe) {
    Forget(recipe.name);
    m_Painters.erase(recipe.name);
    m_Recipes[recipe.name] = recipe;
}

void SpriteLibrary::DefineDrawn(const std::string& name, FramePainter draw) {
    Forget(name);
    m_Recipes.erase(name);
    m_Painters[name] = std::move(draw);
}

int SpriteLibrary::LoadRecipes(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        platform::LogError("Cannot read sprite recipes " + file.string());
        return -1;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // catches before any member is read.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        platform::LogError("Sprite recipes " + file.string() + " are not {\"sprites\": [...]}");
        return -1;
    }
    int count = 0;
    for (const auto& entry : doc["sprites"]) {
        if (auto recipe = SpriteRecipeFromJson(entry)) {
            // A name repeated in the file counts twice, but the later recipe replaces the earlier
            // one.
            Define(std::move(*recipe));
            ++count;
        } else {
            platform::LogError(file.string() + ": " + recipe.error());
        }
    }
    return count;
}

void SpriteLibrary::AddFrames(const std::string& name, const std::vector<Bitmap>& frames) {
    Forget(name);
    m_Recipes.erase(name);
    m_Painters.erase(name);
    Store(name, frames);
}

// The final assignment replaces the frame list without destroying textures, so the name must have
// none when this is called: AddFrames forgets it first, and Get and DrawAhead come here just for
// names not yet in m_Sprites.
void SpriteLibrary::Store(const std::string& name, const std::vector<Bitmap>& frames) {
    std::vector<Sprite> sprites;
    for (const Bitmap& b : frames) {
        Sprite s;
        s.name = name;
        s.width = b.width;
        s.height = b.height;
        // An empty bitmap still takes its place in the list, so the frames after it keep their
        // indices.
        s.texture = b.Empty() ? kNoTexture : m_Renderer.CreateTexture(b.width, b.height, b.pixels);
        sprites.push_back(s);
    }
    m_Sprites[name] = std::move(sprites);
}

bool SpriteLibrary::LoadPng(const std::string& name, const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (raw == nullptr) {
        platform::LogError("Cannot read image " + file.string() + ": " + IMG_GetError());
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    // Released before the conversion is checked, so neither outcome leaks the decoded surface.
    SDL_FreeSurface(raw);
    if (argb == nullptr) {
        platform::LogError("Cannot convert image " + file.string());
        return false;
    }
    Bitmap b(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Pitch is in bytes and may include padding, so rows are located by byte offset and packed
        // tightly into the bitmap. With a width of 3 and a pitch of 16, row 2 is read from byte 32
        // and written from pixel 6.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, b.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    // Reached after every check has passed, so a failed load leaves whatever the name held before.
    AddFrames(name, {b});
    return true;
}

std::vector<Bitmap> SpriteLibrary::DrawOrLoad(ArtDiskCache* cache, const std::string& name,
                                              const FramePainter& draw) {
    if (cache == nullptr) {
        return draw();
    }
    if (auto kept = cache->Load(name)) {
        return std::move(*kept);
    }
    std::vector<Bitmap> frames = draw();
    cache->Store(name, frames);
    return frames;
}

void SpriteLibrary::DrawAhead(const std::vector<std::string>& names, int threads) {
    struct Job {
        std::string name;
        FramePainter draw;
        std::vector<Bitmap> frames;
        std::exception_ptr failure;
    };
    std::vector<Job> jobs;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        // Names already drawn and repeats are skipped: "a", "b", "a" gives two jobs at most.
        if (m_Sprites.contains(name) || !seen.insert(name).second) {
            continue;
        }
        if (auto painter = m_Painters.find(name); painter != m_Painters.end()) {
            // The painter is copied rather than moved, so a failed job still has its definition
            // for Get to use.
            jobs.push_back({name, painter->second, {}, nullptr});
        } else if (auto recipe = m_Recipes.find(name); recipe != m_Recipes.end()) {
            jobs.push_back({name, [r = recipe->second] { return std::vector<Bitmap>{RasterizeSprite(r)}; }, {}, nullptr});
        }
    }
    if (jobs.empty()) {
        return;
    }
    // Each job draws into bitmaps of its own; only the next job's index is shared.
    std::atomic<std::size_t> next{0};
    ArtDiskCache* cache = m_Cache.get();
    auto work = [&jobs, &next, cache] {
        // The atomic increment gives each index to exactly one thread, so no two touch the same
        // job. The vector is not resized while they run.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].frames = DrawOrLoad(cache, jobs[i].name, jobs[i].draw);
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // with its job.
                jobs[i].failure = std::current_exception();
            }
        }
    };
    // The calling thread works too, hence the minus one: 8 threads for 3 jobs clamps to 3 and
    // starts 2 helpers, while 0 threads clamps to 1 and starts none. The early return for no jobs
    // keeps the clamp's upper bound at 1 or more.
    const auto helpers = static_cast<std::size_t>(std::clamp(threads, 1, static_cast<int>(jobs.size()))) - 1;
    std::vector<std::thread> workers;
    workers.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        // Frames and failures may be read once every worker has been joined.
        worker.join();
    }
    for (Job& job : jobs) {
        if (job.failure != nullptr) {
            continue;  // left defined: Get draws it again and reports the failure where it is shown
        }
        // As Get leaves them: a painter runs once and goes, a recipe stays defined.
        m_Painters.erase(job.name);
        Store(job.name, job.frames);
    }
}

bool SpriteLibrary::Has(const std::string& name) const {
    return m_Recipes.count(name) > 0 || m_Painters.count(name) > 0 || m_Sprites.count(name) > 0;
}

// The pointer stays good until the name is redefined or replaced; drawing other names does not
// move it.
const Sprite* SpriteLibrary::Get(const std::string& name, int index) {
    auto it = m_Sprites.find(name);
    if (it == m_Sprites.end()) {
        if (auto painter = m_Painters.find(name); painter != m_Painters.end()) {
            // Taken out first, so a painter that fails is not left behind half moved.
            const FramePainter draw = std::move(painter->second);
            m_Painters.erase(painter);
            Store(name, DrawOrLoad(m_Cache.get(), name, draw));
            it = m_Sprites.find(name);
        }
    }
    if (it == m_Sprites.end()) {
        auto recipe = m_Recipes.find(name);
        if (recipe == m_Recipes.end()) {
            if (m_Warned.insert(name).second) {
                platform::LogWarning("Unknown sprite '" + name + "'");
            }
            return nullptr;
        }
        const SpriteRecipe& r = recipe->second;
        // Capturing the recipe by reference is enough, as the drawing finishes within this call
        // and Store leaves m_Recipes alone.
        Store(name, DrawOrLoad(m_Cache.get(), name, [&r] { return std::vector<Bitmap>{RasterizeSprite(r)}; }));
        it = m_Sprites.find(name);
    }
    // Also covers a name stored with no frames, which gives null for any index.
    if (index < 0 || index >= static_cast<int>(it->second.size())) {
        return nullptr;
    }
    return &it->second[static_cast<std::size_t>(index)];
}

}  // namespace engine
