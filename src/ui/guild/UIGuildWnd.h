#pragma once
// The guild window: one movable frame of 400 x 317 with a strip of six tabs.
// Each tab is a window id of its own (60 + tab); only one exists at a time,
// so switching a tab closes the open one and makes the other at the same
// place. The frame owns what every tab shares (the strip, the switch and its
// access rule, the shared layout record, the close button); a tab's page
// (GuildTabPage) fills the panel below the strip. A page plugs in with one
// row of the tab table (GuildTabRows in UIGuildWindows.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/core/UIFrameWnd.h"
#include "ui/guild/GuildWindowPorts.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIStaticText;
class UIWindowMgr;
class UIGuildWnd;

namespace ui::guild {

constexpr int kWidth = 400, kHeight = 317;
constexpr int kTabCount = 6;                   // tabs with a label
constexpr int kTabWidth = 66;
constexpr int kStripTop = 17, kStripBottom = 41;
constexpr int kCloseId = 196;
// The text of a name not known yet ends with this marker.
constexpr std::string_view kNamelessMarker = "<NAMELESS>";

// The window id of a tab.
constexpr int WindowIdOfTab(int tab) { return WindowId::GuildInfoManage + tab; }
// Whether the guild's tab mask lets the player open a tab (tabs 0 and 3
// always; tab 6 never by a click).
bool TabAllowed(int tab, int32_t tabMask);
// The text up to the first nameless marker.
std::string CutNamelessMarker(std::string_view text);

// One page of the guild window. The frame calls it after its own part; a
// page reaches the frame's drawing and children through the frame.
class GuildTabPage {
 public:
  virtual ~GuildTabPage() = default;
  virtual int TabIndex() const = 0;
  // After the tab labels and the close button exist.
  virtual void OnCreate(UIGuildWnd& frame) { (void)frame; }
  virtual void OnProcess(UIGuildWnd& frame) { (void)frame; }
  // After the strip and the panel frame are drawn.
  virtual void OnDraw(UIGuildWnd& frame) { (void)frame; }
  // After the frame's own handling (title bar drag, tab strip).
  virtual void OnLBtnDown(UIGuildWnd& frame, int x, int y) { (void)frame; (void)x; (void)y; }
  virtual void OnRBtnDown(UIGuildWnd& frame, int x, int y) { (void)frame; (void)x; (void)y; }
  virtual void OnRBtnUp(UIGuildWnd& frame, int x, int y) { (void)frame; (void)x; (void)y; }
  virtual void OnWheel(UIGuildWnd& frame, int delta) { (void)frame; (void)delta; }
  // After the frame was invalidated.
  virtual void OnInvalidate(UIGuildWnd& frame) { (void)frame; }
  // A message the page answers; nullopt hands it on to the frame.
  virtual std::optional<intptr_t> OnMessage(UIGuildWnd& frame, UIWindow* sender, WindowMsg message, intptr_t a1,
                                            intptr_t a2) {
    (void)frame; (void)sender; (void)message; (void)a1; (void)a2;
    return std::nullopt;
  }
};

// How a tab's page is made: the window class name of its window id and the
// page's constructor (the rows stand in tab order).
struct GuildTabRow {
  const char* className;
  std::unique_ptr<GuildTabPage> (*make)(GuildWindowData& data);
};

}  // namespace ui::guild

class UIGuildWnd : public UIFrameWnd {
 public:
  UIGuildWnd(ui::GuildWindowData& data, std::unique_ptr<ui::guild::GuildTabPage> page);
  ~UIGuildWnd() override;

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  void Invalidate() override;
  void StoreLayout() override;
  // 34 (the layout record), 60 refresh, 69 switch to a tab, 6 with 196
  // closes the guild window; the page sees every message first.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int TabIndex() const { return page_->TabIndex(); }
  ui::GuildWindowData& Data() const { return data_; }
  ui::guild::GuildTabPage& Page() const { return *page_; }
  UIStaticText* TabLabel(int tab) const { return labels_[size_t(tab)]; }
  // Closes the whole guild window (every tab).
  void CloseGuildWindow();
  // Sends a game-mode message (no-op without a context).
  intptr_t ModeMsg(int message, intptr_t a1 = 0, intptr_t a2 = 0);
  // Asks the server for a page of guild data (0 basics, 1 members, 2
  // positions, 4 relations): the guild record notes the request.
  void RequestPage(int page);

 private:
  void CreateTabLabels();
  void SwitchTab(int tab);

  ui::GuildWindowData& data_;
  std::unique_ptr<ui::guild::GuildTabPage> page_;
  LayoutRecord* layout_ = nullptr;
  std::array<UIStaticText*, ui::guild::kTabCount> labels_{};
};
