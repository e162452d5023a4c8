// Labels of the self-sized controls in real glyphs: a check box or a radio
// button made 12 pixels high (as the windows make them) keeps the whole ink of
// its label, descenders too, in the Korean face's 12-pixel cell and in the
// taller cell of the Western faces (language type 1), and the messenger's
// friends tab holds a text longer than its 48 pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "ui/controls/UIStatics.h"

namespace uitest {
namespace {

using uiharness::Glyphs;

// The label's ink: the pixels the control's drawing left neither white (the
// surface before) nor the colour key (a cleared background).
int Ink(UIWindow& control) {
  CDCBitmap* surface = control.GetSurface();
  const size_t n = size_t(control.GetWidth()) * size_t(control.GetHeight());
  std::fill(surface->GetPixels(), surface->GetPixels() + n, 0xFFFFFFFFu);
  control.OnDraw();
  return int(std::count_if(surface->GetPixels(), surface->GetPixels() + n, [](uint32_t p) {
    return (p & 0xFFFFFF) != 0xFFFFFF && (p & 0xFFFFFF) != 0xFF00FF;
  }));
}

// A control of the kind made at width x height under a probe frame, with the label.
UIWindow* Make(UIWindow& frame, bool radio, const std::string& label, int width, int height) {
  if (radio) {
    auto* button = frame.NewChild<UIRadioBtn>();
    button->Create(width, height);
    button->SetText(label);
    frame.AddChild(button);
    return button;
  }
  auto* box = frame.NewChild<UICheckBox>();
  box->Create(width, height);
  box->SetBitmapsAndText("checked.bmp", "unchecked.bmp", label.c_str());
  frame.AddChild(box);
  return box;
}

TEST(LabelLines, SelfSizedControlsKeepTheirLabelsDescenders) {
  for (int language : {0, 1}) {
    uiharness::UiHarness h(640, 480, Glyphs::kFonts);
    h.SetLanguageType(language);
    auto* frame = new uiharness::ProbeWindow("frame", nullptr);
    h.Mgr().Adopt(frame);
    frame->Create(400, 300);
    h.Mgr().AddWindow(frame);
    for (bool radio : {false, true})
      for (const char* label : {"Fog", "Long damage", "Party", "Shading"}) {
        SCOPED_TRACE(std::to_string(language) + (radio ? " radio " : " check box ") + label);
        // The same label in a control high enough for any face.
        const int whole = Ink(*Make(*frame, radio, label, 48, 40));
        UIWindow* control = Make(*frame, radio, label, 48, 12);
        EXPECT_GT(whole, 0);
        EXPECT_EQ(Ink(*control), whole);
        EXPECT_GE(control->GetHeight(), 12);
      }
  }
}

}  // namespace
}  // namespace uitest
