/*
 * Turns a tree of rectangles into pixel placements, then draws it, lists it or searches it for the
 * pointer. ViewMatrix gives the map for a canvas, Place extends it one object at a time, and each
 * child is handed its parent's matrix, size and pivot. DrawFrame and Survey run the same WalkNode
 * with different visitors, while Raycast has a recursion of its own that works back from the pixel
 * to local units. Call DrawFrame first: it sizes the viewport that the other calls take as it
 * stands.
 */
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

// One object's result from Place. Its children need the matrix, size and pivot; its own graphics
// and mask use the matrix and rect.
struct Placement {
    Affine2D matrix;  // local units -> pixels
    Rect rect;
    Vector2 size;
    Vector2 pivot;
};

// Builds the rectangle around the pivot, which is the local origin: a 200 x 100 object with pivot
// (0.5, 0.5) gets x -100, y -50, width 200, height 100. The parent's matrix goes on the left of
// the product, so the object's own offset, rotation and scale apply before everything above it.
Placement Place(const GameObject& o, const Affine2D& parent, Vector2 parentSize, Vector2 parentPivot) {
    const RectTransform& t = *o.transform();
    RectPlacement p{t.anchorMin(), t.anchorMax(), t.pivot(), t.anchoredPosition(), t.sizeDelta()};
    Placement out;
    out.size = RectSize(p, parentSize);
    out.pivot = t.pivot();
    out.rect = {-out.pivot.x * out.size.x, -out.pivot.y * out.size.y, out.size.x, out.size.y};
    const Vector2 position = AnchorReference(p, parentSize, parentPivot) + t.anchoredPosition();
    out.matrix = parent * PlacementMatrix(position, t.localEulerAngles(), t.localScale());
    return out;
}

// The four corners in pixels, in order around the rectangle. Mapping each corner keeps a rotated
// mask a true quad, where BoxOf would widen it to an upright box.
ClipPolygon Outline(const Affine2D& m, const Rect& r) {
    const Vector2 pts[4] = {m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                            m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMin(), r.yMin()})};
    return {{pts[0].x, pts[0].y}, {pts[1].x, pts[1].y}, {pts[2].x, pts[2].y}, {pts[3].x, pts[3].y}};
}

// The first mask of the object (as GetComponent<Mask> finds it), when it is switched on.
Mask* ActiveMask(const GameObject& o) {
    // The first mask settles the answer even when it is switched off; a second mask on the same
    // object is not consulted.
    for (const auto& c : o.components()) {
        if (c->role() == ComponentRole::Mask) {
            Mask* m = static_cast<Mask*>(c.get());
            return m->enabled() ? m : nullptr;
        }
    }
    return nullptr;
}

// The component as a graphic, or null: what dynamic_cast<Graphic*> answers, from its role.
Graphic* AsGraphic(Component* c) {
    return c->role() == ComponentRole::Graphic ? static_cast<Graphic*>(c) : nullptr;
}

// The one walk of a canvas's objects in draw order, shared by drawing and the survey of what was
// drawn so the two never disagree: `visit.Graphic(o, placement, graphic, alpha)` for every switched-on
// graphic that shows (a mask's own graphic only when it shows it), with `visit.PushMask(placement)` and
// `visit.PopMask()` around the children of an object whose mask is on. A graphic that passes its alpha
// down fades the children; below an alpha of 0 nothing more is walked.
template <class Visitor>
void WalkNode(const GameObject& o, const Affine2D& parent, Vector2 parentSize, Vector2 parentPivot, float alpha,
              Visitor& visit) {
    if (!o.activeSelf()) {
        return;
    }
    const Placement pl = Place(o, parent, parentSize, parentPivot);
    Mask* mask = ActiveMask(o);
    // Collected apart from alpha, because the object's own graphics are drawn with the inherited
    // value. With 0.8 inherited and a graphic of alpha 0.5, that graphic receives 0.8 and the
    // children 0.4.
    float childAlpha = alpha;
    for (const auto& c : o.components()) {
        Graphic* g = AsGraphic(c.get());
        if (g == nullptr || !g->enabled()) {
            continue;
        }
        if (mask == nullptr || mask->showMaskGraphic()) {
            visit.Graphic(o, pl, *g, alpha);
        }
        // Outside the test above on purpose: a mask graphic that isn't shown still fades the
        // children.
        if (g->PassesAlphaDown()) {
            childAlpha *= g->color().a;
        }
    }
    // Leaves before PushMask, so each push below is matched by its pop.
    if (childAlpha <= 0.0f || o.childCount() == 0) {
        return;  // nothing below can show
    }
    // Pushed after the object's own graphics were visited, so a mask clips its children but not
    // the graphics beside it.
    if (mask != nullptr) {
        visit.PushMask(pl);
    }
    for (const auto& child : o.children()) {
        WalkNode(*child, pl.matrix, pl.size, pl.pivot, childAlpha, visit);
    }
    if (mask != nullptr) {
        visit.PopMask();
    }
}

