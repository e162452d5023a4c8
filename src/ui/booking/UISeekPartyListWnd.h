#pragma once
// The party booking list (window 169): the search filters (level, region and
// map, job), the advertisements of the client state's booking list five rows
// at a time, a whisper to an advertiser, the "more" row, the alarm check box
// and the buttons that open the registration and help windows. The help
// window (173) shows the help script's text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "state/booking/PartyBookingList.h"
#include "ui/core/UIFrameWnd.h"

class BookingWindowData;
class LayoutRecord;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIScrollBar;
class UIStaticText;
class UITextViewer;
class WindowRegistry;

class UISeekPartyListWnd : public UIFrameWnd {
 public:
  // Controls of the window.
  static constexpr int kOk = 196, kMinimise = 197, kRedraw = 279, kHelp = 338, kFind = 360, kRecruit = 373,
                       kMore = 375, kWhisper = 376;
  static constexpr int kRowsShown = 5, kRowHeight = 40, kRowsTop = 120;

  explicit UISeekPartyListWnd(BookingWindowData& data) : data_(data) {}
  void StoreLayout() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The row index under a point of the window; -1 for none.
  int GetEntryAt(int x, int y);
  void UpdateScrollBar();
  // Whether an advertisement matches the last search sent.
  bool MatchesFilter(const state::PartyBookingRecord& record) const { return lastSearch_.Matches(record); }
  // The alarm when its check box is ticked.
  void PlayAlarm();
  bool AlarmChecked() const;

  int TopRow() const { return top_; }
  int Selected() const { return selected_; }
  const std::string& Title() const { return titleText_; }
  UIEditCtrl* LevelEdit() const { return level_; }
  UIComboBoxDefWnd* RegionBox() const { return region_; }
  UIComboBoxDefWnd* JobGroupBox() const { return jobGroup_; }
  UIComboBoxDefWnd* JobBox() const { return job_; }
  UICheckBox* AlarmBox() const { return alarm_; }

 private:
  void Search(bool nextPage);
  void ActOnSelected();
  int Scroll(int rows);
  void FillMapCombo(int region);
  void FillJobCombo(int category);
  void BuildJobLists();
  void LoadMapList();
  void Box(const std::string& text);
  state::PartyBookingList* List() const;
  size_t RowCount() const;

  BookingWindowData& data_;
  UIStaticText* title_ = nullptr;
  UIEditCtrl* level_ = nullptr;
  UIComboBoxDefWnd *region_ = nullptr, *map_ = nullptr, *jobGroup_ = nullptr, *job_ = nullptr;
  UICheckBox* alarm_ = nullptr;
  UIScrollBar* scroll_ = nullptr;
  std::string titleText_;
  std::map<int, std::vector<state::BookingMap>> maps_;
  std::vector<std::vector<std::string>> jobNames_;
  int regionIndex_ = 0, mapIndex_ = 0, category_ = -1, jobIndex_ = 1;
  state::BookingSearch lastSearch_;
  int top_ = 0, selected_ = -1;
  bool minimised_ = false, scrolling_ = false;
  int savedHeight_ = 0;
  LayoutRecord* layout_ = nullptr;
};

class UIPartyBookingHelpWnd : public UIFrameWnd {
 public:
  explicit UIPartyBookingHelpWnd(BookingWindowData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UITextViewer* Viewer() const { return viewer_; }

 private:
  BookingWindowData& data_;
  UITextViewer* viewer_ = nullptr;
};

// The four booking windows' classes in the window registry.
void RegisterBookingWindows(WindowRegistry& registry, BookingWindowData* data);
