#pragma once
#include <array>
#include <string>

#include "platform/core/GameObject.h"

namespace hq {

class UiButton;
class UiImage;
class UiText;

/// A short line over the screen; it removes itself after a while on the real clock (menus may be frozen).
class ToastController : public Behaviour {
 public:
  static constexpr float kShowSeconds = 2.5f;
  Ref<UiText> text;
  /// Real seconds it stays up; set before its first frame.
  float seconds = kShowSeconds;
  void SetText(const std::string& txt);
  void Destroy();
  void start() override;

 private:
  Sequence Expire();
};

/// Shows a toast that outlives the scene that raised it; null when there is no scene.
ToastController* ShowToast(const std::string& text);

/// Opens an address; when the desktop cannot open it the player gets a toast instead of nothing.
void OpenUrlOrToast(const std::string& url);

/// The store page of the game.
std::string StorePageUrl();

/// The rate-the-game dialog: choose stars, then rate; later; never.
class RateGUIController : public Behaviour {
 public:
  Ref<UiText> text;
  Ref<GameObject> gui;
  Ref<UiButton> buttonRate;
  std::array<Ref<UiImage>, 5> imageStars;
  int currentStar = 0;
  void awake() override;
  void RateStar(int star);
  void OpenStore();
  void LaterShow();
  void NeverShow();
};

/// The privacy (cookies) dialog.
class CookiesGUIController : public Behaviour {
 public:
  Ref<UiText> TitleText, messageText, okButton, readmoreButton;
  Ref<GameObject> gui;
  void awake() override;
  void OpenBrowserAndReadMore();
  void CloseDialog();
};

/// The layer that keeps dialogs (toasts, the privacy dialog) across scene changes; one per process.
class DialogGUIController : public Behaviour {
 public:
  static DialogGUIController* instance();
  Ref<GameObject> Other;
  void awake() override;
  void onDestroy() override;

 private:
  static Ref<DialogGUIController>& current();
};

/// The store panel: the coin balance kept current, and closing returns to where it was opened from.
class PanelShopController : public Behaviour {
 public:
  Ref<UiButton> buttonClose;
  Ref<UiText> textCoin;
  void awake() override;
  void onEnable() override;
  void onDestroy() override;
  void OnCoinChange(int value);
  void OnClickClose();

 private:
  int listener_ = 0;
};

}  // namespace hq
