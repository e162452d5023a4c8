/*
 * Draws sign boards, a background with an icon and a coloured label, and plain one-bitmap windows.
 * SetBoardText parses the colour and passes it with the text to the label that OnCreate made.
 */
#include "ui/signboards/SignBoardWnds.h"

#include <cstdlib>

#include "resource/BitmapRes.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"

namespace signboards {

// '#' wins over commas: "#FF8000" and "255,128,0" both give 255, 128, 0. Text with neither keeps
// the defaults of TextColour.
TextColour ParseTextColour(const std::string& text) {
  TextColour c;
  const size_t hash = text.find('#');
  if (hash != std::string::npos) {
    const unsigned long value = std::strtoul(text.c_str() + hash + 1, nullptr, 16);
    c.red = int((value >> 16) & 0xFF), c.green = int((value >> 8) & 0xFF), c.blue = int(value & 0xFF);
    return c;
  }
  if (text.find(',') == std::string::npos) return c;
  int* parts[3] = {&c.red, &c.green, &c.blue};
  size_t at = 0;
  // Missing parts keep their defaults, but an empty part reads as 0: "10," sets red to 10 and
  // green to 0.
  for (int i = 0; i < 3 && at <= text.size(); ++i) {
    const size_t comma = text.find(',', at);
    *parts[i] = std::atoi(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at).c_str());
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return c;
}

// A name that already contains the folder is returned unchanged, so the folder is not put in front
// twice.
std::string UiArtPath(const std::string& name) {
  const std::string folder = ui_art::kUiFolder;
  const std::string stem = folder.substr(0, folder.size() - 1);  // without its trailing '\'
  return name.find(stem) != std::string::npos ? name : folder + name;
}

}  // namespace signboards

void CBmpObjWnd::SetImage(const std::string& name) {
  image_ = name;
  // Without a bitmap the window keeps its former size.
  if (const CBitmapRes* bitmap = ui_art::Bitmap(*this, image_)) Resize(bitmap->GetWidth(), bitmap->GetHeight());
}

void CBmpObjWnd::OnDraw() { DrawBitmap(0, 0, ui_art::Bitmap(*this, image_), false); }

void CSignBoardWnd::OnCreate(int, int) {
  if (const CBitmapRes* bg = ui_art::Bitmap(*this, ui_art::Ui("signboard\\bg_signboard.bmp")))
    Resize(bg->GetWidth(), bg->GetHeight());
  label_ = NewChild<UIStaticText>();
  label_->Create(kLabelWidth, kLabelHeight);
  // Uses the height after the resize to the background, which centres the label.
  label_->Move(30, height_ / 2 - 7);
  label_->SetText("", false);
  label_->SetFont(0, 12, false, false);
  label_->SetTextColor(colour_.red, colour_.green, colour_.blue);
  AddChild(label_);
}

void CSignBoardWnd::SetBoardText(const std::string& text, const std::string& colour) {
  text_ = text;
  colour_ = signboards::ParseTextColour(colour);
  if (!label_) return;
  label_->SetTextColor(colour_.red, colour_.green, colour_.blue);
  label_->SetFitText(text_);
}

void CSignBoardWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, ui_art::Ui("signboard\\bg_signboard.bmp")), false);
  // Drawn after the background so that the icon lies on top.
  DrawBitmap(5, 5, ui_art::Bitmap(*this, icon_), true);
}
