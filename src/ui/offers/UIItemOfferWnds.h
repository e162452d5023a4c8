#pragma once
// The item offers of the server: three list windows (items to repair, to
// make, to refine with the weapon-refine skill) with OK and cancel, whose
// choice goes back as a request of the game mode, and the make-result window.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/controls/UIListBox.h"
#include "ui/core/UIFrameWnd.h"

class WindowRegistry;

// What the make-process window reaches beyond its context: the held object
// of a drop and the inventory list it takes material pieces out of.
class OfferWindowData : public ui::WindowPort {
 public:
  // The kind and inventory index of a dropped held object; false without one.
  virtual bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index) = 0;
  // Takes one piece of a stack out of the inventory list.
  virtual void TakePiece(int32_t index) = 0;
  // Puts a piece back into the inventory list (refreshing the item windows
  // when asked).
  virtual void PutPiece(const ITEM_INSTANCE& item, bool refresh) = 0;
  // The text lines the metal-process table lists for an item to make (none
  // for other items).
  virtual std::vector<std::string> MaterialLines(int32_t itemId) = 0;
};

// One kept repair record: the first 24 bytes of a list entry.
struct RepairRecord {
  uint8_t bytes[24] = {};
  int16_t Index() const { return static_cast<int16_t>(bytes[0] | bytes[1] << 8); }
};

class UIItemOfferListWnd : public UIFrameWnd {
 public:
  enum class Kind { Repair, MakeList, WeaponRefine };
  static constexpr int kOkId = 179, kCancelId = 180;

  explicit UIItemOfferListWnd(Kind kind) : kind_(kind) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // The handler records each command once, with the chosen row.

  std::vector<uint8_t> GetReplayStateBytes() override;
  int WindowId() const;
  UIListBox* List() const { return list_; }
  const std::vector<int32_t>& ItemIds() const { return ids_; }
  const std::vector<int32_t>& Indexes() const { return indexes_; }

 private:
  void Add(int32_t itemId, int32_t index);
  void PlayReplayState(const uint8_t* bytes, size_t size);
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
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 private:
  int32_t itemId_ = 0;
  uint8_t success_ = 0;
};

// The make process (80): the materials for the item to make, dropped from
// the inventory into three slots (none for the targets 994 to 1000).
class UIMakeTargetProcessWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 80;
  static constexpr int32_t kInventoryKind = 1;
  explicit UIMakeTargetProcessWnd(OfferWindowData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnLBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;
  int32_t Target() const { return target_; }
  // The material text lines drawn under the title, one per 20 pixels.
  static constexpr int kLinesX = 16, kLinesY = 42, kLineStep = 20;
  const ITEM_INSTANCE& Slot(int i) const { return slots_[size_t(i)]; }
  bool HasSlots() const { return target_ < 994 || target_ > 1000; }
  // The slot under a point (-1: none).
  int MaterialAtPoint(int x, int y) const;

 private:
  void Close();

  OfferWindowData& data_;
  int32_t target_ = 0;
  ITEM_INSTANCE slots_[3];
};

void RegisterItemOfferWindows(WindowRegistry& registry, OfferWindowData* data = nullptr);
