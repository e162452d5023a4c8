/*
 * Runs the windows that offer items to repair, make or refine, and the two that belong to making
 * an item. One class serves the three lists: AddRow messages fill it, and OK or cancel arrives as
 * a Command, which becomes a request to the game mode and closes the window. A make choice can
 * first open the process window, which gathers up to three material pieces from the inventory
 * before it sends the request. The lists and the process window also write their state as tagged
 * blocks for a replay and rebuild it by sending themselves their usual messages.
 */
#include "ui/offers/UIItemOfferWnds.h"

#include "platform/ByteWriter.h"
#include "ui/replay/ReplayEvents.h"

#include <algorithm>
#include <cstring>

#include "script/ItemInstance.h"
#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

namespace {

// Has to stay equal to UIMakeTargetProcessWnd::kWindowId: the list opens the process window by
// this number, and that window closes itself by the other.
constexpr int kProcessWindow = 80;
// Jobs that make items without materials.
constexpr int32_t kNoMaterialJobs[] = {4054, 4060, 4096, 4252};

// The window number that Close deletes and the message text number of the title.
struct OfferKind {
  int window;
  int caption;
};
// Indexed by UIItemOfferListWnd::Kind, so the rows must keep the order Repair, MakeList,
// WeaponRefine. MakeList is 1 and gives window 79 with caption 425.
constexpr OfferKind kKinds[] = {{107, 812}, {79, 425}, {111, 910}};

// The replay state's tags of each list: its start, one record per row, its end.
struct ReplayTags {
  uint16_t start, row, end;
};
// In the order of Kind as well. The middle value is the row tag although it is the highest number:
// a repair list opens with 22150, has rows of 22152 and ends with 22151.
constexpr ReplayTags kReplayTags[] = {{22150, 22152, 22151}, {22050, 22052, 22051}, {22200, 22202, 22201}};
constexpr uint16_t kProcessStart = 22000, kProcessTarget = 22002, kProcessEnd = 22001;

// One block is a 16-bit tag, a 32-bit payload size that leaves out this header, then the payload.
// Start and end marks have size 0 and no payload.
void Block(platform::ByteWriter& w, uint16_t tag, const void* data, size_t size) {
  w.U16(tag);
  w.U32(uint32_t(size));
  if (size) w.Bytes(data, size);
}

// Reads low byte first. A value that does not fit whole into the bytes reads as 0, which lets a
// row of 4 bytes be asked for a second value at 4.
int32_t Int32At(std::span<const uint8_t> bytes, size_t at) {
  if (bytes.size() < at + 4) return 0;
  return int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                 uint32_t(bytes[at + 3]) << 24);
}

// The low byte comes first: the bytes 0x86 0x56 give 0x5686, which is 22150. Null or fewer than
// two bytes give 0, which matches none of the start tags.
uint16_t FirstTag(const uint8_t* bytes, size_t size) { return bytes && size >= 2 ? uint16_t(bytes[0] | bytes[1] << 8) : 0; }

// An offer row carries no full item, so a temporary one is built from the id alone, marked
// identified and unrefined, to ask for its display name.
std::string ItemName(const UIWindow& window, int32_t itemId) {
  ITEM_INSTANCE item;
  item.SetItemId(itemId);
  item.refine = 0;
  item.identified = 1;
  std::string name;
  item.GetDisplayName(window.ItemKinds(), name);
  return name;
}

// Buttons are placed from the right and bottom edges: at width 280 OK stands at x 189 and cancel
// at 234. OK keeps its place when there is no cancel. The ids are shared by the windows here, so
// each handler can compare against the same two constants.
void AddOkCancel(UIWindow& parent, int width, int height, bool cancel) {
  UIBitmapButton* ok = AddLookButton(parent, UIItemOfferListWnd::kOkId,
                                     {ui_art::Ui("btn_ok.bmp"), ui_art::Ui("btn_ok_a.bmp"), ui_art::Ui("btn_ok_b.bmp")});
  ok->Move(width - 91, height - 24);
  if (!cancel) return;
  UIBitmapButton* no = AddLookButton(
      parent, UIItemOfferListWnd::kCancelId,
      {ui_art::Ui("btn_cancel.bmp"), ui_art::Ui("btn_cancel_a.bmp"), ui_art::Ui("btn_cancel_b.bmp")});
  no->Move(width - 46, height - 24);
}

}  // namespace

