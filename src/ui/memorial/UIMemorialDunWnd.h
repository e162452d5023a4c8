#pragma once
// The memorial dungeon window (137): the booked dungeon's state (waiting in
// the queue with a position, ready to enter before a deadline, or running
// with a time limit) and, for the party leader of a dungeon ready to enter,
// the button that destroys it.
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class UIBasicButton;
class WindowRegistry;

namespace state {
struct MemorialRecord;
}

namespace ui {

class MemorialFacts : public WindowPort {
 public:
  virtual const state::MemorialRecord& Dungeon() = 0;
  virtual bool PartyLeader() = 0;
  // The window manager's shown flag.
  virtual void SetShown(bool shown) = 0;
};

}  // namespace ui

class UIMemorialDunWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::MemorialDungeon;
  static constexpr int kClose = 196, kDestroy = 206, kCancelRequest = 180, kDelete = 179;

  explicit UIMemorialDunWnd(ui::MemorialFacts& facts) : facts_(facts) {}

  void Move(int x, int y) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Places the destroy button by the state (off the window unless the party
  // leader may destroy a dungeon that is ready to enter).
  void Layout();
  const UIBasicButton* DestroyButton() const { return destroy_; }
  // The texts the window draws under its headline, each a line.
  std::vector<std::string> BodyLines() const;
  std::string Headline() const;

 private:
  ui::MemorialFacts& facts_;
  UIBasicButton* destroy_ = nullptr;
};

void RegisterMemorialWindow(WindowRegistry& registry, ui::MemorialFacts* facts);
