#pragma once
// The account-limited sale registration tool (340), an operator's window:
// an item looked up by its database name, the count to sell, the sale's
// start and end (month, day, hour, minute) and a rental period, registered
// or deleted on the server; the server's answers go to a log view.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIBitmapButton;
class UIEditCtrl;
class UIStaticText;
class UITextViewer;
class WindowRegistry;

class UIAccountLimitedToolWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::AccountLimitedTool;
  static constexpr int kClose = 196, kSearch = 316, kAdd = 556, kDelete = 206;
  static constexpr int kEdits = 13;
  enum Edit { kName, kCount, kStartMonth, kStartDay, kStartHour, kStartMinute, kEndMonth, kEndDay, kEndHour,
              kEndMinute, kRentalDays, kRentalHours, kRentalMinutes };

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  UIEditCtrl* EditAt(int index) const { return edits_[size_t(index)]; }
  const std::vector<std::string>& LogLines() const { return log_; }
  bool AddEnabled() const;
  bool DeleteEnabled() const;
  bool Locked() const { return locked_; }
  const UIStaticText* ItemNumber() const { return number_; }
  // The seconds since 1970 of a local time this year's (the current local
  // date's year), as the registration packet carries it.
  static int64_t LocalTime(const std::tm& today, int month, int day, int hour, int minute);

 private:
  void Log(const std::string& line);
  void Refuse(int message, int edit);
  void Search();
  void Add();
  void Answer(int kind, int value);
  void SetLocked(bool locked);
  int Number(int edit);

  std::array<UIEditCtrl*, kEdits> edits_{};
  UIStaticText* number_ = nullptr;
  UITextViewer* viewer_ = nullptr;
  UIBitmapButton* search_ = nullptr;
  UIBitmapButton* add_ = nullptr;
  UIBitmapButton* delete_ = nullptr;
  std::vector<std::string> log_;
  bool locked_ = true;
};

void RegisterAccountLimitedToolWindow(WindowRegistry& registry);
