/*
 * Cuts a polygon to a convex outline one outline edge at a time, each pass working on the result
 * of the one before. Cross tells on which side of an edge a point lies, and the sign of
 * SignedArea2 turns that answer so that inside is never negative, whichever way the outline winds.
 * IntersectConvex dresses plain points as vertices and goes through the same clipper, so nested
 * outlines follow the same rule as drawn polygons.
 */
#include "engine/render/PolygonClipper.h"

#include <cmath>

namespace engine {

namespace {

// For the edge (0,0) to (10,0), the point (3,4) gives 40 and (3,-4) gives -40; a point on the line
// gives 0.
float Cross(RenderPoint a, RenderPoint b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Rounds to nearest instead of truncating: halfway from 0 to 255 is 127.5 and becomes 128.
std::uint8_t Lerp8(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

RenderVertex LerpVertex(const RenderVertex& a, const RenderVertex& b, float t) {
    RenderVertex r;
    r.x = a.x + (b.x - a.x) * t;
    r.y = a.y + (b.y - a.y) * t;
    r.u = a.u + (b.u - a.u) * t;
    r.v = a.v + (b.v - a.v) * t;
    r.color = {Lerp8(a.color.r, b.color.r, t), Lerp8(a.color.g, b.color.g, t), Lerp8(a.color.b, b.color.b, t),
               Lerp8(a.color.a, b.color.a, t)};
    return r;
}

}  // namespace

// Shoelace sum: the square (0,0), (10,0), (10,10), (0,10) gives 200, and the reverse order gives
// -200. An empty outline skips the loop, so the modulo never sees zero.
float SignedArea2(const ClipPolygon& polygon) {
    float area = 0.0f;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const RenderPoint& p = polygon[i];
        const RenderPoint& q = polygon[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return area;
}

void ClipPolygonToConvex(std::span<const RenderVertex> subject, const ClipPolygon& clip,
                         std::vector<RenderVertex>& out, std::vector<RenderVertex>& scratch) {
    // The subject must not view `out`, which is overwritten here.
    out.assign(subject.begin(), subject.end());
    const float area = SignedArea2(clip);
    if (clip.size() < 3 || area == 0.0f) {
        out.clear();
        return;
    }
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    const std::size_t n = clip.size();
    for (std::size_t e = 0; e < n && !out.empty(); ++e) {
        const RenderPoint a = clip[e];
        const RenderPoint b = clip[(e + 1) % n];
        const std::size_t m = out.size();
        // An edge that leaves every vertex inside would hand the polygon back as it is.
        bool allInside = true;
        for (std::size_t i = 0; i < m && allInside; ++i) {
            allInside = sign * Cross(a, b, out[i].x, out[i].y) >= 0.0f;
        }
        if (allInside) {
            continue;
        }
        scratch.clear();
        for (std::size_t i = 0; i < m; ++i) {
            const RenderVertex& cur = out[i];
            const RenderVertex& next = out[(i + 1) % m];
            const float dc = sign * Cross(a, b, cur.x, cur.y);
            const float dn = sign * Cross(a, b, next.x, next.y);
            if (dc >= 0.0f) {
                scratch.push_back(cur);
            }
            if ((dc >= 0.0f) != (dn >= 0.0f)) {
                // The two distances lie on different sides, so the divisor is not zero. With dc =
                // 6 and dn = -2, t is 0.75. A vertex exactly on the edge with its neighbour
                // outside gives t = 0 and is stored twice, which adds only an empty triangle to a
                // fan.
                const float t = dc / (dc - dn);
                scratch.push_back(LerpVertex(cur, next, t));
            }
        }
        // Swapping hands the result to the next edge without a copy and keeps the capacity of both
        // buffers.
        out.swap(scratch);
    }
    if (out.size() < 3) {
        out.clear();
    }
}

ClipPolygon IntersectConvex(const ClipPolygon& a, const ClipPolygon& b) {
    ClipPolygon result;
    std::vector<RenderVertex> subject;
    std::vector<RenderVertex> out;
    std::vector<RenderVertex> scratch;
    IntersectConvex(a, b, result, subject, out, scratch);
    return result;
}

void IntersectConvex(const ClipPolygon& a, const ClipPolygon& b, ClipPolygon& result,
                     std::vector<RenderVertex>& subject, std::vector<RenderVertex>& out,
                     std::vector<RenderVertex>& scratch) {
    // Both inputs are fully read before `result` is cleared, so `result` may be the same object as
    // `a` or `b`.
    subject.clear();
    for (const RenderPoint& p : a) {
        RenderVertex v;
        v.x = p.x;
        v.y = p.y;
        subject.push_back(v);
    }
    ClipPolygonToConvex(subject, b, out, scratch);
    result.clear();
    for (const RenderVertex& v : out) {
        result.push_back({v.x, v.y});
    }
}

// Stops at the first point outside an edge. A degenerate outline gives false even for no points,
// in line with the clipper, which drops everything there; with a proper outline, an empty point
// list gives true.
bool AllInsideConvex(std::span<const RenderVertex> points, const ClipPolygon& clip) {
    const float area = SignedArea2(clip);
    if (clip.size() < 3 || area == 0.0f) {
        return false;
    }
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    const std::size_t n = clip.size();
    for (const RenderVertex& p : points) {
        for (std::size_t e = 0; e < n; ++e) {
            if (sign * Cross(clip[e], clip[(e + 1) % n], p.x, p.y) < 0.0f) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
