#pragma once
// The item offers of the server: three list windows (items to repair, to
// make, to refine with the weapon-refine skill) with OK and cancel, whose
// choice goes back as a request of the game mode, and the make-result window.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "ui/controls/UIListBox.h"
#include "ui/core/UIFrameWnd.h"

class WindowRegistry;

// One kept repair record: the first 24 bytes of a list entry.
struct RepairRecord {
  uint8_t bytes[24] = {};
  int16_t Index() const { return static_cast<int16_t>(bytes[0] | bytes[1] << 8); }
};

class UIItemOfferListWnd : public UIFrameWnd {
 public:
  enum class Kind { Repair, MakeList, WeaponRefine };
  static constexpr int kOkId = 179, kCancelId = 180;
  static constexpr int kMsgAdd = 31;

  explicit UIItemOfferListWnd(Kind kind) : kind_(kind) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  int WindowId() const;
  UIListBox* List() const { return list_; }
  const std::vector<int32_t>& ItemIds() const { return ids_; }
  const std::vector<int32_t>& Indexes() const { return indexes_; }

 private:
  void Add(int32_t itemId, int32_t index);
  void Ok();
  void Cancel();
  void Close();

  Kind kind_;
  UIListBox* list_ = nullptr;
  std::vector<int32_t> ids_;
  std::vector<int32_t> indexes_;
  std::list<RepairRecord> records_;
};

// The make result (81): an item's name with success or failure.
class UIMakeTargetResultWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 81;
  static constexpr int kMsgShow = 40;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  int32_t ItemId() const { return itemId_; }
  bool Success() const { return success_ != 0; }

 private:
  int32_t itemId_ = 0;
  uint8_t success_ = 0;
};

void RegisterItemOfferWindows(WindowRegistry& registry);