int UIItemOfferListWnd::WindowId() const { return kKinds[static_cast<int>(kind_)].window; }

void UIItemOfferListWnd::OnCreate(int width, int height) {
  list_ = NewChild<UIListBox>();
  list_->b0 = list_->b1 = list_->b2 = 240;
  // The list starts at y 22 and ends at height - 33, which leaves the bottom of the window to the
  // button bar.
  list_->CreateList(12, 22, width - 24, height - 55, 0);
  // The list bears the id of the OK button, so a Command that carries the list's id is handled as
  // OK.
  list_->SetId(kOkId);
  AddChild(list_);
  AddOkCancel(*this, width, height, true);
}

void UIItemOfferListWnd::OnDraw() {
  const char* caption = MsgText(kKinds[static_cast<int>(kind_)].caption);
  DrawTitleBar(false, caption ? caption : "");
  DrawBodyBack(17);
  DrawButtonBar(2);
}

// ids_, indexes_ and the rows of the list box grow together; Ok uses the selected row as the
// position in both vectors. The list box must exist by then, so OnCreate has to run before the
// first row is added.
void UIItemOfferListWnd::Add(int32_t itemId, int32_t index) {
  ids_.push_back(itemId);
  indexes_.push_back(index);
  list_->AddItem(ItemName(*this, itemId));
  Invalidate();
}

void UIItemOfferListWnd::Close() {
  if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(WindowId());
}

// A cancel is answered too, not just closed: -1 for repair and refine, item 0 with three empty
// materials for the make list. Without a context the window just closes.
void UIItemOfferListWnd::Cancel() {
  const ui::WindowContext* context = Context();
  if (context) {
    if (kind_ == Kind::Repair) context->mode.SendModeMsg(GameModeMsg::RepairItem, -1);
    if (kind_ == Kind::WeaponRefine) context->mode.SendModeMsg(GameModeMsg::RefineItem, -1);
    if (kind_ == Kind::MakeList) {
      // The array lives on the stack, so its address is good only for the length of this call.
      const int32_t none[3] = {};
      context->mode.SendModeMsg(GameModeMsg::MakeItem, 0, reinterpret_cast<intptr_t>(none));
    }
  }
  Close();
}

void UIItemOfferListWnd::Ok() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  if (ids_.empty()) {
    // An empty list answers as a cancel (the make list sends nothing).
    if (kind_ == Kind::Repair) context->mode.SendModeMsg(GameModeMsg::RepairItem, -1);
    if (kind_ == Kind::WeaponRefine) context->mode.SendModeMsg(GameModeMsg::RefineItem, -1);
    return Close();
  }
  const int row = list_->GetSelected();
  // With no row selected nothing is sent and the window stays open for another try.
  if (row < 0 || row >= static_cast<int>(ids_.size())) return;
  switch (kind_) {
    case Kind::Repair: {
      const int16_t index = static_cast<int16_t>(indexes_[size_t(row)]);
      // The request needs the whole 24-byte record, not just the index, so the record is found
      // again by the index stored in its first two bytes. If two records had the same index, the
      // first would be sent.
      auto it = std::find_if(records_.begin(), records_.end(), [index](const RepairRecord& r) { return r.Index() == index; });
      // The pointer leads into records_, which belongs to this window, so the request has to go
      // out before Close.
      if (it != records_.end()) context->mode.SendModeMsg(GameModeMsg::RepairItem, reinterpret_cast<intptr_t>(it->bytes));
      break;
    }
    case Kind::WeaponRefine: context->mode.SendModeMsg(GameModeMsg::RefineItem, indexes_[size_t(row)]); break;
    case Kind::MakeList: {
      const int32_t item = ids_[size_t(row)];
      const int32_t job = context->state.Character().job;
      // These jobs skip the process window: the request goes out at once with the item and three
      // zeros for materials. Other jobs choose the materials in that window, which then sends the
      // request itself.
      if (std::find(std::begin(kNoMaterialJobs), std::end(kNoMaterialJobs), job) != std::end(kNoMaterialJobs)) {
        const int32_t none[3] = {};
        context->mode.SendModeMsg(GameModeMsg::MakeItem, item, reinterpret_cast<intptr_t>(none));
      } else if (UIWindowMgr* manager = Manager()) {
        if (UIWindow* process = manager->MakeWindow(kProcessWindow)) {
          // The target has to be handed over here, as the process window starts with target 0. It
          // then takes the place of the list, whose position is read before Close.
          process->SendMsg(this, WindowMsg::ShowProcess, item);
          process->Move(GetX(), GetY());
        }
      }
      break;
    }
  }
  Close();
}

