#pragma once
// The rich-text string control (one element of a laid-out marked-up text,
// whose leading tag gives it a colour, a link, an item picture, a font and a
// size) and the extended text viewer that lays such elements out in lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/UIListBox.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/UIWindow.h"

// What a leading tag sets.
struct StringMarkup {
  std::string shown;
  std::string link;
  std::string image;
  std::string font;
  int32_t red = 0, green = 0, blue = 0;
  int32_t size = 0;
};

class UIString : public UIWindow {
 public:
  void OnDraw() override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  virtual void SetText(int width, int height, const std::string& text);

  void SetColor(int red, int green, int blue) {
    markup_.red = red;
    markup_.green = green;
    markup_.blue = blue;
  }
  // Reads the leading tag of a text into the markup (fields it does not name keep their values).
  static void ParseMarkup(std::string_view text, StringMarkup* markup);

  const StringMarkup& Markup() const { return markup_; }
  const std::string& Text() const { return markup_.shown; }
  bool HasPicture() const { return !markup_.image.empty(); }
  uint32_t Colour() const {
    return uint32_t(markup_.red & 0xFF) | uint32_t(markup_.green & 0xFF) << 8 | uint32_t(markup_.blue & 0xFF) << 16;
  }

  int32_t joined = 1;

 private:
  StringMarkup markup_;
};

class UITextViewEX : public UITextViewer {
 public:
  ~UITextViewEX() override;
  // Created as a plain list box (the viewer's background colour is not read).
  void OnCreate(int width, int height) override { UIListBox::OnCreate(width, height); }
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void CreateList(int x, int y, int width, int height, int transparentFlag) override;
  void ClearItems() override;
  void UpdateScrollBar() override;

  void LayoutText(const std::string& text);
  int AddWords(std::string_view text, int joined, int red, int green, int blue);
  void BreakIntoLines();
  void AddLayoutLine(size_t first, size_t end);

  const std::vector<UIString*>& Elements() const { return elements_; }
  const std::vector<std::vector<UIString*>>& Lines() const { return lines_; }

 private:
  void RemoveElements();
  UIString* MakeElement(const std::string& text);
  int ScrollLines(int newFirst);

  std::vector<UIString*> elements_;
  std::vector<std::vector<UIString*>> lines_;
};