// Draws what the walk meets, clipped by the painter to every mask it is inside.
struct DrawVisitor {
    Graphics& graphics;

    // The type is written engine::Graphic because the method's own name hides it inside this
    // struct. The alpha handed on is the inherited one, without the graphic's own colour.
    void Graphic(const GameObject&, const Placement& pl, engine::Graphic& g, float alpha) {
        UiDrawContext ctx;
        ctx.painter = &graphics.GetPainter();
        ctx.graphics = &graphics;
        ctx.localToPixels = pl.matrix;
        ctx.rect = pl.rect;
        ctx.alpha = alpha;
        g.Draw(ctx);
    }
    void PushMask(const Placement& pl) { graphics.GetPainter().PushClip(Outline(pl.matrix, pl.rect)); }
    void PopMask() { graphics.GetPainter().PopClip(); }
};

// The smallest upright box around the mapped rectangle. All four corners are compared, since
// rotation or a negative scale can make any of them the extreme one.
DrawnBox BoxOf(const Affine2D& m, const Rect& r) {
    const Vector2 pts[4] = {m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                            m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMin(), r.yMin()})};
    DrawnBox b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Vector2& p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Boxes that don't meet come out inverted, which DrawnBox::Empty reports: x ranges 0..10 and
// 20..30 give x0 = 20, x1 = 10. Further intersections can't turn such a box valid again, so nested
// masks stay empty.
DrawnBox Intersect(const DrawnBox& a, const DrawnBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Lists what the walk meets, each with its boxes and the clip box of the masks it is inside.
struct SurveyVisitor {
    std::vector<DrawnBox> clips;  // the whole area first, then one per mask entered
    std::vector<DrawnGraphic>& out;

    void Graphic(const GameObject& o, const Placement& pl, engine::Graphic& g, float alpha) {
        out.push_back({const_cast<GameObject*>(&o), &g, BoxOf(pl.matrix, pl.rect),
                       BoxOf(pl.matrix, g.DrawnArea(pl.rect)), clips.back(), alpha * g.color().a});
    }
    // The clip is a box, so for a rotated mask it is larger than the quad DrawVisitor clips to.
    void PushMask(const Placement& pl) { clips.push_back(Intersect(clips.back(), BoxOf(pl.matrix, pl.rect))); }
    void PopMask() { clips.pop_back(); }
};

// An entered mask as the raycast keeps it: testing the pixel in the mask's own units stays exact
// under rotation.
struct MaskArea {
    Affine2D inverse;
    Rect rect;
};

// Visits objects in the same order as WalkNode but ignores alpha, so a faded-out target can still
// take the pointer. The masks list holds the masks of the objects above and is restored before
// returning.
void RaycastNode(const GameObject& o, const Affine2D& parent, Vector2 parentSize, Vector2 parentPivot,
                 Vector2 pixel, std::vector<MaskArea>& masks, UiHit& hit) {
    if (!o.activeSelf()) {
        return;
    }
    const Placement pl = Place(o, parent, parentSize, parentPivot);
    const Affine2D inverse = pl.matrix.Inverse();
    const Vector2 local = inverse.Apply(pixel);
    bool insideMasks = true;
    for (const MaskArea& m : masks) {
        if (!m.rect.Contains(m.inverse.Apply(pixel))) {
            insideMasks = false;
            break;
        }
    }
    // A map with scale 0 inverts to one that sends each pixel to the local origin, which usually
    // lies inside the rectangle. Without the determinant test such an invisible object would be
    // hit from anywhere.
    if (insideMasks && pl.matrix.Determinant() != 0.0f) {
        for (const auto& c : o.components()) {
            Graphic* g = AsGraphic(c.get());
            if (g != nullptr && g->enabled() && g->raycastTarget() && pl.rect.Contains(local) &&
                g->HitTest(local, pl.rect)) {
                // Later in draw order wins: the last hit found is the topmost.
                hit.object = const_cast<GameObject*>(&o);
                hit.graphic = g;
                hit.localPoint = local;
            }
        }
    }
    // As in drawing, the mask joins the list after the object's own graphics were tested, so it
    // limits the children alone.
    const bool masked = ActiveMask(o) != nullptr;
    if (masked) {
        masks.push_back({inverse, pl.rect});
    }
    for (const auto& child : o.children()) {
        RaycastNode(*child, pl.matrix, pl.size, pl.pivot, pixel, masks, hit);
    }
    if (masked) {
        masks.pop_back();
    }
}

// INT_MAX sorts a canvas last, as an overlay. A canvas whose camera is disabled or inactive counts
// as having none, matching ViewMatrix, which then uses the plain view.
int CameraDepth(const Canvas& c) {
    const Camera* cam = c.camera();
    return (cam != nullptr && cam->isActiveAndEnabled()) ? cam->depth() : INT_MAX;
}

}  // namespace

