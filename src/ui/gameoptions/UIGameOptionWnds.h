#pragma once
// Three small windows: the game option window opened with Esc (155: leave,
// restart, hot keys, graphics...; which buttons it shows depends on whether
// the player is dead and can restart in place), the rebirth window (129) and
// the job list (170) that sends the jobs the player recruits.
#include <cstdint>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/gameoptions/GameOptionPorts.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class WindowRegistry;

class UIEscOptionWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::EscOption;
  // 0 alive, 1 dead, 2 dead with a way to rise in place.
  explicit UIEscOptionWnd(ui::GameOptionServices& services);
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  int State() const { return state_; }
  // The button of a command (null when none).
  UIBitmapButton* Button(int command) const;

 private:
  ui::GameOptionServices& services_;
  int state_ = 0;
  int titleHeight_ = 17;
  std::vector<UIBitmapButton*> buttons_;
};

class UIRebirthWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Rebirth;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

class UIJobListWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::JobList;
  static constexpr int kJobs = 6;
  explicit UIJobListWnd(ui::GameOptionServices& services) : services_(services) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  const std::vector<UICheckBox*>& JobBoxes() const { return boxes_; }
  // The packet OK sends for the ticks (empty when no job is ticked).
  std::vector<uint8_t> JobPacket() const;

 private:
  void FillJobs();
  ui::GameOptionServices& services_;
  std::vector<UICheckBox*> boxes_;
  std::vector<int16_t> jobs_;
  LayoutRecord* layout_ = nullptr;
};

void RegisterGameOptionWindows(WindowRegistry& registry, ui::GameOptionServices* services);