// The row payload differs by kind: 24 raw bytes for repair, the item id (4 bytes) for the make
// list, id and index (8 bytes) for refine. With its headers of 6 bytes, a make list of two rows
// takes 6 + 2 * 10 + 6 = 32 bytes. PlayReplayState must read the same layouts.
std::vector<uint8_t> UIItemOfferListWnd::GetReplayStateBytes() {
  const ReplayTags& tags = kReplayTags[static_cast<int>(kind_)];
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  Block(w, tags.start, nullptr, 0);
  switch (kind_) {
    case Kind::Repair:
      for (const RepairRecord& record : records_) Block(w, tags.row, record.bytes, sizeof record.bytes);
      break;
    case Kind::MakeList:
      for (int32_t id : ids_) {
        std::vector<uint8_t> row;
        platform::ByteWriter(row).U32(uint32_t(id));
        Block(w, tags.row, row.data(), row.size());
      }
      break;
    case Kind::WeaponRefine:
      for (size_t i = 0; i < ids_.size(); ++i) {
        std::vector<uint8_t> row;
        platform::ByteWriter rw(row);
        rw.U32(uint32_t(ids_[i]));
        rw.U32(uint32_t(indexes_[i]));
        Block(w, tags.row, row.data(), row.size());
      }
      break;
  }
  Block(w, tags.end, nullptr, 0);
  return out;
}

// A played-back state refills the list row by row, as the offer packet did.
void UIItemOfferListWnd::PlayReplayState(const uint8_t* bytes, size_t size) {
  const ReplayTags& tags = kReplayTags[static_cast<int>(kind_)];
  // A state of another kind, or an empty one, is dropped here, before a span is made from the
  // pointer.
  if (FirstTag(bytes, size) != tags.start) return;
  replay_events::WalkBlockRecords(std::span<const uint8_t>(bytes, size), tags.start, tags.end,
                                  [&](const replay_events::BlockRecord& r) {
                                    if (r.tag != tags.row) return;
                                    if (kind_ == Kind::Repair) {
                                      // The AddRow handler copies 24 bytes without knowing the
                                      // length, so a shorter repair row must be stopped here.
                                      if (r.bytes.size() < sizeof(RepairRecord::bytes)) return;
                                      SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(r.bytes.data()));
                                    } else {
                                      // A make row holds just the id; its second value reads as 0,
                                      // the same index that the make list stores anyway.
                                      SendMsg(this, WindowMsg::AddRow, Int32At(r.bytes, 0), Int32At(r.bytes, 4));
                                    }
                                  });
}

