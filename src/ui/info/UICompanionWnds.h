#pragma once
// The companion information windows: the pet (88), the homunculus (113) and
// the mercenary (125), and the monster report (77).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/info/CompanionBands.h"
#include "ui/info/InfoWindowPorts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;

class UIBarGraph4;
class UIBarGraphHomun;
class UIBarGraphPlayer;
class UICheckBox;
class UIEditCtrl2;
class UIINT64BarGraph;
class UIPetInfoBarGraph;
struct WndInfo;
class WindowRegistry;

// Message 34's layout check of the companion windows.
void CheckCompanionLayout(WndInfo* info, int screenWidth, int screenHeight, int defaultHeight);

// What the pet, homunculus and mercenary windows share: the saved layout
// (message 34 hands it in, checked; closing writes the place back) and the
// confirmation box a window may have open (deleted with the window).
class UICompanionFrame : public UIFrameWnd {
 public:
  ~UICompanionFrame() override;
  void StoreLayout() override;

 protected:
  // Message 34: keeps the window manager's layout record, checks it and
  // moves there.
  void TakeLayout(intptr_t record, int defaultHeight);
  LayoutRecord* layout_ = nullptr;
  UIWindow* confirm_ = nullptr;
};

struct PetMenuEntry {
  std::string text;
  int32_t command;
  int32_t value;
};

class UIPetInfoWnd : public UICompanionFrame {
 public:
  static constexpr int kWindowId = WindowId::PetInfo;
  UIPetInfoWnd(ui::CompanionData& data, ui::PetEvolution& evolution) : data_(data), evolution_(evolution) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void UpdateIntimacy();
  // The name edit shows a name the server gave the pet.
  void ShowName(const std::string& name);
  std::vector<PetMenuEntry> MenuEntries();
  const std::string& IntimacyText() const { return intimacyText_; }
  UIPetInfoBarGraph* IntimacyBar() const { return bar_; }

 private:
  void Rename();
  void OpenMenu();
  void RunCommand(int command, int value);

  ui::CompanionData& data_;
  ui::PetEvolution& evolution_;
  UIEditCtrl2* name_ = nullptr;
  UIPetInfoBarGraph* bar_ = nullptr;
  std::string intimacyText_;
};

class UIHomunInfoWnd : public UICompanionFrame {
 public:
  static constexpr int kWindowId = WindowId::HomunculusInfo;
  explicit UIHomunInfoWnd(ui::CompanionData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // The experience bar's value and maximum (the homunculus's packets set them).
  void ShowExperience(int64_t experience, int64_t needed);

 private:
  void Rename();
  ui::CompanionData& data_;
  UIEditCtrl2* name_ = nullptr;
  UIBarGraphHomun* firstBar_ = nullptr;
  UIBarGraphHomun* secondBar_ = nullptr;
  UIINT64BarGraph* experienceBar_ = nullptr;
  UIBarGraph4* hungerBar_ = nullptr;
  // The hunger pair the hunger bar watches, refreshed every frame.
  int32_t hunger_[2] = {};
};

class UIMerInfoWnd : public UICompanionFrame {
 public:
  static constexpr int kWindowId = WindowId::MercenaryInfo;
  explicit UIMerInfoWnd(ui::CompanionData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 private:
  ui::CompanionData& data_;
  UIBarGraphPlayer* bars_[2] = {};
};

// The monster record of packet 0x018C (29 bytes).
struct MonsterRecord {
  int16_t classId = 0, level = 0, size = 0;
  int32_t hp = 0;
  int16_t value12 = 0, race = 0, value16 = 0, element = 0;
  uint8_t rates[9] = {};
  // Reads the packet; false when it is shorter than 29 bytes.
  static bool Read(const uint8_t* data, size_t length, MonsterRecord* out);
};

class UIMonsterInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::MonsterInfo;
  explicit UIMonsterInfoWnd(ui::CompanionData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  const MonsterRecord& Record() const { return record_; }
  std::string MonsterName();

 private:
  ui::CompanionData& data_;
  MonsterRecord record_;
  int32_t actorId_ = 0;
};

void RegisterCompanionWindows(WindowRegistry& registry, ui::CompanionData* data, ui::PetEvolution* evolution);
