// The layout check of render-screens --check-fit: every text the last frame drew must stay inside
// its label and clear of every other element drawn with it.
//
// A text leaves its label when what it drew reaches more than a pixel past its rectangle. It
// overlaps an element when the two drawn areas share more than a couple of pixels and neither is
// the other's ancestor or descendant, unless the element lies wholly behind the text (a background
// that holds all of it), is a see-through screen over it, or something opaque drawn between the two
// covers their common part (a dimmed popup backdrop over the screen below). A text hidden under an
// opaque screen (a popup's backdrop) is not checked, nor is a text's shadow (the same text) an overlap. Texts and elements cut away by their
// masks are skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasViewport.h"

namespace Orlix::cli {

struct TextFitProblem {
    std::string term;   // the term the label shows (its terms, for a composed text), or its text
    std::string what;   // "leaves its label" or "overlaps <object path>"
};

// The problems of the frame last drawn of `scene` through `viewport`, in draw order.
std::vector<TextFitProblem> CheckTextFit(const engine::Scene& scene, const engine::CanvasViewport& viewport);

}  // namespace Orlix::cli
