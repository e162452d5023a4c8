#pragma once
// The command list (window 112): the chat commands in two columns on two
// tabs, the switchable ones with an on/off icon (tab 0) and a short list of
// further slash commands (tab 1). A click runs the command; hovering shows its
// help text.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class UIScrollBar;
class UITab;
class WindowRegistry;

namespace ui {

struct CommandListEntry {
  std::string name;
  int32_t id = 0;
  int32_t value = -1;  // the switch's present value (-1: none)
};

// The two lists and the scripts' help texts.
class CommandListFacts : public WindowPort {
 public:
  virtual std::vector<CommandListEntry> Entries(int tab) = 0;
  // The help text of a command (empty: none).
  virtual std::string HelpText(const std::string& name, int32_t value) = 0;
};

}  // namespace ui

class UICommandListWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::CommandList;
  static constexpr int kRowHeight = 20, kTop = 17, kColumns = 2, kHelpCommand = 106;

  explicit UICommandListWnd(ui::CommandListFacts* facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void UpdateScrollBar();
  // The entry under a window point of the shown tab (-1: none).
  int HitEntry(int x, int y);

  // ---- read by tests and scenes ----
  int FirstRow() const { return firstRow_; }
  int VisibleRows() const { return visibleRows_; }
  bool Scrollable() const { return scrollable_ != 0; }
  int HotEntry() const { return hot_; }
  const UIScrollBar* ScrollBar() const { return scroll_; }

 private:
  std::vector<ui::CommandListEntry> Shown() { return facts_ ? facts_->Entries(tab_) : std::vector<ui::CommandListEntry>{}; }
  void SetHot(int entry);

  ui::CommandListFacts* facts_;
  UITab* tabs_ = nullptr;
  UIScrollBar* scroll_ = nullptr;
  int tab_ = 0;
  int hot_ = -1;
  int visibleRows_ = 8;
  uint8_t scrollable_ = 0;
  int firstRow_ = 0;
};

void RegisterCommandListWindow(WindowRegistry& registry, ui::CommandListFacts* facts);
