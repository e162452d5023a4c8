#pragma once
// The small notices of play: the item-obtained notice (58) that fades after
// five seconds without news, and the level-up (21), job level-up (49) and
// quest (143) notices whose one button opens the related window.
#include <cstdint>
#include <string>

#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class MileageRecordPort;
class WindowRegistry;

class UINotifyItemObtainWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::NotifyItemObtain;
  static constexpr uint32_t kShownMs = 5000;
  // The window width for a measured text width: text + 54, plus 28 unless
  // that is a multiple of 28, at least 34.
  static int WidthFor(int textWidth);

  void OnProcess() override;
  void OnDraw() override;
  bool AcceptsMouse() override { return false; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  const std::string& Text() const { return text_; }
  const std::string& IconId() const { return iconId_; }
  bool Zeny() const { return zeny_ != 0; }

 private:
  void DrawNoticeText(int x, int width, const std::string& text, size_t markStart, size_t markEnd, uint32_t mark);

  std::string iconId_;
  std::string text_;
  int32_t zeny_ = 0;
  uint32_t stamp_ = 0;
  ITEM_INSTANCE item_;
  bool identified_ = false;
};

// The one-button notices: the button (187) opens the target window.
class UINotifyLevelUpWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::NotifyLevelUp;
  static constexpr int kButton = 187;
  void OnCreate(int width, int height) override;
  void OnDraw() override {}
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 protected:
  virtual void Open();
};

class UINotifyJobLevelUpWnd : public UINotifyLevelUpWnd {
 public:
  static constexpr int kWindowId = WindowId::NotifyJobLevelUp;

 protected:
  void Open() override;
};

class UINotifyQuestWnd : public UINotifyLevelUpWnd {
 public:
  static constexpr int kWindowId = WindowId::NotifyQuest;
  void OnCreate(int width, int height) override;

 protected:
  void Open() override;
};

// The mileage panel writes into the mileage record when one is given.
void RegisterNoticeWindows(WindowRegistry& registry, MileageRecordPort* mileage = nullptr);
