#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace hq {

class UiButton;
class UiText;

/// A small window on the popup stack: the visible one on top, the ones it covered come back when it closes.
class BasePopup : public Behaviour {
 public:
  using Action = std::function<void()>;
  Ref<GameObject> mainPanel;
  Ref<UiButton> buttonClose, buttonYes, buttonNo;
  Ref<UiText> textYes, textNo;
  Action callBackClose, callBackYes, callBackNo;

  /// The top of the stack, or null.
  static BasePopup* CurrentPopup();
  /// Pops and hides the current popup, then shows the next one that still exists.
  static void CloseCurrentPopup();
  /// Open popups, bottom first (gone ones skipped).
  static std::vector<BasePopup*> Stack();

  void OnClickYes();
  void OnClickNo();
  void OnClickClose();
  void Show();
  void Hide();

  void awake() override;
  void onEnable() override;

 private:
  static std::vector<Ref<BasePopup>>& stack();
};

/// The reusable message and yes/no popup, one instance per scene made from "Popup/ConfirmPopup".
class ConfirmPopup : public BasePopup {
 public:
  static constexpr const char* CONFIRM_POPUP_PATH = "Popup/ConfirmPopup";
  Ref<UiText> textTitle, textMessage;

  /// The scene's instance, made from the template when there is none; active.
  static ConfirmPopup* Init();

  void ShowPopup(const std::string& title, const std::string& message, Action yes, Action no,
                 const std::string& stringYes, const std::string& stringNo, Action close, bool isShowClose,
                 bool isShowNo);
  void ShowPopupYesNoWithClose(const std::string& title, const std::string& message, Action yes, Action no,
                               const std::string& stringYes, const std::string& stringNo, Action close);
  void ShowPopupConfirmWithClose(const std::string& title, const std::string& message, Action yes, Action no,
                                 const std::string& stringYes, const std::string& stringNo, Action close);
  void ShowConfirmBox(const std::string& title, const std::string& message, Action yes, Action no,
                      const std::string& stringYes, const std::string& stringNo, Action close);

  void awake() override;
  void onDestroy() override;

 private:
  static Ref<ConfirmPopup>& instance();
};

}  // namespace hq
