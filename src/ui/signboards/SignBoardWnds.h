#pragma once
// The windows that float over a sign board's point of the world: a bitmap
// (CBmpObjWnd, sized to its bitmap) and a small board with an icon and one
// line of coloured text (CSignBoardWnd, sized to its background). They carry
// no window id and lie beneath every other window.
#include <string>

#include "ui/core/UIWindow.h"

class UIStaticText;

namespace signboards {

struct TextColour {
  int red = 0, green = 0, blue = 0;
  bool operator==(const TextColour&) const = default;
};

// A board's colour text: "#" and a hexadecimal RRGGBB (wins over commas);
// else up to three decimal numbers separated by commas (missing ones 0, later
// ones ignored); empty or without a comma: black.
TextColour ParseTextColour(const std::string& text);

// A bitmap name in the interface art folder (names already in it stay as they are).
std::string UiArtPath(const std::string& name);

}  // namespace signboards

class CBmpObjWnd : public UIWindow {
 public:
  void OnCreate(int, int) override {}
  void OnDraw() override;
  // Keeps the bitmap and takes its size.
  void SetImage(const std::string& name);
  const std::string& Image() const { return image_; }

 private:
  std::string image_;
};

class CSignBoardWnd : public UIWindow {
 public:
  static constexpr int kLabelWidth = 126, kLabelHeight = 14;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void SetImage(const std::string& name) { icon_ = name; }
  // The text (cut with "..." to the label) and its colour text.
  void SetBoardText(const std::string& text, const std::string& colour);
  UIStaticText* Label() const { return label_; }
  const signboards::TextColour& Colour() const { return colour_; }

 private:
  UIStaticText* label_ = nullptr;
  std::string text_, icon_;
  signboards::TextColour colour_{158, 189, 255};
};
