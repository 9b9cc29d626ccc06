/*
 * Turns the measurements of one skin into the rows of a TubeSkinConfig. BuildConfig calls BuildRow
 * once for each layer count and twice more for the full tubes. BuildRow rescales the layer height
 * on a copy of the shape, so both Height and BodyTopY must be asked of that copy, and then derives
 * the sprites, the mask, the outline and the ornaments from the results. Nothing is cached and the
 * shape itself is never changed, so the same parameters give the same row each time.
 */
#include "shop/TubeSkinShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orlix {

std::string TubeSkinShape::GlassSprite(int skinIndex, int layers) {
    return "tube_glass_" + std::to_string(skinIndex) + "_" + std::to_string(layers);
}

std::string TubeSkinShape::BackSprite(int skinIndex, int layers) {
    return "tube_back_" + std::to_string(skinIndex) + "_" + std::to_string(layers);
}

std::string TubeSkinShape::MaskSprite(int skinIndex, int layers) {
    return "tube_mask_" + std::to_string(skinIndex) + "_" + std::to_string(layers);
}

// A straight glass has its body end right under the lip. With a neck, the min keeps the shoulders
// below the lip even when headroom is small. With base 10, layer height 100, headroom 60, lip 12,
// shoulder 30 and 4 layers, the candidates are 422 and 470 - 12 - 30 = 428, so the body ends at
// 422.
float TubeSkinShape::BodyTopY(int layers) const {
    const float h = Height(layers);
    if (shoulder > 0.0f && neckWidth > 0.0f) {
        // The shoulders start a little above the top layer, so resting liquid never reaches them.
        return std::min(base + static_cast<float>(layers) * layerHeight + layerHeight * 0.12f,
                        h - lipHeight - shoulder);
    }
    return h - lipHeight;
}

