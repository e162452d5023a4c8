#pragma once
// The neutral answers of the ports of ui/attendance/UICheckAttendanceWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/attendance/UICheckAttendanceWnd.h"

class FakeAttendanceWindowData : public AttendanceWindowData {
 public:
  bool HasTable() override { return false; }
  int32_t DayCount() override { return 0; }
  int32_t StartDate() override { return 0; }
  int32_t EndDate() override { return 0; }
  void Reward(int32_t day, int32_t& itemId, int32_t& count) override { (void)day, itemId = 0, count = 0; }
  int32_t DaysLeft() override { return 0; }
  std::string ServerName() override { return {}; }
  std::string ItemName(int32_t itemId) override { return std::to_string(itemId); }
  bool FillBanners(const std::function<void(const CheckAttendanceBannerInfo&)>& add) override {
    (void)add;
    return false;
  }
  bool OpenLink(const std::string& link) override { (void)link; return false; }
};
