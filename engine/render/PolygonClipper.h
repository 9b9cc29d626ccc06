// Sutherland–Hodgman clipping of drawn polygons against a convex clip outline.
//
// This is how masks clip exactly under any rotation: every quad or triangle drawn inside a mask is
// cut to the mask's convex outline, keeping its texture coordinates and colours interpolated, and
// the result is drawn as a triangle fan. Pure functions; no allocation once the scratch buffers of
// the caller have grown.
#pragma once

#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// Clips the convex or concave polygon `subject` (vertices in order) against the convex polygon
// `clip` (either winding). `out` receives the clipped polygon (possibly empty); `scratch` is a work
// buffer. Points on the outline count as inside.
void ClipPolygonToConvex(std::span<const RenderVertex> subject, const ClipPolygon& clip,
                         std::vector<RenderVertex>& out, std::vector<RenderVertex>& scratch);

// The intersection of two convex polygons (for nested masks); empty when they do not overlap.
ClipPolygon IntersectConvex(const ClipPolygon& a, const ClipPolygon& b);
// The same into `result`, with the caller's work buffers (no allocation once they have grown).
void IntersectConvex(const ClipPolygon& a, const ClipPolygon& b, ClipPolygon& result,
                     std::vector<RenderVertex>& subject, std::vector<RenderVertex>& out,
                     std::vector<RenderVertex>& scratch);

// True when every point of `points` lies inside (or on) the convex polygon `clip`.
bool AllInsideConvex(std::span<const RenderVertex> points, const ClipPolygon& clip);

// Twice the signed area of an outline (the sign tells its winding); 0 for degenerate outlines.
float SignedArea2(const ClipPolygon& polygon);

}  // namespace engine