TubeSkinInfo TubeSkinShape::BuildRow(int skinIndex, int layers, float spanLayers) const {
    // spanLayers: the rows of full bonus tubes keep the 4-layer glass with thinner or thicker layers.
    TubeSkinShape shape = *this;
    // Keeps the total liquid height at spanLayers old layers: 3 layers spanning 4 at height 100
    // become 133.3 each, still 400 together. `layers` is the divisor and must not be 0.
    shape.layerHeight = layerHeight * spanLayers / static_cast<float>(layers);
    const int spriteLayers = static_cast<int>(std::lround(spanLayers));
    const float w = width;
    const float h = shape.Height(layers);
    // `width` is the widest part, so the taper narrows whichever end is the smaller one. Width 120
    // with taper 0.8 gives half-widths of 60 at the bottom and 48 at the top; taper 1.25 gives 48
    // and 60.
    const float bottomHalf = taper < 1.0f ? w / 2.0f : w / 2.0f / std::max(taper, 1e-3f);
    const float topHalf = taper < 1.0f ? w / 2.0f * taper : w / 2.0f;
    const bool hasNeck = shoulder > 0.0f && neckWidth > 0.0f;
    const float innerTopHalf = (hasNeck ? neckWidth / 2.0f : topHalf) - wall;
    const float innerBottomHalf = bottomHalf - wall;
    const float innerBodyTopHalf = topHalf - wall;
    const float bodyTop = shape.BodyTopY(layers);

    TubeSkinInfo row;
    // A row whose span differs from its layer count gets a two-part number, so it can't collide
    // with the plain rows 1 to 5: 3 layers spanning 4 give 43, and 5 layers spanning 4 give 45.
    row.skin.sprite = GlassSprite(skinIndex, spriteLayers == layers ? layers : spriteLayers * 10 + layers);
    row.back = BackSprite(skinIndex, spriteLayers == layers ? layers : spriteLayers * 10 + layers);
    row.skin.rect.sizeDelta = {w, h};
    // Inside of the glass: from the inner bottom to the top, as wide as the widest inner part.
    const float maskHalf = std::max(innerBottomHalf, innerBodyTopHalf);
    row.mask.sprite = MaskSprite(skinIndex, layers);
    row.mask.rect.sizeDelta = {maskHalf * 2.0f, h - base};
    // The mask runs from `base` to the top, so its centre lies base / 2 above the glass's centre.
    row.mask.rect.anchoredPosition = {0.0f, base / 2.0f};
    // Inner bottom and lip, measured from the glass's bottom edge.
    for (SkinRect* r : {&row.tubeBot, &row.tubeTop}) {
        r->anchorMin = {0.5f, 0.0f};
        r->anchorMax = {0.5f, 0.0f};
        r->sizeDelta = {innerTopHalf * 2.0f, 10.0f};
    }
    row.tubeBot.anchoredPosition = {0.0f, base};
    row.tubeTop.anchoredPosition = {0.0f, h - 2.0f};

    // The outline edges, in the mask's frame (origin at its centre).
    const float originY = base + (h - base) / 2.0f;
    // Callers pass points measured from the glass's axis and bottom edge; the shift to the mask's
    // centre happens only here. With base 10 and height 470 the origin is 240, which puts the
    // inner bottom at -230.
    auto edge = [&](float px, float py, float nx, float ny) {
        row.maskOutline.push_back({{px, py - originY}, {nx, ny}});
    };
    // The inner radius is the outer one less the wall, capped at the inner half-width so that the
    // two corner arcs don't cross the axis.
    const float ri = std::max(0.0f, std::min(bottomRadius - wall, innerBottomHalf));
    if (ri > 2.0f) {
        for (int side = -1; side <= 1; side += 2) {
            const float cx = static_cast<float>(side) * (innerBottomHalf - ri);
            const float cy = base + ri;
            // Approximates each corner arc by tangents at 22.5, 45 and 67.5 degrees from straight
            // down. On the right side the middle one has the outward normal (0.707, -0.707).
            for (int k = 1; k <= 3; ++k) {
                const float a = (static_cast<float>(k) * 22.5f) * std::numbers::pi_v<float> / 180.0f;
                const float nx = static_cast<float>(side) * std::sin(a);
                const float ny = -std::cos(a);
                edge(cx + ri * nx, cy + ri * ny, nx, ny);
            }
        }
    }
    // Slanted side walls need an edge of their own; a difference of half a unit or less counts as
    // straight.
    if (std::fabs(innerBodyTopHalf - innerBottomHalf) > 0.5f) {
        for (int side = -1; side <= 1; side += 2) {
            const float s = static_cast<float>(side);
            const float dx = (innerBodyTopHalf - innerBottomHalf) * s;
            const float dy = bodyTop - base;
            // `dx` already carries the side's sign, so the second factor cancels it and both
            // normals tilt the same way vertically while pointing outward horizontally. Their
            // length is that of the wall, not 1.
            edge(s * innerBottomHalf, base, dy * s, -dx * s);
        }
    }
    if (hasNeck) {
        for (int side = -1; side <= 1; side += 2) {
            const float s = static_cast<float>(side);
            const float dx = (innerTopHalf - innerBodyTopHalf) * s;
            const float dy = shoulder;
            edge(s * innerBodyTopHalf, bodyTop, dy * s, -dx * s);
        }
    }

    if (!pedestal.empty()) {
        row.pedestal.active = true;
        const float pw = w + (pedestal == "stand" ? 10.0f : 24.0f);
        const float ph = pedestal == "round" ? 34.0f : (pedestal == "stand" ? 46.0f : 30.0f);
        row.pedestal.rect.anchorMin = {0.5f, 0.0f};
        row.pedestal.rect.anchorMax = {0.5f, 0.0f};
        row.pedestal.rect.pivot = {0.5f, 1.0f};
        // The pivot is the pedestal's top edge, so this is how far it reaches up over the glass:
        // 30 for a stand with base 10, 8 for the others.
        row.pedestal.rect.anchoredPosition = {0.0f, pedestal == "stand" ? base + 20.0f : 8.0f};
        row.pedestal.rect.sizeDelta = {pw, ph};
        row.pedestal.child.sprite = "pedestal_" + std::to_string(skinIndex);
        row.pedestal.child.rect.sizeDelta = {pw, ph};
    }
    row.lid.enabled = !lid.empty();
    if (row.lid.enabled) {
        row.lid.sprite = "lid_" + std::to_string(skinIndex);
        row.lid.rect.anchorMin = {0.5f, 0.0f};
        row.lid.rect.anchorMax = {0.5f, 0.0f};
        const float lw = (hasNeck ? neckWidth : topHalf * 2.0f) + 10.0f;
        row.lid.rect.sizeDelta = {lw, lid == "crown" ? 26.0f : 16.0f};
        row.lid.rect.anchoredPosition = {0.0f, h - lipHeight - (lid == "crown" ? 16.0f : 12.0f)};
    }
    row.faucet.enabled = faucet;
    if (faucet) {
        row.faucet.sprite = "faucet_" + std::to_string(skinIndex);
        row.faucet.rect.anchorMin = {0.5f, 0.0f};
        row.faucet.rect.anchorMax = {0.5f, 0.0f};
        row.faucet.rect.sizeDelta = {34.0f, 30.0f};
        // Just over halfway up the first layer, using the rescaled layer height.
        row.faucet.rect.anchoredPosition = {bottomHalf + 12.0f, base + shape.layerHeight * 0.55f};
    }
    return row;
}

TubeSkinConfig TubeSkinShape::BuildConfig(int skinIndex, int maxLayers) const {
    TubeSkinConfig config;
    for (int k = 1; k <= maxLayers; ++k) {
        config.listTubeInfo.push_back(BuildRow(skinIndex, k, static_cast<float>(k)));
    }
    // Both full tubes span 4 layers, so they come out exactly as tall as the ordinary 4-layer row.
    config.tubeFull3Info = BuildRow(skinIndex, 3, 4.0f);
    config.tubeFull5Info = BuildRow(skinIndex, 5, 4.0f);
    return config;
}

}  // namespace Orlix
