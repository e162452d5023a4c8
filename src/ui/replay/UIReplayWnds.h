/*
 * Declares three frame windows that each work on a replay control handed in at construction and
 * kept by reference, so that object has to outlive them. Their child controls are raw pointers
 * that start out null, and the accessors hand them out unchecked, so a caller that comes before
 * they are set gets null. Messages reach each window through its HandleMsg override and drawing
 * goes through OnDraw; the two bars also answer true to WantsRefresh.
 */
#pragma once
// The replay windows: the file selection (186), the playback bar (187) and
// the recording bar (198), with the list and button that serve them.
#include <cstdint>
#include <string>

#include "ui/info/InfoWindowPorts.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/controls/UIListBox.h"
#include "ui/manager/WindowId.h"

// Forward declarations are enough here because the header only uses pointers and references to
// these types. A source file that calls into one of them needs its full header.
class LayoutRecord;
class UIBarGraph4;

class UICheckBox;
class UIEditCtrl;
class UIStaticBitmap;
class UIStaticText;
class WindowRegistry;
struct WndInfo;

// A list box that reports every click to its parent (message 80).
class UIReplayListBox : public UIListBox {
 public:
  void OnLBtnDown(int x, int y) override;
};

// A bitmap button whose release always reaches its window, followed by message 35.
class UIReplayButton : public UIBitmapButton {
 public:
  void OnLBtnUp(int x, int y) override;
};

class UISelectReplayDataWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SelectReplayData;
  explicit UISelectReplayDataWnd(ui::ReplayControl& replay) : replay_(replay) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // The defaults are repeated because C++ does not carry default arguments over to an override;
  // without them a call through this type would have to pass all six arguments.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void ShowReplayInfo();
  UIReplayListBox* List() const { return list_; }
  // There is no range check: k must be 0 to 4, the bounds of labels_.
  UIStaticText* InfoLabel(int k) const { return labels_[k]; }

 private:
  void StartPlayback();
  ui::ReplayControl& replay_;
  UIReplayListBox* list_ = nullptr;
  UIStaticText* labels_[5] = {};
};

class UIReplayControlWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ReplayControl;
  explicit UIReplayControlWnd(ui::ReplayControl& replay) : replay_(replay) {}
  // The answer is a constant, whether or not a replay is playing; the selection window keeps the
  // base class's answer.
  bool WantsRefresh() override { return true; }
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void RefreshTexts();
  UIStaticText* TimeText() const { return time_; }
  UIStaticText* SpeedText() const { return speed_; }
  UIStaticText* LocationText() const { return location_; }
  UIReplayButton* PlayButton() const { return play_; }
  UIReplayButton* PauseButton() const { return pause_; }
  // The progress bar and the values it shows: the played and the total time in ms.
  UIBarGraph4* Progress() const { return progress_; }
  int32_t PlayedMs() const { return played_; }
  int32_t TotalMs() const { return total_; }

 private:
  ui::ReplayControl& replay_;
  UIReplayButton* play_ = nullptr;
  UIReplayButton* pause_ = nullptr;
  int32_t playing_ = 0;
  UIBarGraph4* progress_ = nullptr;
  int32_t played_ = 0, total_ = 0;
  UIStaticText* time_ = nullptr;
  UIStaticText* speed_ = nullptr;
  UIStaticText* location_ = nullptr;
};

class UIReplayRECControlWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ReplayRecordControl;
  // mode_ has no default initializer, so the constructor has to set it. No child exists yet at
  // this point, which is why nothing here acts on the mode.
  UIReplayRECControlWnd(ui::ReplayControl& replay, int mode) : replay_(replay), mode_(mode) {}
  ~UIReplayRECControlWnd() override;
  bool WantsRefresh() override { return true; }
  void StoreLayout() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void ApplyMode();
  void Tick();

  int32_t Mode() const { return mode_; }
  // n indexes boxes_ directly and must be 0 to 9. The name box and the repeat box are separate
  // members, outside this range.
  UICheckBox* OptionBox(int n) const { return boxes_[n]; }
  UICheckBox* NameBox() const { return nameBox_; }
  UIEditCtrl* NameEdit() const { return nameEdit_; }
  UIStaticText* TimeText() const { return time_; }
  int ShownMark() const;

 private:
  void OnOption(UIWindow* sender, int state);
  void ConfirmName();
  void Place(UIWindow* child, int x, int y);
  uint32_t Now() const;

  ui::ReplayControl& replay_;
  int32_t mode_;
  UIBitmapButton* buttons_[6] = {};  // start, stop, name, options, back, close
  UIStaticBitmap* marks_[5] = {};
  UIStaticText* time_ = nullptr;
  UIStaticText* caption_ = nullptr;
  uint32_t lastTick_ = 0;
  UICheckBox* boxes_[10] = {};
  uint8_t options_[10] = {};
  UICheckBox* nameBox_ = nullptr;
  UICheckBox* repeatBox_ = nullptr;
  uint8_t nameFlag_ = 0, repeatFlag_ = 0;
  UIEditCtrl* nameEdit_ = nullptr;
  // The window manager's layout record that message 34 hands in.
  LayoutRecord* layout_ = nullptr;
  bool applying_ = false;
};

// The windows take the control by reference while this takes a pointer, so the object must stay
// alive for as long as a registered window can exist.
void RegisterReplayWindows(WindowRegistry& registry, ui::ReplayControl* replay);
