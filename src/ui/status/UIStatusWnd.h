#pragma once
// The status window (id 11): the six basic stats with their bonuses and raise
// costs, the derived combat values, the status points and the guild; an
// expanded view adds the six trait stats with their own raise buttons. The
// values are read from the client state each time the window draws; the
// status handlers send message 35 when they change.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/status/StatusWindowPorts.h"

class LayoutRecord;
class UIBitmapButton;
class UIBmpTextButton;

class UIStatusWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Status;
  static constexpr int kTitleHeight = 17;
  static constexpr int kCollapsedHeight = 141, kExpandedHeight = 241, kWidth = 280;
  // Controls.
  static constexpr int kClose = 196, kMinimise = 197, kFirstRaise = 200, kFirstTraitRaise = 546, kExpand = 545;

  explicit UIStatusWnd(ui::StatusWindowData& data) : data_(data) {}

  bool WantsRefresh() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Checks the saved layout (the defaults replace a refused one) and places
  // the raise buttons.
  void RefreshLayout();
  // The attack-speed figure of an attack-delay value: (2000 - A) / 10.
  static int AttackSpeed(int32_t delay) { return (2000 - delay) / 10; }

  bool Expanded() const { return expanded_ != 0; }
  int FullHeight() const { return fullHeight_; }
  UIBitmapButton* RaiseButton(int i) const { return raise_[i]; }
  UIBitmapButton* TraitButton(int i) const { return traitRaise_[i]; }

 private:
  int BonusColumn(const std::string& value) const;
  void PlaceButtons();
  void ToggleMinimise();
  void ToggleExpand();
  void Raise(int stat);
  void RaiseTrait(int trait);
  int64_t TraitCost(int trait) const;

  ui::StatusWindowData& data_;
  UIBitmapButton* raise_[6] = {};
  UIBitmapButton* traitRaise_[6] = {};
  UIBmpTextButton* expand_ = nullptr;
  LayoutRecord* record_ = nullptr;
  int32_t fullHeight_ = kCollapsedHeight;
  uint8_t expanded_ = 1;
};
