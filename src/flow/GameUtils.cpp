/*
 * Starts real-time tweens that write a running value into a text or an image's fill, each tied to
 * the widget's own game object.
 */
#include "flow/GameUtils.h"

#include "platform/core/World.h"
#include "platform/ui/UiGraphic.h"

namespace hq {

void GameUtils::ChangeText(UiText& text, float start, float end, float duration, const std::string& prefix) {
  TweenParams p;
  p.realtime = true;
  Ref<UiText> ref(&text);
  // The Ref is checked on each step because the widget may go before the tween ends. The cast
  // drops the fraction, so 12.9 shows as 12.
  p.onUpdate = [ref, prefix](float v) {
    if (UiText* t = ref.get()) t->text = prefix + std::to_string(static_cast<int>(v));
  };
  text.world().tweens().value(text.gameObject(), start, end, duration, p);
}

void GameUtils::ChangeImageFill(UiImage& image, float start, float end, float duration) {
  TweenParams p;
  p.realtime = true;
  Ref<UiImage> ref(&image);
  p.onUpdate = [ref](float v) {
    if (UiImage* i = ref.get()) i->fillAmount = v;
  };
  image.world().tweens().value(image.gameObject(), start, end, duration, p);
}

}  // namespace hq
