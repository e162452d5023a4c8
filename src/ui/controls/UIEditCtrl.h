#pragma once
// The single-line text input. While it holds the keyboard focus the text
// being edited lives in the language object's input buffer (the keyboard
// port's text input), which the window procedure edits; the control loads
// its text there on focus and reads it back at every draw. It adds the
// maximum length (cut at a whole character, padded with blanks), password
// masking, the blinking caret, the selection and IME composition highlight,
// and map-position links shown as buttons over their labels, carried as link
// codes in the send text.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/text/LineCutter.h"
#include "ui/controls/UITextButton.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/WindowParts.h"

class CLanguage;

class UIEditCtrl : public UIWindow, public EditTextParts {
 public:
  UIEditCtrl() = default;

  bool CanTakeFocus() override { return disabled == 0; }
  void OnDraw() override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  int32_t GetWndKind() override { return kWndKindEdit; }

  virtual void SetText(const std::string& text) override;
  virtual void DrawTextAndCaret();
  virtual void TrimToMaxLength();

  std::string EditText() override { return GetText(); }
  const char* GetText();
  int GetTextLength() const;
  std::string GetSendText() const { return sendText_; }
  void ClearSendText() { sendText_.clear(); }
  void SelectAll();
  void SetCaretPos(int position);
  void MoveCaretToEnd();
  void SetBackColor(int red, int green, int blue);
  void SetBorderColor(int red, int green, int blue);
  void SetTextColor(int red, int green, int blue, int32_t second);
  static bool TextHasItemLink(std::string_view text);
  static bool TextHasNaviLink(std::string_view text);
  // Takes the text back from the language object while focused.
  void SyncInput();
  bool HasFocus() const;

  int32_t Caret() const { return caret_; }
  uint32_t ScrollOffset() const { return scrollOffset_; }
  int32_t TextTop() const { return textTop_; }
  const std::vector<UIWindow*>& NaviButtons() const { return naviButtons_; }

  int32_t passwordChar = 0;
  uint32_t maxLength = 255;
  int32_t plainBackground = 1;
  int32_t backRed = 255, backGreen = 255, backBlue = 255;
  uint32_t borderRed = 0, borderGreen = 0, borderBlue = 0;
  uint32_t textColour = 0;
  int32_t secondTextColour = -1;
  const uint32_t fixedOrigin = 0;
  std::string toolTip;
  uint8_t disabled = 0;
  int32_t textTopOffset = 0;
  uint8_t keepInput = 0;

 protected:
  CLanguage* Language() const;
  // The buffer with its composition at the caret.
  static std::string InputText(const CLanguage& language);
  size_t NextChar(std::string_view text, size_t pos) const;
  int Width(std::string_view text, size_t bytes) const;
  void DrawLine(int x, std::string_view text);
  void DrawSelection(int x, int width);
  void PlaceImeWindows(int x1, int x2);
  bool CaretSuppressed();
  std::string NaviLabel(std::string_view code);
  void OnNaviLink(const std::string& text);
  void UpdateNaviLinks(const std::string& display);
  // Item link clicked in the text (message 98 with an item).
  void OnItemLink(intptr_t item, intptr_t flag);

  int32_t selectionStart_ = 0;
  int32_t caret_ = 0;
  uint32_t scrollOffset_ = 0;
  int32_t textTop_ = 0;
  std::string text_;
  std::vector<UIWindow*> naviButtons_;  // children
  std::string sendText_;
};
