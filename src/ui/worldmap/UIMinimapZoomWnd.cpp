/*
 * Lays buttons and text over the small minimap and turns clicks into zoom steps, window toggles
 * and guidance to a facility. OnCreate builds the fixed buttons and one hidden button per facility
 * mark; later messages show, move or hide those marks by index. HandleMsg takes the messages that
 * need more than two arguments or concern the art, and passes the other commands to Command. The
 * index in facilities_, the position in Facilities() and the button id less kFirstFacility are the
 * same number, and the code relies on that.
 */
#include "ui/worldmap/UIMinimapZoomWnd.h"

#include <algorithm>
#include <cstdio>

#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

constexpr int kLargeMinimapWindow = 273;
constexpr int kWorldMapWindow = 140;

// Swaps one art folder word for the other in a path (the first place only).
std::string SwapWord(std::string path, const std::string& from, const std::string& to) {
  const size_t at = path.find(from);
  // A path without the word comes back unchanged.
  if (at != std::string::npos) path.replace(at, from.size(), to);
  return path;
}

}  // namespace

// One step in multiplies the zoom by 4/3 and one step out by 3/4, so away from the limits they
// undo each other: 1 to 1.33 and back to 1. From 3.5 a step in would reach 4.67 and is held at 4,
// from where a step out gives 3.
float UIMinimapZoomWnd::ZoomIn(float zoom) { return std::min(4.0f, zoom + (zoom + zoom / 3.0f) * 0.25f); }

float UIMinimapZoomWnd::ZoomOut(float zoom) { return std::max(1.0f, zoom - zoom * 0.25f); }

void UIMinimapZoomWnd::OnCreate(int width, int height) {
  buttons_.clear();
  struct Row {
    int id, x;
    const char* stem;
    const char* tip;
  };
  // The last four buttons hang on the right edge 14 pixels apart; the facility button stays at the
  // left.
  const Row rows[] = {
      {kFacilityButton, 1, "minimap\\i_object", "편의시설 보임/숨김"},
      {kZoomIn, width - 55, "minimap\\i_plus", MsgText(2856)},
      {kZoomOut, width - 41, "minimap\\i_minus", MsgText(2857)},
      {kLargeMinimap, width - 27, "minimap\\i_mini", "확장 미니맵"},
      {kWorldMap, width - 13, "minimap\\i_viewon", MsgText(2859)},
  };
  for (const Row& row : rows)
    if (UIBitmapButton* b = MakeNumberedBitmapButton(row.id, row.x, height - 12, row.stem, row.tip, true))
      buttons_.push_back(b);
  // Sent once buttons_ is filled, so the new buttons take the current on or off state at once.
  SendMsg(this, WindowMsg::Command, kMsgButtonsSwitch);
  const std::vector<worldmap::FacilityMark> marks = facts_.Facilities();
  for (size_t n = 0; n < marks.size(); ++n) {
    const worldmap::FacilityMark& mark = marks[n];
    // The first mark without an icon ends the list; marks after it get no button.
    if (mark.icon.empty()) break;
    auto* button = NewChild<UIBitmapButton>();
    // The bitmap comes before Create because the button's size is read from it; max keeps a side
    // of at least 1 pixel.
    for (int look = 0; look < 3; ++look) button->SetBitmapName(mark.icon, look);
    button->Create(std::max(button->bitmapWidth, 1), std::max(button->bitmapHeight, 1));
    button->Move(0, 0);
    // A mark stays hidden and disabled until kMsgShowFacility gives it a place.
    button->SetShow(false);
    button->SetEnable(false);
    button->SetId(kFirstFacility + int(n));
    button->SetToolTip(mark.name.c_str());
    AddChild(button);
    facilities_[int(n)] = button;
  }
  ApplyFacilityArt();
}

// Moves the icon paths to the folder of the present look. In the new look "Information" becomes
// "dakkminimap", otherwise the reverse. Look 0 decides for looks 0 to 2, and look 3 is set again
// as it was. A second run finds no word to swap, so repeating it does no harm.
void UIMinimapZoomWnd::ApplyFacilityArt() {
  const bool newLook = facts_.NewLook();
  for (auto& [index, button] : facilities_) {
    std::string looks[4];
    for (int look = 0; look < 4; ++look) looks[look] = button->BitmapName(look);
    const std::string from = newLook ? "Information" : "dakkminimap", to = newLook ? "dakkminimap" : "Information";
    if (looks[0].find(from) != std::string::npos)
      for (int look = 0; look < 3; ++look) looks[look] = SwapWord(looks[look], from, to);
    for (int look = 0; look < 4; ++look)
      if (!looks[look].empty()) button->SetBitmapName(looks[look], look);
  }
}

