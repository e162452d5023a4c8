#pragma once
// The party settings (53), the party-forming window (207) and the party
// invitation (208). One settings class serves three layouts chosen by the
// height: the settings of the party the player is in (245 high: experience,
// pickup and distribution rules), the rules of a party still to be formed
// (180 high) and the forming window with the party's name (220 high). Only
// the leader changes rules, and OK sends them only when they changed. The
// invitation asks for a character name and stays open for further names.
#include <array>
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIEditCtrl;
class UIRadioBtn;
class WindowRegistry;

class UIPartySettingWnd : public UIFrameWnd {
 public:
  static constexpr int kOk = 179, kCancel = 180, kClose = 196, kRadio = 210;
  // The layouts by window height: 245, 180 and 220.
  static constexpr int kInParty = 70, kToForm = 5, kForming = 50;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int Layout() const { return layout_; }
  // The chosen index of each pair: experience, pickup, distribution.
  const std::array<int32_t, 3>& Rules() const { return rules_; }
  UIRadioBtn* Radio(int pair, int index) const { return radios_[size_t(pair)][size_t(index)]; }
  UIEditCtrl* NameEdit() const { return name_; }

 protected:
  void ReadRules();
  void ShowRules();
  bool MayChange() const;
  void PressOk();
  void PickRadio(UIWindow* sender);
  void RedLine(int message);

  std::array<std::array<UIRadioBtn*, 2>, 3> radios_{};
  std::array<int32_t, 3> rules_{};
  LayoutRecord* record_ = nullptr;
  UIEditCtrl* name_ = nullptr;
  int layout_ = kToForm;
};

class UIPartyInvitationToWnd : public UIPartySettingWnd {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

void RegisterPartySettingWindows(WindowRegistry& registry);