std::vector<Canvas*> CanvasRenderer::CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (const auto& root : scene.roots()) {
        if (!root->activeSelf()) {
            continue;
        }
        if (Canvas* c = root->GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            canvases.push_back(c);
        }
    }
    // The sort must be stable: canvases with equal depth and sortingOrder keep their order among
    // the scene's roots.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        const int da = CameraDepth(*a);
        const int db = CameraDepth(*b);
        return da != db ? da < db : a->sortingOrder() < b->sortingOrder();
    });
    return canvases;
}

// The scale on y is negative because canvas y points up and pixel y down. The offset is the pixel
// where canvas (0, 0) lands. With viewport scale 0.5, zoom 2 and the camera at (100, 0), s is 1
// and the origin lies 100 pixels left of the middle, so canvas point (100, 0) lands in the middle.
Affine2D CanvasRenderer::ViewMatrix(const Canvas& canvas, const CanvasViewport& viewport) {
    Vector2 centre{};
    float zoom = 1.0f;
    if (const Camera* cam = canvas.camera(); cam != nullptr && cam->isActiveAndEnabled()) {
        centre = cam->transform()->anchoredPosition();
        zoom = cam->zoom();
    }
    const float s = viewport.Scale() * zoom;
    const RenderPoint origin = viewport.ToPixels(-centre.x * zoom, -centre.y * zoom);
    return {s, 0.0f, 0.0f, -s, origin.x, origin.y};
}

