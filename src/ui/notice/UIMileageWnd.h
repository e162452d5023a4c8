#pragma once
// The mileage panel (267) of the internet-café mileage service: a background
// picture, a countdown to the next point and the points collected. A click
// asks the server for the service's exchange dialog (0x0A16); hovering tells
// the most points that can be collected.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

// What the panel writes back into the client state's mileage record: the end
// of the service's notice (no panel on the next map) and the countdown's
// progress.
class MileageRecordPort : public ui::WindowPort {
 public:
  virtual void EndNotice() = 0;
  virtual void SetProgress(int32_t secondsLeft) = 0;
};

class UIMileageWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Mileage;
  static constexpr int kMostPoints = 300;
  static constexpr int kNoMileageMapType = 20;

  explicit UIMileageWnd(MileageRecordPort& record) : record_(record) {}

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int, int) override {}
  void OnMouseMove(int, int) override {}
  void OnLBtnUp(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The time line: "mm : ss" of the seconds left, "-- : --" once every point is in.
  std::string TimeText() const;
  void SetCountdown(int points, int seconds) { points_ = points, seconds_ = seconds; }
  int Seconds() const { return seconds_; }
  // The 26-byte request for the exchange dialog.
  static std::string ExchangeRequest();

 private:
  MileageRecordPort& record_;
  uint32_t lastTick_ = 0;
  int points_ = 0;
  int seconds_ = 0;
  const int background_ = 1;
  std::string tip_;
};

// Without a record the panel writes nothing back.
void RegisterMileageWindow(WindowRegistry& registry, MileageRecordPort* record = nullptr);
