#include "engine/ui/UiPresenter.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Worker threads that draw the first frame's pictures; the first frame of the game shows a dozen
// that would otherwise be drawn one after another inside the frame.
constexpr unsigned kArtThreads = 4;

// The pictures of every image of the scene that is switched on, in tree order.
std::vector<std::string> ShownSprites(const Scene& scene) {
    std::vector<Image*> images;
    for (const auto& root : scene.roots()) {
        root->CollectInChildren(images, false);
    }
    std::vector<std::string> names;
    names.reserve(images.size());
    for (const Image* image : images) {
        if (!image->sprite().empty()) {
            names.push_back(image->sprite().name);
        }
    }
    return names;
}

}  // namespace

UiPresenter::UiPresenter(Graphics& graphics) : m_Graphics(graphics) {
    m_Viewport.SetTargetSize(graphics.Target().Width(), graphics.Target().Height());
}

void UiPresenter::Present(Engine& engine) {
    if (m_Frames == 0) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        m_Graphics.Sprites().DrawAhead(ShownSprites(engine.scene()), static_cast<int>(std::min(cores, kArtThreads)));
    }
    CanvasRenderer::DrawFrame(engine.scene(), m_Graphics, m_Viewport);
    ++m_Frames;
}

}  // namespace engine