void CanvasRenderer::DrawFrame(const Scene& scene, Graphics& graphics, CanvasViewport& viewport) {
    Renderer& target = graphics.Target();
    // Must come before CanvasArea and ViewMatrix, which depend on the target's size.
    viewport.SetTargetSize(target.Width(), target.Height());
    Painter& painter = graphics.GetPainter();
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder(scene);
    const PixelRect area = viewport.CanvasArea();
    const ClipPolygon areaClip{{area.x, area.y},
                               {area.x + area.w, area.y},
                               {area.x + area.w, area.y + area.h},
                               {area.x, area.y + area.h}};
    // The first camera's background fills the canvas area; the bars stay black. Without bars the
    // background is the clear colour itself, which saves a pass over every pixel.
    Rgba8 background{0, 0, 0, 255};
    for (const Canvas* c : canvases) {
        if (const Camera* cam = c->camera(); cam != nullptr && cam->isActiveAndEnabled()) {
            const Color bg = cam->backgroundColor();
            background = Rgba8::FromFloats(bg.r, bg.g, bg.b, 1.0f);
            break;
        }
    }
    // Half a pixel of tolerance keeps a rounding remainder from counting as a bar. A 1080 x 2400
    // target has scale 1 and bars of 240 pixels above and below.
    const bool bars = area.x >= 0.5f || area.y >= 0.5f;
    painter.Begin(bars ? Rgba8{0, 0, 0, 255} : background);
    if (bars && !(background == Rgba8{0, 0, 0, 255})) {
        painter.DrawQuad(kNoTexture,
                         {{{area.x, area.y},
                           {area.x + area.w, area.y},
                           {area.x + area.w, area.y + area.h},
                           {area.x, area.y + area.h}}},
                         {}, background);
    }
    painter.PushClip(areaClip);
    DrawVisitor draw{graphics};
    for (const Canvas* c : canvases) {
        // The root is placed like a child of a centred parent of the reference size, so its
        // anchors have something to refer to.
        WalkNode(*c->gameObject(), ViewMatrix(*c, viewport), Canvas::kReferenceSize, {0.5f, 0.5f}, 1.0f, draw);
    }
    painter.PopClip();
    painter.End();
}

// Survey doesn't resize the viewport, and a graphic's DrawnArea may report what its last Draw
// recorded, so the result describes a frame only after DrawFrame has run.
std::vector<DrawnGraphic> CanvasRenderer::Survey(const Scene& scene, const CanvasViewport& viewport) {
    std::vector<DrawnGraphic> out;
    const PixelRect area = viewport.CanvasArea();
    const DrawnBox clip{area.x, area.y, area.x + area.w, area.y + area.h};
    SurveyVisitor survey{{clip}, out};
    for (const Canvas* c : CanvasesInDrawOrder(scene)) {
        WalkNode(*c->gameObject(), ViewMatrix(*c, viewport), Canvas::kReferenceSize, {0.5f, 0.5f}, 1.0f, survey);
    }
    return out;
}

UiHit CanvasRenderer::Raycast(const Scene& scene, const CanvasViewport& viewport, Vector2 pixel) {
    UiHit hit;
    if (!viewport.InsideCanvas(pixel.x, pixel.y)) {
        return hit;
    }
    // Shared by all canvases; RaycastNode leaves it empty after each one. The hit is overwritten
    // as later canvases are searched, so the topmost one wins.
    std::vector<MaskArea> masks;
    for (const Canvas* c : CanvasesInDrawOrder(scene)) {
        RaycastNode(*c->gameObject(), ViewMatrix(*c, viewport), Canvas::kReferenceSize, {0.5f, 0.5f}, pixel,
                    masks, hit);
    }
    return hit;
}

// Collects the path up to the root, then places it from the root down, as the walk does. Active
// state isn't checked, so a switched-off object still gets a position. On false, out and rect are
// left untouched.
bool CanvasRenderer::LocalToPixels(const GameObject& object, const CanvasViewport& viewport, Affine2D& out,
                                   Rect& rect) {
    std::vector<const GameObject*> path;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        path.push_back(o);
    }
    const Canvas* canvas = path.back()->GetComponent<Canvas>();
    if (canvas == nullptr) {
        return false;
    }
    Affine2D m = ViewMatrix(*canvas, viewport);
    Vector2 size = Canvas::kReferenceSize;
    Vector2 pivot{0.5f, 0.5f};
    Placement pl;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        pl = Place(**it, m, size, pivot);
        m = pl.matrix;
        size = pl.size;
        pivot = pl.pivot;
    }
    out = pl.matrix;
    rect = pl.rect;
    return true;
}

bool CanvasRenderer::CentreInPixels(const GameObject& object, const CanvasViewport& viewport, Vector2& out) {
    Affine2D m;
    Rect r;
    if (!LocalToPixels(object, viewport, m, r)) {
        return false;
    }
    // The rectangle's centre, not the pivot: with pivot (0, 0) and size 200 x 100 it is local
    // (100, 50).
    out = m.Apply(r.center());
    return true;
}

}  // namespace engine
