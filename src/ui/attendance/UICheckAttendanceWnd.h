#pragma once
// The daily attendance window (328): the event's days with each day's reward,
// the days attended stamped, today's day blinking while it can be claimed
// (a click sends 0x0AEF), the event period and the days left, and a strip of
// banners the scripts add. The server's state comes as message 34: attended
// days x 10 plus a digit, 0 when today can be claimed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"

class ITEM_INSTANCE;
class UIBmpTextButton;
class WindowRegistry;

struct CheckAttendanceBannerInfo {
  std::string image;
  std::string link;
  int32_t windowId = 0;
  int32_t parameter = 0;
};

class AttendanceWindowData : public ui::WindowPort {
 public:
  // The reward table (none when its file did not load: no days, no period).
  virtual bool HasTable() = 0;
  virtual int32_t DayCount() = 0;
  virtual int32_t StartDate() = 0;
  virtual int32_t EndDate() = 0;
  virtual void Reward(int32_t day, int32_t& itemId, int32_t& count) = 0;
  virtual int32_t DaysLeft() = 0;
  virtual std::string ServerName() = 0;
  virtual std::string ItemName(int32_t itemId) = 0;
  // Runs the script that adds the banners through the callback; false when it fails.
  virtual bool FillBanners(const std::function<void(const CheckAttendanceBannerInfo&)>& add) = 0;
  // Opens a banner's web address (http and https only); false when refused.
  virtual bool OpenLink(const std::string& link) = 0;
};

// True for the addresses a banner may open: http:// or https:// (any case).
bool IsWebAddress(const std::string& link);

class UICheckAttendanceWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 328;
  static constexpr int kTodaySlot = 179, kCloseId = 196, kCashShopId = 318;
  static constexpr int kWidth = 488, kHeight = 413, kBannerHeight = 42;

  explicit UICheckAttendanceWnd(AttendanceWindowData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  // Over a day: the name of its reward as a balloon 20 pixels above the mouse.
  void OnMouseHover(int x, int y) override;
  // On a day: the description of its reward (window 12).
  void OnRBtnDown(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The slot index (0-19) under a window point, or -1.
  int HitTestSlot(int x, int y) const;
  int32_t Attended() const { return attended_; }
  bool Claimable() const { return claimable_; }
  int32_t DaysLeft() const { return daysLeft_; }
  const std::vector<CheckAttendanceBannerInfo>& Banners() const { return banners_; }
  // A click on the banner strip (selected banner).
  void ClickBanner();
  void SelectBanner(size_t index);
  UIBmpTextButton* CloseButton() const { return close_; }
  // The status lines as drawn (fitted to 112 pixels).
  std::vector<std::string> StatusLines() const;

 private:
  int Top() const { return banners_.empty() ? 0 : kBannerHeight; }
  bool OnBanner(int x, int y) const;
  // The reward of the day of a slot (false past the days).
  bool SlotItem(int slot, ITEM_INSTANCE& item);
  UIBmpTextButton* close_ = nullptr;
  AttendanceWindowData& data_;
  int32_t dayCount_ = 0;
  bool claimable_ = false;
  int32_t attended_ = 0;
  int32_t daysLeft_ = 0;
  int todayLook_ = 0;
  std::vector<CheckAttendanceBannerInfo> banners_;
  size_t selectedBanner_ = 0;
};

void RegisterAttendanceWindows(WindowRegistry& registry, AttendanceWindowData* data);
