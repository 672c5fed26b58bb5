/*
 * Builds one paper and moves it with tweens. The root stays in place while Mesh carries the
 * picture and both marks, so shifting Mesh shifts them all. Reset prepares the paper for PaperIn,
 * whose landing makes it Controllable; PaperOut takes that away again and ends by calling OnGone.
 */
#include "minigames/paper_object.h"

#include "engine/ui/label.h"
#include "minigames/mini_game_instance.h"
#include "engine/tween/tween_manager.h"

namespace tumo {

namespace {

engine::Image* Mark(engine::UiNode& parent, const char* name, const char* sprite, engine::Vec2 at) {
  auto* mark = parent.Add<engine::Image>(name);
  mark->sprite = MiniGameInstance::Sprite(sprite);
  mark->size = {220, 220};
  mark->preserveAspect = true;
  // A mark lies over the picture and must not catch the press that starts a drag.
  mark->raycastTarget = false;
  mark->SetLocalPosition(at);
  mark->SetActive(false);
  return mark;
}

}  // namespace

PaperObject::PaperObject() : engine::UiNode("PaperObject") {
  size = {0, 0};
  Mesh = Add<engine::UiNode>("Mesh");
  Mesh->size = {0, 0};
  myRenderer = Mesh->Add<engine::Image>("Picture");
  // The picture is what a press lands on to start a drag.
  myRenderer->raycastTarget = true;
  GoodText = Mark(*Mesh, "GoodText", "CopyGood", {});
  BadText = Mark(*Mesh, "BadText", "CopyBad", {});
  SetPaperSize({560, 720});
}

void PaperObject::SetPaperSize(engine::Vec2 paperSize) {
  myRenderer->size = paperSize;
  // Negative y is up, so a paper of 560 x 720 puts the marks at (168, -230.4) from its centre.
  const engine::Vec2 corner{paperSize.x * 0.3f, -paperSize.y * 0.32f};
  GoodText->SetLocalPosition(corner);
  BadText->SetLocalPosition(corner);
}

void PaperObject::Reset(engine::SpritePtr picture) {
  // A move left over from the paper's last use would otherwise go on shifting Mesh after it is
  // centred here.
  MiniGameInstance::Tweens().KillTweensOf(Mesh);
  myRenderer->sprite = std::move(picture);
  GoodText->SetActive(false);
  BadText->SetActive(false);
  Controllable = false;
  Mesh->SetLocalPosition({0, 0});
  SetActive(true);
}

void PaperObject::PaperIn() {
  // Screen y grows downwards, so "above" is minus the canvas height.
  Mesh->SetLocalPosition({0, -OutBound.y});
  // The paper may be destroyed before it lands, so the callback holds a reference it can test
  // instead of a bare this.
  engine::NodeRef<PaperObject> self(this);
  MiniGameInstance::Tweens()
      .MoveLocal(*Mesh, {0, 0}, InSeconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([self] {
        if (PaperObject* p = self.Get()) p->Controllable = true;
      });
}

void PaperObject::PaperOut() {
  Controllable = false;
  MiniGameInstance::PlaySound(AudioId::mini_game_swipe_photo);
  engine::TweenManager& tweens = MiniGameInstance::Tweens();
  // Stops a drop or a return still under way, which would pull Mesh against the flight out.
  tweens.KillTweensOf(Mesh);
  // With the default bounds, x = 0 or 30 flies to 1080 and x = -30 to -1080.
  const float to = X() >= 0 ? OutBound.x : -OutBound.x;
  engine::NodeRef<PaperObject> self(this);
  tweens.MoveLocalX(*Mesh, to, OutSeconds).OnComplete([self] {
    PaperObject* p = self.Get();
    if (!p) return;
    // Comes last, because the receiver may reuse the paper at once.
    if (p->OnGone) p->OnGone(*p);
  });
}

void PaperObject::Slide(float x) {
  // The finger takes over from a running return; y is set to 0 as well, so the paper stays on its
  // line.
  MiniGameInstance::Tweens().KillTweensOf(Mesh);
  Mesh->SetLocalPosition({x, 0});
}

// Controllable is left as it is, so the paper can be caught again on its way back.
void PaperObject::PaperBackOrigin() { MiniGameInstance::Tweens().MoveLocal(*Mesh, {0, 0}, BackSeconds); }

void PaperObject::Copy(bool Good) {
  GoodText->SetActive(Good);
  BadText->SetActive(!Good);
}

}  // namespace tumo
