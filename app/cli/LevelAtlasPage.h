// The level atlas as designers read it: one self-contained HTML page, and one JSON object a line.
//
// The page needs nothing from outside (inline SVG and CSS, no script, no download): the summary,
// the difficulty curve with the difficulty rule's bands drawn over it, the levels that need a
// designer's look, and a card per level with its board and figures.
#pragma once

#include <string>
#include <vector>

#include "app/cli/LevelAtlas.h"
#include "engine/math/Color.h"

namespace Orlix::cli {

struct AtlasPage {
    std::vector<AtlasLevel> levels;  // in counter order
    std::vector<AtlasBand> bands;
    std::vector<engine::Color> colors;  // the colour table the flags show, by colour id
    bool isFinalFlags = false;
    double seconds = 0.0;  // time the measuring took
};

// One level's figures as one line of JSON (no newline): "counter", "verdict" (true, false or null,
// as solve --verdict answers) and the rest.
std::string LevelAtlasJsonLine(const AtlasLevel& level);

std::string RenderLevelAtlasPage(const AtlasPage& page);

}  // namespace Orlix::cli
