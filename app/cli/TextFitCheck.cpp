#include "app/cli/TextFitCheck.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Text.h"
#include "l10n/LocalizationStore.h"
#include "l10n/LocalizationWrapper.h"

namespace Orlix::cli {

namespace {

using engine::DrawnGraphic;
using engine::DrawnBox;

constexpr float kSlack = 1.5f;        // pixels a text may reach past its label (anti-aliasing)
constexpr float kTouch = 2.0f;        // a shared strip narrower than this is not an overlap
constexpr float kVisible = 0.05f;     // fainter graphics count as not drawn
constexpr float kCovering = 0.5f;     // a graphic at least this opaque hides what lies under it
constexpr float kScreenShare = 0.4f;  // a graphic over this share of the canvas is a screen or backdrop

DrawnBox Cut(const DrawnBox& a, const DrawnBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Holds(const DrawnBox& outer, const DrawnBox& inner) {
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
           inner.y1 <= outer.y1 + kSlack;
}

bool IsAncestor(const engine::GameObject* above, const engine::GameObject* below) {
    for (const engine::GameObject* o = below; o != nullptr; o = o->parent()) {
        if (o == above) {
            return true;
        }
    }
    return false;
}

std::string PathOf(const engine::GameObject* o) {
    std::string path = o->name();
    for (const engine::GameObject* p = o->parent(); p != nullptr; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

std::string TermOf(const engine::Text& text) {
    if (auto term = LocalizationStore::Instance().TermOf(&text)) {
        return *term;
    }
    for (const TextTransInfo& info : LocalizationWrapper::ListTextTransInfo()) {
        if (info.textTrans.Get() != &text) {
            continue;
        }
        std::string terms;
        for (const LocalizeContent& part : info.listContent) {
            if (part.isLocalize && !part.content.empty()) {
                terms += (terms.empty() ? "" : " + ") + part.content;
            }
        }
        if (!terms.empty()) {
            return terms;
        }
    }
    return text.text();
}

}  // namespace

std::vector<TextFitProblem> CheckTextFit(const engine::Scene& scene, const engine::CanvasViewport& viewport) {
    const std::vector<DrawnGraphic> drawn = engine::CanvasRenderer::Survey(scene, viewport);
    std::vector<DrawnBox> shown(drawn.size());
    std::vector<bool> isScreen(drawn.size(), false);
    const engine::PixelRect area = viewport.CanvasArea();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        shown[i] = drawn[i].alpha >= kVisible ? Cut(drawn[i].drawn, drawn[i].clip) : DrawnBox{};
        isScreen[i] = !shown[i].Empty() && shown[i].Width() * shown[i].Height() >= kScreenShare * area.w * area.h;
    }
    // Whether an opaque graphic drawn strictly between a and b hides their common part.
    const auto covered = [&](std::size_t a, std::size_t b, const DrawnBox& common) {
        for (std::size_t k = std::min(a, b) + 1; k < std::max(a, b); ++k) {
            if (drawn[k].alpha >= kCovering && !shown[k].Empty() && Holds(shown[k], common) &&
                dynamic_cast<const engine::Text*>(drawn[k].graphic) == nullptr) {
                return true;
            }
        }
        return false;
    };
    std::vector<TextFitProblem> problems;
    for (std::size_t t = 0; t < drawn.size(); ++t) {
        const auto* text = dynamic_cast<const engine::Text*>(drawn[t].graphic);
        if (text == nullptr || text->text().empty() || shown[t].Empty()) {
            continue;
        }
        // A text under a popup's screen or a dimmed backdrop is not seen; it is checked where it shows.
        // (Under anything smaller, an advert strip say, it is an overlap.)
        bool isHidden = false;
        for (std::size_t k = t + 1; k < drawn.size() && !isHidden; ++k) {
            isHidden = drawn[k].alpha >= kCovering && isScreen[k] && Holds(shown[k], shown[t]) &&
                       dynamic_cast<const engine::Text*>(drawn[k].graphic) == nullptr &&
                       !IsAncestor(drawn[t].object, drawn[k].object);
        }
        if (isHidden) {
            continue;
        }
        const std::string term = TermOf(*text);
        if (!Holds(drawn[t].rect, drawn[t].drawn)) {
            problems.push_back({term, "leaves its label"});
        }
        for (std::size_t e = 0; e < drawn.size(); ++e) {
            if (e == t || shown[e].Empty() || drawn[e].object == drawn[t].object ||
                IsAncestor(drawn[e].object, drawn[t].object) || IsAncestor(drawn[t].object, drawn[e].object)) {
                continue;
            }
            const DrawnBox common = Cut(shown[t], shown[e]);
            if (common.Width() < kTouch || common.Height() < kTouch) {
                continue;
            }
            const auto* other = dynamic_cast<const engine::Text*>(drawn[e].graphic);
            // A background (or a see-through overlay) holds the whole text; a text's shadow is the
            // same text; two texts are reported once, from the first.
            if ((Holds(shown[e], shown[t]) && (e < t || isScreen[e])) ||
                (other != nullptr && (e < t || other->text() == text->text())) ||
                covered(t, e, common)) {
                continue;
            }
            problems.push_back({term, "overlaps " + PathOf(drawn[e].object)});
        }
    }
    return problems;
}

}  // namespace Orlix::cli
