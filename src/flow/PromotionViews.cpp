/*
 * Puts promotion models on screen, decides by chance whether the popup appears at the menu start,
 * and switches an object on when a timed model calls back. A drawing passes its lifecycle and
 * clicks to its model, then copies the model's state onto the widgets each frame.
 */
#include "flow/PromotionViews.h"

#include "platform/app/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "settings/DataManager.h"

namespace hq {
void PromotionDrawing::awake() {
  view_.OnCreate();
  // The handlers hold a Ref instead of a bare this, so a click after the drawing is gone does
  // nothing.
  if (GameObject* b = button.get())
    if (auto* ub = b->getComponent<UiButton>())
      ub->onClick([self = Ref<PromotionDrawing>(this)] {
        // The model logs the tap and hands the address to the desktop's URL service.
        if (PromotionDrawing* d = self.get()) d->view_.OnClick();
      });
  if (UiButton* c = buttonClose.get())
    c->onClick([self = Ref<PromotionDrawing>(this)] {
      if (PromotionDrawing* d = self.get()) d->view_.Close();
    });
}

void PromotionDrawing::onEnable() {
  // draw() switches the object off when this flag is false, so it must be set again before the
  // first draw after a reopening.
  view_.visible = true;
  view_.OnEnable();
  draw();
}

void PromotionDrawing::update() {
  view_.Update(Time::deltaTime());
  draw();
}

void PromotionDrawing::draw() {
  if (!view_.visible) {
    gameObject().setActive(false);
    return;
  }
  if (UiText* t = textName.get()) t->text = view_.appData ? view_.appData->name : "";
  const std::string picture = view_.icon ? view_.filePath : "";
  // draw() runs every frame; comparing paths rebuilds the sprite only when the picture changes,
  // and an empty path clears it.
  if (picture != drawnPicture_) {
    drawnPicture_ = picture;
    if (UiImage* i = icon.get()) i->sprite = view_.icon ? Sprite::fromImage(*view_.icon) : Sprite{};
  }
  const bool shows = view_.buttonVisible && view_.icon.has_value();
  if (GameObject* b = button.get()) b->setActive(shows);
  // Without an entry there is nothing to close either.
  if (UiButton* c = buttonClose.get()) c->gameObject().setActive(view_.appData.has_value());
  if (GameObject* o = body.get()) o->transform().setLocalScale({view_.scale, view_.scale, 1});
}

void PromotionAtStart::start() {
  if (!firstMenuStart) return;
  startSequence(Decide(), "PromotionAtStart");
}

Sequence PromotionAtStart::Decide() {
  co_await waitRealtime(kFirstWaitSeconds);
  // The first play only clears the flag, so the popup can come at a later start at the earliest.
  if (DataManager::IsFirstTimePlay()) {
    DataManager::SetIsFirstTimePlay(false);
    co_return;
  }
  co_await wait(kThenWaitSeconds);
  // An empty list leaves the popup without content: it stays shut.
  if (GetAppPromotion::Instance().listAppData.empty()) co_return;
  // Both draws must pass: with uniform draws, shares of 0.5 and 0.4 show the popup in about 0.2 of
  // the cases.
  if (Random::value() < DataManager::PercentShowStart() && Random::value() <= DataManager::PercentShowCross())
    if (GameObject* p = panelPromotion.get()) p->setActive(true);
}

void LoadAppView::awake() {
  model.app = [self = Ref<LoadAppView>(this)] {
    if (LoadAppView* v = self.get())
      if (GameObject* a = v->app.get()) a->setActive(true);
  };
}

void LoadAppView::update() { model.Update(Time::realtime()); }

}  // namespace hq