intptr_t UIItemOfferListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message == WindowMsg::PlayReplayState) {
    // The length is signed in the message; a negative one becomes 0 instead of a huge size.
    PlayReplayState(reinterpret_cast<const uint8_t*>(a1), a2 > 0 ? size_t(a2) : 0);
    return 0;
  }
  if (message == WindowMsg::Command) {
    // Every command goes into a replay being recorded with the row chosen; a
    // played-back OK chooses the recorded row first.
    RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), list_ ? list_->GetSelected() : -1);
    if (const ui::WindowContext* context = Context();
        a1 == kOkId && context && context->replay.IsPlayingBack() && list_) {
      // In playback a4 carries the recorded row. It has to be set before Ok runs, because Ok asks
      // the list box for its selection.
      list_->selected = int32_t(a4);
      list_->Invalidate();
    }
    if (a1 == kOkId) Ok();
    else if (a1 == kCancelId) Cancel();
    else
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
    return 0;
  }
  if (message == WindowMsg::AddRow) {
    switch (kind_) {
      case Kind::Repair: {
        if (!a1) return 0;
        // The record is copied, so the sender's buffer need not outlive the message.
        RepairRecord record;
        std::memcpy(record.bytes, reinterpret_cast<const uint8_t*>(a1), sizeof record.bytes);
        records_.push_back(record);
        int32_t id = 0;
        // The item id sits at bytes 2 to 5, right behind the 16-bit index, and so is not aligned;
        // memcpy reads it without an unaligned access.
        std::memcpy(&id, record.bytes + 2, 4);
        Add(id, record.Index());
        break;
      }
      case Kind::MakeList: Add(static_cast<int32_t>(a1), 0); break;
      // a1 is the item id shown in the row, a2 the index that Ok sends back for it.
      case Kind::WeaponRefine: Add(static_cast<int32_t>(a1), static_cast<int32_t>(a2)); break;
    }
    return 0;
  }
  if (message == WindowMsg::LineUp || message == WindowMsg::LineDown)
    return list_ ? list_->SendMsg(this, message, a1, a2, a3, a4) : 0;
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIMakeTargetResultWnd::OnCreate(int width, int height) {
  AddOkCancel(*this, width, height, false);
  firstDefaultId = UIItemOfferListWnd::kOkId;  // Enter presses OK
}