void UIMinimapZoomWnd::Command(int control, intptr_t a) {
  worldmap::MinimapSettings& settings = facts_.Settings();
  UIWindowMgr* manager = Manager();
  switch (control) {
    case kFacilityButton:
      settings.facilitiesShown = !settings.facilitiesShown;
      for (auto& [index, button] : facilities_) button->SetEnable(settings.facilitiesShown);
      Invalidate();
      return;
    case kZoomIn:
      if (manager) manager->SetMinimapZoom(ZoomIn(manager->MinimapZoom()));
      return;
    case kZoomOut:
      if (manager) manager->SetMinimapZoom(ZoomOut(manager->MinimapZoom()));
      return;
    case kLargeMinimap:
      if (!manager) return;
      if (facts_.LargeMinimapAllowed()) {
        // DeleteWindow answers false when there was nothing to close, which makes the button a
        // toggle.
        if (!manager->DeleteWindow(kLargeMinimapWindow)) manager->MakeWindow(kLargeMinimapWindow);
      } else {
        manager->ShowMessageBox(MsgText(2767), 0, true, false, 0, "메시지", 280, 120, 0);
      }
      return;
    case kWorldMap:
      if (manager && !manager->DeleteWindow(kWorldMapWindow)) manager->MakeWindow(kWorldMapWindow);
      return;
    case kMsgHideFacility: {
      const auto found = facilities_.find(int(a));
      if (found != facilities_.end()) {
        found->second->SetShow(false);
        found->second->SetEnable(false);
      }
      Invalidate();
      return;
    }
    case kMsgButtonsSwitch:
      for (UIBitmapButton* button : buttons_) button->SetEnable(facts_.MinimapButtonsOn());
      Invalidate();
      return;
    default: break;
  }
  if (control >= kFirstFacility && facilities_.count(control - kFirstFacility)) {
    // The marks are fetched anew and may differ from those OnCreate saw, so the index is checked
    // again. Control 1003 means mark 3.
    const std::vector<worldmap::FacilityMark> marks = facts_.Facilities();
    const size_t n = size_t(control - kFirstFacility);
    if (n >= marks.size() || marks[n].icon.empty()) return;
    std::string map = facts_.CurrentMapStem();
    // Cuts the name at its first dot; without a dot, find gives npos and the whole name stays.
    map = map.substr(0, map.find('.'));
    facts_.Navigation().StartNavigation(map, marks[n].x, marks[n].y);
  }
}

intptr_t UIMinimapZoomWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message == WindowMsg::ArtChanged) {
    ApplyFacilityArt();
    return 0;
  }
  if (message == WindowMsg::Command) {
    // Handled here because Command receives only one argument besides the control.
    if (a1 == kMsgShowFacility) {
      // (index, screen x, screen y): the mark's place in this window.
      const auto found = facilities_.find(int(a2));
      if (found != facilities_.end()) {
        found->second->SetEnable(true);
        found->second->SetShow(true);
        // The place arrives in screen pixels, and children are placed relative to the window:
        // screen x 700 with the window at 640 gives 60.
        found->second->Move(int(a3) - GetX(), int(a4) - GetY());
      }
      Invalidate();
      return 0;
    }
    Command(int(a1), a2);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIMinimapZoomWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  const int w = GetWidth(), h = GetHeight();
  if (facts_.NewLook()) {
    // The cast lets a stored -1 compare equal to 0xFFFFFFFF.
    const bool opaque = Manager() && uint32_t(Manager()->GetLayoutValue("M_MINIMAPARGB")) == 0xFFFFFFFFu;
    DrawTextOutlined(w - 28, 4, opaque ? "100%" : "50%", 0, 0xFFFFFF, 0, 0, 12, false, false);
  }
  const auto [x, y] = facts_.PlayerCell();
  char text[32];
  std::snprintf(text, sizeof text, " %d  %d", x, y);
  // The black copy one pixel to the left gives the white text an edge against the map.
  DrawText(19, h - 12, text, 0, 0, 12, 0x000000, false, false);
  DrawText(20, h - 12, text, 0, 0, 12, 0xFFFFFF, false, false);
}

void UIMinimapZoomWnd::OnMouseHover(int x, int y) {
  const int w = GetWidth();
  // The zone around the opacity label: in a window 128 wide, x 99 to 127 and y 1 to 16.
  if (w - 30 < x && x < w && 1 <= y && y <= 16) {
    const std::string text = facts_.BehaviourText();
    if (!text.empty() && Context()) {
      int ax = 0, ay = 0;
      GetAbsolutePos(&ax, &ay);
      Context()->mode.ShowBalloonText(text, ax + 40, ay - 28, -1, false, false);
    }
  }
  UIFrameWnd::OnMouseMove(x, y);
}
