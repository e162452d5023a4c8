#pragma once
// The party booking registration window (168: minimum level, region and map,
// job check boxes in eight groups; its OK sends the registration) and the
// own advertisement's window (164: the advertised level span, a small
// animation and the time since the registration; it cancels the
// advertisement and shows its jobs).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "state/booking/PartyBookingList.h"
#include "ui/booking/BookingRequests.h"
#include "ui/core/UIFrameWnd.h"

class BookingWindowData;
class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;

class UISeekPartyMBWnd : public UIFrameWnd {
 public:
  static constexpr int kOk = 179, kCancel = 180, kClose = 196, kMinimise = 197;
  static constexpr int kGroups = 8;

  explicit UISeekPartyMBWnd(BookingWindowData& data) : data_(data) {}
  void StoreLayout() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void SelectJobGroup(int group);
  const booking_ui::Registration& Body() const { return body_; }
  UIEditCtrl* LevelEdit() const { return level_; }
  UIComboBoxDefWnd* RegionBox() const { return region_; }
  UIComboBoxDefWnd* JobGroupBox() const { return jobGroup_; }
  // The check box of a booking job id (null when none).
  UICheckBox* JobBox(int16_t job) const;

 private:
  void Register();
  void FillMapCombo(int region);

  BookingWindowData& data_;
  UIEditCtrl* level_ = nullptr;
  UIComboBoxDefWnd *region_ = nullptr, *map_ = nullptr, *jobGroup_ = nullptr;
  std::array<std::map<int16_t, UICheckBox*>, kGroups> boxes_;
  std::map<int, std::vector<state::BookingMap>> maps_;
  int group_ = -1;
  int16_t regionIndex_ = 0, mapIndex_ = 0;
  booking_ui::Registration body_;
  bool minimised_ = false;
  int savedHeight_ = 0;
  LayoutRecord* layout_ = nullptr;
};

class UISeekPartyWnd : public UIFrameWnd {
 public:
  static constexpr int kCancel = 196, kMinimise = 197, kRewrite = 279;
  static constexpr uint32_t kStepMs = 1000;

  explicit UISeekPartyWnd(BookingWindowData& data) : data_(data) {}
  void StoreLayout() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The elapsed time as drawn: "hh:mm:ss".
  std::string ElapsedText() const;
  const std::string& Title() const { return title_; }
  int Frame() const { return frame_; }

 private:
  uint32_t Now() const;

  BookingWindowData& data_;
  std::string title_;
  UIBitmapButton *cancel_ = nullptr, *rewrite_ = nullptr;
  int frame_ = 1, type_ = 0;
  uint32_t elapsedMs_ = 0, lastStep_ = 0;
  bool minimised_ = false;
  int savedHeight_ = 0;
  LayoutRecord* layout_ = nullptr;
};