intptr_t UIMakeTargetResultWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  if (message == WindowMsg::ShowProcess) {
    itemId_ = static_cast<int32_t>(a1);
    // Kept as 0 or 1 whatever nonzero value comes in; it picks texts 429 and 431 for success, 428
    // and 430 for failure.
    success_ = a2 != 0 ? 1 : 0;
    Invalidate();
    return 0;
  }
  if (message == WindowMsg::Command) {
    // The command id is not looked at: OK is the one button here, and any command closes the
    // window.
    if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIMakeTargetResultWnd::OnDraw() {
  const std::string name = ItemName(*this, itemId_);
  DrawTitleBar(false, "");
  DrawBodyBack(17);
  DrawButtonBar(2);
  const char* head = MsgText(success_ ? 429 : 428);
  DrawTextShadowed(16, 2, name + (head ? head : ""), -1, 0xFFFFFF, 0x000000, 0, 12, false);
  const char* line = MsgText(success_ ? 431 : 430);
  // The table text holds a place for the name. If the text is missing, the plain "%s" still shows
  // the name.
  DrawTextShadowed(16, 42, FormatDataText(line ? line : "%s", "s", name.c_str()), -1, 0xFFFFFF, 0x000000, 0, 12,
                   false);
}

// --- the make process ---

void UIMakeTargetProcessWnd::OnCreate(int width, int height) {
  AddOkCancel(*this, width, height, true);
  firstDefaultId = UIItemOfferListWnd::kOkId;  // Enter presses OK
}

void UIMakeTargetProcessWnd::Close() {
  if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
}

// Slots are 32 pixels apart and 31 wide with both edges counted: x 4 to 34, 36 to 66 and 68 to 98,
// so x 35 hits none. In a window 200 high the row covers y 144 to 167. Targets without slots give
// -1 everywhere.
int UIMakeTargetProcessWnd::MaterialAtPoint(int x, int y) const {
  if (!HasSlots() || y < height_ - 56 || y >= height_ - 32) return -1;
  for (int i = 0; i < 3; ++i)
    if (x >= 4 + 32 * i && x <= 34 + 32 * i) return i;
  return -1;
}

// Accepts a held inventory item when a slot is free, the item is a forge material, and it would
// not be a second element item. One piece moves from the stack to the first free slot; a refused
// drop changes neither side.
void UIMakeTargetProcessWnd::OnDropObject(int, int, intptr_t object) {
  const ui::WindowContext* context = Context();
  int32_t kind = 0, index = 0;
  if (context && HasSlots() && data_.ReadHeld(object, &kind, &index) && kind == kInventoryKind) {
    // Index 0 marks an empty slot throughout this window.
    auto freeSlot = std::find_if(std::begin(slots_), std::end(slots_), [](const ITEM_INSTANCE& s) { return s.index == 0; });
    // A copy, taken before TakePiece changes the inventory list.
    const ITEM_INSTANCE held = context->state.Items().inventory.Get(index);
    const bool elementTaken = std::any_of(std::begin(slots_), std::end(slots_),
                                          [](const ITEM_INSTANCE& s) { return s.index != 0 && s.IsForgeElementId(); });
    if (freeSlot != std::end(slots_) && held.index != 0 && held.IsForgeMaterialId() &&
        !(held.IsForgeElementId() && elementTaken)) {
      *freeSlot = held;
      // The copy carries the count of the whole stack, but the slot holds a single piece.
      freeSlot->count = 1;
      data_.TakePiece(index);
      if (UIWindowMgr* manager = Manager())
        if (UIWindow* inventory = manager->GetWindow(WindowId::Item)) inventory->SendMsg(this, WindowMsg::Rebuild);
      Invalidate();
    }
  }
  // The held object is let go whether or not the drop was accepted.
  if (context) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

// Clicking a filled slot asks the game mode to hold that item by its id text. The slot stays
// filled meanwhile; a TakeBack message with the same text empties it.
void UIMakeTargetProcessWnd::OnLBtnDown(int x, int y) {
  const int i = MaterialAtPoint(x, y);
  const ui::WindowContext* context = Context();
  if (i >= 0 && slots_[i].index != 0 && context) {
    context->mode.SendModeMsg(GameModeMsg::HoldItemByName, reinterpret_cast<intptr_t>(slots_[i].itemIdText.c_str()));
    return;
  }
  UIFrameWnd::OnLBtnDown(x, y);
}

// Just the target is saved. Pieces lying in the slots are not part of the state.
std::vector<uint8_t> UIMakeTargetProcessWnd::GetReplayStateBytes() {
  std::vector<uint8_t> out, target;
  platform::ByteWriter(target).U32(uint32_t(target_));
  platform::ByteWriter w(out);
  Block(w, kProcessStart, nullptr, 0);
  Block(w, kProcessTarget, target.data(), target.size());
  Block(w, kProcessEnd, nullptr, 0);
  return out;
}

intptr_t UIMakeTargetProcessWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                           intptr_t a4) {
  const ui::WindowContext* context = Context();
  switch (message) {
    case WindowMsg::PlayReplayState: {
      const auto* bytes = reinterpret_cast<const uint8_t*>(a1);
      const size_t size = a2 > 0 ? size_t(a2) : 0;
      if (FirstTag(bytes, size) != kProcessStart) return 0;
      replay_events::WalkBlockRecords(std::span<const uint8_t>(bytes, size), kProcessStart, kProcessEnd,
                                      [&](const replay_events::BlockRecord& r) {
                                        if (r.tag == kProcessTarget)
                                          SendMsg(this, WindowMsg::ShowProcess, Int32At(r.bytes, 0));
                                      });
      return 0;
    }
    case WindowMsg::ShowProcess:
      target_ = static_cast<int32_t>(a1);
      Invalidate();
      return 0;
    case WindowMsg::TakeBack: {
      const char* text = reinterpret_cast<const char*>(a1);
      if (!text) return 0;
      // Searched from the last slot, and one piece goes back per message: with the same item in
      // slots 0 and 2, slot 2 is emptied first.
      for (int i = 2; i >= 0; --i)
        if (slots_[i].index != 0 && slots_[i].itemIdText == text) {
          // The piece is handed back before the slot is overwritten, since the call reads it from
          // the slot.
          data_.PutPiece(slots_[i], true);
          slots_[i] = ITEM_INSTANCE();
          Invalidate();
          break;
        }
      return 0;
    }
    case WindowMsg::Command:
      if (a1 == UIItemOfferListWnd::kOkId) {
        int32_t materials[3];
        // Empty slots go out as 0 in their own place: pieces in slots 0 and 2 give id, 0, id. The
        // pieces are not put back on OK; they left the inventory list when they were dropped.
        for (int i = 0; i < 3; ++i) materials[i] = slots_[i].index != 0 ? slots_[i].GetItemId() : 0;
        if (context) context->mode.SendModeMsg(GameModeMsg::MakeItem, target_, reinterpret_cast<intptr_t>(materials));
        Close();
        return 0;
      }
      if (a1 == UIItemOfferListWnd::kCancelId) {
        const int32_t none[3] = {};
        if (context) context->mode.SendModeMsg(GameModeMsg::MakeItem, 0, reinterpret_cast<intptr_t>(none));
        bool returned = false;
        for (ITEM_INSTANCE& slot : slots_)
          if (slot.index != 0) {
            // No refresh for each piece here; one refresh after the loop covers them all.
            data_.PutPiece(slot, false);
            slot = ITEM_INSTANCE();
            returned = true;
          }
        if (UIWindowMgr* manager = Manager()) {
          if (returned) manager->SendRefreshToInfoWnds();
          if (UIWindow* inventory = manager->GetWindow(WindowId::Item)) inventory->SendMsg(this, WindowMsg::Rebuild);
        }
        Close();
        return 0;
      }
      break;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIMakeTargetProcessWnd::OnDraw() {
  DrawTitleBar(false, "");
  DrawBodyBack(17);
  DrawButtonBar(2);
  if (HasSlots())
    for (int i = 0; i < 3; ++i) {
      // The same offsets as in MaterialAtPoint; change both together or clicks will miss the drawn
      // slots.
      const int x = 4 + 32 * i, y = height_ - 56;
      DrawItemSlotBack(x, y);
      if (slots_[i].index != 0) DrawItemIcon(x + 4, y + 4, slots_[i], true);
    }
  const std::string name = ItemName(*this, target_);
  const char* make = MsgText(426);
  const char* needs = MsgText(427);
  DrawTextShadowed(16, 2, name + (make ? make : ""), -1, 0xFFFFFF, 0x000000, 0, 12, false);
  DrawText(16, 22, name + (needs ? needs : ""), -1, 0, 12, 0x000000, false, false);
  int y = kLinesY;
  for (const std::string& line : data_.MaterialLines(target_)) {
    DrawText(kLinesX, y, line, -1, 0, 12, 0x000000, false, false);
    y += kLineStep;
  }
}

void RegisterItemOfferWindows(WindowRegistry& registry, OfferWindowData* data) {
  // The process window keeps a reference to the data, so its class is registered only when there
  // is data, and the data must outlive the windows made from it.
  if (data)
    registry.RegisterClass("UIMakeTargetProcessWnd",
                           [data](int) -> UIWindow* { return new UIMakeTargetProcessWnd(*data); });
  // Three class names share one C++ class; the Kind given here decides window number, title, row
  // layout and request.
  registry.RegisterClass("UIItemRepairWnd", [](int) -> UIWindow* {
    return new UIItemOfferListWnd(UIItemOfferListWnd::Kind::Repair);
  });
  registry.RegisterClass("UIMakeTargetListWnd", [](int) -> UIWindow* {
    return new UIItemOfferListWnd(UIItemOfferListWnd::Kind::MakeList);
  });
  registry.RegisterClass("UIWeaponRefineWnd", [](int) -> UIWindow* {
    return new UIItemOfferListWnd(UIItemOfferListWnd::Kind::WeaponRefine);
  });
  registry.RegisterClass("UIMakeTargetResultWnd", [](int) -> UIWindow* { return new UIMakeTargetResultWnd(); });
}
