#pragma once
// The refining window (295): the player drops an equipment item on its target
// slot, the server answers with up to five materials (each with a chance and
// a zeny cost) and the blessings a protected attempt needs, the player picks
// a material, may switch the blessing on and presses Refine. The server's
// result runs a short animation with its sounds, then the window offers
// Again and Return. Cancel and the close button tell the server and close.
#include <cstdint>
#include <string>
#include <vector>

#include "state/refine/RefineMaterials.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/refine/RefineWindowPorts.h"

class WindowRegistry;

// The one-line notice with its icon: a text shown for a time falls back to
// the text shown before it.
class RefiningNotice {
 public:
  void SetText(const std::string& text, uint32_t duration, bool red, uint32_t now);
  void Clear();
  // Restores the saved text once its time is up; true when it changed.
  bool Process(uint32_t now);
  const std::string& Text() const { return text_; }
  bool Red() const { return red_; }
  bool Shown() const { return shown_; }

 private:
  std::string text_, savedText_;
  bool red_ = false, savedRed_ = false;
  uint32_t restoreTime_ = 0;
  bool hideAfterRestore_ = false;
  bool shown_ = true;
};

// The Refine, Again and Return buttons: their art, their face texts.
class UIRefiningButton : public UIBitmapButton {
 public:
  enum class Kind { kRefine, kAgain, kReturn };
  explicit UIRefiningButton(Kind kind) : kind_(kind) {}
  void OnDraw() override;
  void SetEnable(bool enable) override;
  // Loads the success or failure art (Again and Return).
  void SetSuccessLook(bool success);
  // Shown but not pressable.
  void ShowDisabled();
  int32_t cost = 0;
  uint8_t chance = 0;
  bool successLook = true;

 private:
  Kind kind_;
};

class UIRefiningWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 295;
  static constexpr int kRefineId = 179, kCancelId = 180, kCloseId = 196, kReturnId = 514, kAgainId = 515;
  static constexpr int kNoResult = 7;
  static constexpr int32_t kBlessingItem = 6635;
  // The drag source kind of the target.
  static constexpr int32_t kDragKind = 28;

  explicit UIRefiningWnd(RefineWindowData& data) : data_(data) {}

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

  void SetRefineInfo(int index, int blessingsNeeded, const std::vector<state::RefineMaterial>& materials);
  void SetState(int state, int result);
  void Reset();

  int State() const { return phase_; }
  int Frame() const { return frame_; }
  int Selected() const { return selected_; }
  bool BlessingOn() const { return blessingOn_; }
  bool Waiting() const { return waiting_; }
  const ITEM_INSTANCE& Target() const { return target_; }
  const std::vector<state::RefineMaterial>& Materials() const { return materials_; }
  const RefiningNotice& Notice() const { return notice_; }
  UIRefiningButton* RefineButton() const { return refine_; }
  UIRefiningButton* AgainButton() const { return again_; }
  UIRefiningButton* ReturnButton() const { return return_; }
  // The background art of the current state and frame.
  std::string Background() const;
  // The frame count of a state.
  static int FrameCount(int state);

 private:
  uint32_t Now() const;
  int32_t Held(uint32_t itemId) const;
  int32_t Zeny() const;
  bool HasTarget() const { return target_.index != 0; }
  bool ValidSelection() const { return selected_ >= 0 && selected_ < static_cast<int>(materials_.size()); }
  std::string NameOf(const ITEM_INSTANCE& item);
  void Notify(int message, uint32_t duration, bool red);
  void PutItem(int index);
  void Choose(int x, int y);
  void Refine();
  void Return();
  void ApplyResult();
  void Step();
  void Send(const std::vector<uint8_t>& packet);
  void Close();
  void ShowItemInfo(const ITEM_INSTANCE& item);
  void Sound(const char* name);
  // The slot-row position under a point (-1 elsewhere).
  static int SlotAt(int x, int y);

  RefineWindowData& data_;
  UIRefiningButton* refine_ = nullptr;
  UIRefiningButton* return_ = nullptr;
  UIRefiningButton* again_ = nullptr;
  RefiningNotice notice_;
  int phase_ = 0;
  int result_ = kNoResult;
  uint32_t frameTimer_ = 0;
  int frame_ = 0;
  int selected_ = -1;
  std::vector<state::RefineMaterial> materials_;
  bool blessingOn_ = false;
  int blessingsNeeded_ = 0;
  ITEM_INSTANCE target_;
  std::string targetName_;
  bool waiting_ = false;
  std::vector<state::RefineMaterial> pendingMaterials_;
  int pendingBlessings_ = 0;
  ITEM_INSTANCE pendingTarget_;
  std::string pendingName_;
};

// The refining and grade-enchant window classes of the factory rows.
void RegisterRefineWindows(WindowRegistry& registry, RefineWindowData* data);
