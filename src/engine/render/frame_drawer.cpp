/*
 * Draws a frame, or hashes it without a renderer, by one shared walk over the world and then the
 * screen tree. Draw sets up the clip and background and gives the walk a renderer; Print gives it
 * a fingerprint instead, so both visit the same nodes in the same order. The sprite and root lists
 * are members refilled by each walk, so one drawer must not run two walks at once.
 */
#include "engine/render/frame_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_context.h"
#include "engine/scene/camera.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace {
// Parents go in before their children, and an inactive node drops its whole subtree. The sort in
// DrawWorld relies on this order for ties.
void CollectSprites(Node& node, std::vector<SpriteRenderer*>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (auto* s = dynamic_cast<SpriteRenderer*>(&node)) out.push_back(s);
  for (const auto& child : node.Children()) CollectSprites(*child, out);
}

// Rounds outward so that partly covered pixels stay inside: x 10.4 with width 5.2 spans 10.4 to
// 15.6 and becomes x 10, width 6.
SDL_Rect ToPixels(Rect r) {
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

void FrameDrawer::Draw(SDL_Renderer* sdl, Node& world, const Camera& camera, Node& screen, float pixelScale,
                       bool standIns, const SDL_Rect* area) {
  SDL_RenderSetClipRect(sdl, area);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  // A clear ignores the clip; an area is filled instead.
  if (area) SDL_RenderFillRect(sdl, area);
  else SDL_RenderClear(sdl);
  RenderContext context;
  context.sdl = sdl;
  context.pixelScale = pixelScale;
  context.standIns = standIns;
  context.area = area;
  Walk(context, world, camera, screen);
  SDL_RenderSetClipRect(sdl, nullptr);
}

std::uint64_t FrameDrawer::Fingerprint(Node& world, const Camera& camera, Node& screen) {
  return Print(world, camera, screen).value;
}

FrameFingerprint FrameDrawer::Print(Node& world, const Camera& camera, Node& screen, SDL_Renderer* textures,
                                    float pixelScale) {
  FrameFingerprint fingerprint;
  fingerprint.textures = textures;
  RenderContext context;
  // With the context's renderer left null, drawing calls add to the fingerprint; `textures` only
  // serves to look up pictures.
  context.fingerprint = &fingerprint;
  context.pixelScale = pixelScale;
  Walk(context, world, camera, screen);
  return fingerprint;
}

void FrameDrawer::Walk(RenderContext context, Node& world, const Camera& camera, Node& screen) {
  DrawWorld(context, world, camera);
  if (!screen.ActiveInHierarchy()) return;
  // The context is this walk's own copy, so changing it does not reach the caller.
  context.camera = nullptr;
  context.opacity = 1;
  Canvas::InDrawOrder(screen, roots_);
  // Children may reorder the roots while drawing; walk a copy.
  const std::vector<Node*> roots = roots_;
  for (Node* root : roots) DrawUi(*root, context, 1, context.area);
}

void FrameDrawer::DrawWorld(RenderContext context, Node& world, const Camera& camera) {
  sprites_.clear();
  CollectSprites(world, sprites_);
  // Must be stable: sprites equal in layer and order keep their tree order, so a later sibling is
  // drawn over an earlier one.
  std::stable_sort(sprites_.begin(), sprites_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->SortingLayerIndex() != b->SortingLayerIndex()) return a->SortingLayerIndex() < b->SortingLayerIndex();
    return a->orderInLayer < b->orderInLayer;
  });
  context.camera = &camera;
  context.opacity = 1;
  for (SpriteRenderer* s : sprites_) s->Draw(context);
}

void FrameDrawer::DrawUi(Node& node, RenderContext& context, float inherited, const SDL_Rect* clip) {
  if (!node.ActiveInHierarchy()) return;
  auto* ui = dynamic_cast<UiNode*>(&node);
  float opacity = inherited;
  if (ui) {
    opacity = inherited * ui->opacity;
    if (opacity <= 0) return;  // nothing under a transparent node shows
    // The node multiplies in its own opacity, so it gets the parents' product while its children
    // get `opacity`: a 0.5 node under a 0.5 parent is handed 0.5 and passes on 0.25. The context
    // is shared down the tree and not restored afterwards, which works because each UI node sets
    // this before it draws.
    context.opacity = inherited;
    ui->Draw(context);
  }
  SDL_Rect own{};
  const SDL_Rect* childClip = clip;
  if (ui && ui->ClipsChildren()) {
    own = ToPixels(ui->ScreenRect());
    // Nested clips can only shrink: the node's rectangle is cut to the clip already in force,
    // which at the roots is the area being redrawn.
    if (clip && !SDL_IntersectRect(&own, clip, &own)) own = {0, 0, 0, 0};
    if (own.w == 0 || own.h == 0) {
      if (clip && context.sdl) SDL_RenderSetClipRect(context.sdl, clip);
      return;  // nothing of the children would show
    }
    // Set after the node's own Draw, so the node itself is held only to the outer clip.
    if (context.sdl) SDL_RenderSetClipRect(context.sdl, &own);
    childClip = &own;
  }
  // The children's areas are cut to the clip, which is part of their look.
  std::optional<Rect> outerClip;
  // The fingerprint has no renderer to hold the clip, so it is kept here for the children and put
  // back after them, before the next sibling is visited.
  if (context.fingerprint) {
    outerClip = context.fingerprint->clip;
    if (childClip) context.fingerprint->clip = Rect{float(childClip->x), float(childClip->y), float(childClip->w), float(childClip->h)};
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (Node* child = node.Child(i)) DrawUi(*child, context, opacity, childClip);
  if (context.fingerprint) context.fingerprint->clip = outerClip;
  if (childClip != clip && context.sdl) SDL_RenderSetClipRect(context.sdl, clip);
}

}  // namespace engine
