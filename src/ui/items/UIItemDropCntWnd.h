#pragma once
// The count entry window (15): where the player types how many pieces of a
// dragged stack go somewhere. The window that takes the drop shows it with a
// purpose; on OK the purpose's rule (one table) checks the typed count against
// what the source holds, writes the accepted count into the held object and
// passes it on to the purpose's window (message 38), or drops it on the ground.
// Whatever happens, the drag then ends and the window hides.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIWindowMgr;
class UIEditCtrl;
class UIStaticText;
class WindowRegistry;

namespace ui {

// The object held by the mouse as the count window reads it.
struct HeldItemFacts {
  int32_t kind = 0;  // the drag source kind (1 inventory, 3 NPC goods, 4 purchase list, ...)
  int32_t index = 0;
  int32_t count = 0;
  int32_t type = 0;
  int32_t identified = 0;
  std::string itemIdText;
};

class ItemCountData : public WindowPort {
 public:
  virtual HeldItemFacts Held() = 0;
  virtual void SetHeldCount(int32_t count) = 0;
  // What the list behind the purpose holds of the held item (0: not in it).
  virtual int32_t Available(int purpose, const HeldItemFacts& held) = 0;
  // The held item's display name.
  virtual std::string HeldName(const HeldItemFacts& held) = 0;
};

// How a purpose treats the typed count.
enum class CountRule : uint8_t {
  None,         // confirms nothing
  Ground,       // 1..held drops that many on the ground, anything else nothing
  Purchase,     // below 1 nothing; capped at 30000 with message 1704
  FromList,     // nothing when the source list lacks it or below 1; else at most what it holds
  FromHeld,     // below 1 nothing; at most what the source holds
  AtLeastOne,   // nothing when the source lacks it; below 1 counts as one
  AsTyped,      // below 1 nothing; taken as typed
  CashCart,     // below 1 nothing; 100 or more is refused with message box 1704
  CashShop,     // at most the held count
  Barter,       // below 1 or nothing available: nothing; at most what is available
  BarterBuy,    // below 1 nothing; above 30000 refused with message 807; else at most what is
                // available (-1 counting as 30000), nothing available keeping the held count
};

// What happens to the typed count: it is passed on (with count), dropped on
// the ground, or nothing; message is a refusal or limit notice (0 none), shown
// in the chat or, with box, in a message box, formatted with limit.
struct CountOutcome {
  bool pass = false;
  bool ground = false;
  int32_t count = 0;
  int message = 0;
  int32_t limit = 0;
  bool box = false;
};

struct CountPurpose {
  int purpose;
  CountRule rule;
  int target;     // the window that takes the count (0: none)
  int passKind;   // message 38's a1: 0, 1, or -1 for the typed count
};

// The purpose's row (a row with rule None for unknown purposes).
const CountPurpose& CountPurposeOf(int purpose);
// The rule of the purpose applied to the typed count, the held count and what
// the source list holds.
CountOutcome DecideCount(int purpose, int32_t typed, int32_t held, int32_t available);

}  // namespace ui

class UIItemDropCntWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ItemDropCount;
  static constexpr int kOk = 179;
  explicit UIItemDropCntWnd(ui::ItemCountData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void SetShow(bool show) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int Purpose() const { return purpose_; }
  UIEditCtrl* Field() const { return field_; }
  const UIStaticText* NameLabel() const { return name_; }
  // Types a count and presses OK (the scene and the tests).
  void Confirm(const std::string& typed);

 private:
  void RefreshFromHeld();
  void Apply(int32_t typed);

  ui::ItemCountData& data_;
  UIEditCtrl* field_ = nullptr;
  UIStaticText* name_ = nullptr;
  int purpose_ = 0;
};

void RegisterItemCountWindow(WindowRegistry& registry, ui::ItemCountData* data);

// Shows the count entry window for the held stack with the purpose of the
// drop that asks; false when there is no window manager or no such window.
bool AskItemCount(UIWindowMgr* windows, int purpose);
