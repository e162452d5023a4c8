#pragma once
// The grade-enchant window (343): the player drops an equipment item on it,
// the server answers with the item's base chance, up to three materials and
// an optional booster of which the player adds steps; Start sends the
// attempt (after a confirmation when no booster is used) and the result is
// shown for three seconds before the window empties again.
#include <cstdint>
#include <vector>

#include "state/refine/RefineMaterials.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/refine/RefineWindowPorts.h"

class WindowRegistry;

// The booster's up button: while the mouse rests on it, with its hint on, a
// balloon 20 pixels above it gives the count each step takes.
class UIGradeEnchantUpButton : public UIBitmapButton {
 public:
  void OnMouseHover(int x, int y) override;
  int32_t countPerStep = 0;
  bool hintOn = false;
};

class UIGradeEnchantWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 343;
  static constexpr int kStartId = 179, kCloseButtonId = 180, kCloseId = 196, kUpId = 274, kDownId = 275;
  // The drag source kind of the target.
  static constexpr int32_t kDragKind = 33;
  static constexpr uint32_t kResultShownMs = 3000;

  explicit UIGradeEnchantWnd(RefineWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override { (void)x; (void)y; }
  void OnRBtnUp(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void SetGradeInfo(const state::GradeOffer& offer);
  void SetState(int state, int result);
  void Reset();

  // The chance with the booster steps added, at most 100 (0 without target).
  int GetChance() const;
  // The selected material's cost (0 without target or selection).
  int GetSelectedCost() const;
  // The warnings of the ready state, in order (message numbers).
  std::vector<int> BuildWarnings() const;
  // The booster steps the request carries: 0 when a step counts no items.
  int BoosterSteps() const;

  int State() const { return phase_; }
  int BoosterCount() const { return boosterCount_; }
  const ITEM_INSTANCE& Target() const { return target_; }
  UIButton* StartButton() const { return start_; }
  UIGradeEnchantUpButton* UpButton() const { return up_; }

 private:
  uint32_t Now() const;
  int32_t Held(uint32_t itemId) const;
  bool HasTarget() const { return target_.index != 0; }
  bool ValidSelection() const { return selected_ >= 0 && selected_ < static_cast<int>(materials_.size()); }
  bool StartRefused() const;
  void PutItem(int index);
  void Choose(int row);
  void Up();
  void Down();
  void Start();
  void Close();
  void SetHint(bool on);
  static int RowAt(int x, int y);

  RefineWindowData& data_;
  UIBitmapButton* start_ = nullptr;
  UIGradeEnchantUpButton* up_ = nullptr;
  int phase_ = 0;
  int result_ = -1;
  uint32_t frameTimer_ = 0, wheelTimer_ = 0, resultTime_ = 0;
  int frame_ = 1, wheelFrame_ = 1;
  int selected_ = -1, hovered_ = -1;
  std::vector<state::GradeMaterial> materials_;
  state::GradeBooster booster_;
  bool protection_ = false;
  int boosterCount_ = 0;
  int baseChance_ = 0;
  ITEM_INSTANCE target_;
  bool waiting_ = false;
};

void RegisterGradeEnchantWindow(WindowRegistry& registry, RefineWindowData* data);
