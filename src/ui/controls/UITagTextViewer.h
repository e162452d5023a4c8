#pragma once
// The tag-text viewer: a marked-up text laid out by the line cutter into text
// pieces and link buttons (its children), scrolled by a vertical bar when it
// is taller than the viewer, with the actions of its links: web addresses
// (http and https only, in the desktop's browser), items, tips, quests and
// navigation. Owners feed it texts with message 29; every text lays the whole
// text out again from the top.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/UIScrollBar.h"
#include "ui/core/UIWindow.h"

namespace TagTextViewer {

// The scrolling part: children at fixed content positions moved by the
// scroll position, and a vertical bar along the right edge.
class UIScroll : public UIWindow {
 public:
  ~UIScroll() override;
  void OnCreate(int width, int height) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void UpdateScroll();
  // Switches the bar to its own art: thumb, track, up and down arrow names.
  void SetScrollBarArt(const std::string& thumb, const std::string& track, const std::string& up,
                       const std::string& down);
  int32_t ScrollPos() const { return scrollPos_; }
  UIScrollBar* Bar() const { return bar_; }

 protected:
  int32_t scrollPos_ = 0;
  UIScrollBar* bar_ = nullptr;
  std::map<UIWindow*, std::pair<float, float>> positions_;
};

}  // namespace TagTextViewer

// What a link of the viewer starts outside the window system.
struct TagLinkActions {
  // Opens a web address (http and https only).
  std::function<bool(const std::string& url)> openWebPage;
  // The navigation service: StartNavigation and SetSearchTarget.
  std::function<void(const std::string& target, int kind, int flags, bool extraSwitch, int x, int y, int extra)>
      startNavigation;
  std::function<void(const std::string& target, int kind, int value)> setSearchTarget;
  // The tip box's page and the quest link of the running game mode.
  std::function<void(UIWindow* tipbox, int page)> showTip;
  std::function<void(int link, int quest)> openLinkWindow;
};

// Carries out a clicked text link of a kind (432 web address, 433 map
// position, 459 item, 512 tip, 534 quest) with the link's fields; nothing
// without the fields a kind reads.
void OpenTextLink(UIWindow& from, TagLinkActions* actions, int kind, const std::vector<std::string>& fields);
void OpenNaviLink(TagLinkActions* actions, const std::vector<std::string>& fields);

class UITagTextViewer : public TagTextViewer::UIScroll {
 public:
  UITagTextViewer() = default;
  ~UITagTextViewer() override = default;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  virtual void Clear();
  void AddLine(const std::string& text);
  // Adds a text as AddLine does and scrolls to it: to the end of the text, or,
  // when the new text is taller than the viewer, to the new text's top.
  void AddLineInView(const std::string& text);
  void SetAlign(int kind);
  bool FitHeight(int minimum);
  int GetContentHeight() const;
  // Carries out a clicked link (the button's kind and fields).
  void OnLinkClicked(int kind, const std::vector<std::string>& fields);

  uint32_t background = 0xFFFFFF;
  int32_t textWidth = 0;
  int32_t lineSpacing = 6;
  int32_t leftMargin = 3;
  int32_t topMargin = 4;
  uint32_t textColour = 0;
  int32_t fontSize = 12;
  uint16_t fontFlags = 0;
  uint8_t outline = 0;
  const uint32_t outlineColour = 0xFFFFFF;
  uint8_t hAlign = 0;
  uint8_t vAlign = 3;
  std::vector<std::string> lines;

 private:
  void Rebuild();
};
