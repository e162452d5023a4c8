/*
 * Runs the enchant window: the player picks an item from a target list, one of four panes shows
 * what can be done to it, and a button sends the matching request. Clicks climb from a control to
 * its pane, which passes them on in its own name, and HandleMsg picks the handler by message id
 * and sending pane. The panes hold the selected slot, rows and cost, while the window holds the
 * enchant entry that OpenEnchant must find first. Once a request is sent everything is locked
 * until OnEnchantResult applies the answer.
 */
#include "ui/enchant/UIEnchantWnd.h"

#include <algorithm>

#include "requests/enchant/EnchantRequests.h"
#include "state/ClientState.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

using namespace enchant_ui;

namespace {

constexpr uint32_t kRed = 255;
// Each pair of arrays is indexed by card slot, x with y. Slots run down the left side and up the
// right: slot 0 is at (75, 55), 1 at (98, 116), 2 at (177, 116) and 3 at (200, 55).
constexpr int kSlotBoxX[] = {75, 98, 177, 200}, kSlotBoxY[] = {55, 116, 116, 55};
constexpr int kSlotTextX[] = {6, 29, 174, 197}, kSlotTextY[] = {6, 149, 149, 6};
// Corners of the socket art, which the pane draws only for slots that hold a card.
constexpr int kSocketX[] = {6, 29, 164, 187}, kSocketY[] = {10, 105, 105, 10};
// The alignments of each slot's card name: the two left slots' names to the
// right (towards their boxes), the right slots' from the left; the upper
// slots' names to the bottom, the lower ones' to the top.
constexpr int kSlotTextAlign[] = {1, 1, 0, 0};
// Both directions go through the same SetAlign call, one after the other, so these values must
// stay distinct from the horizontal ones.
constexpr int kSlotTextVertical[] = {5, 3, 3, 5};
// The effects of one answer: first is launched at once, then success or failure follows after
// kSecondEffectDelayMs.
struct KindEffects {
  int first, success, failure;
};
// Indexed by pane kind, 0 to 3; kinds 0 and 1 share a set. GetCurrentKind can return 4, which must
// be ruled out before indexing.
constexpr KindEffects kEffects[] = {{2311, 2312, 2313}, {2311, 2312, 2313}, {2314, 2315, 2316}, {2317, 2318, 2319}};

// Wraps a bare item id in a record so that item boxes and lists can show it. The caller sets the
// count where one is needed.
ITEM_INSTANCE ItemOfId(int32_t id) {
  ITEM_INSTANCE item;
  item.SetItemId(id);
  item.identified = 1;
  return item;
}

// The player's weight has reached 70 % by the integer percentage.
bool HeavyByPercent(const CClientState& s) {
  const int64_t max = s.Status().weightMax;
  // A maximum of zero or less counts as heavy, and testing it first keeps the division from
  // running on zero. The weight is widened before the multiplication so that it can't overflow 32
  // bits. The division rounds down: 6999 of 10000 gives 69 and passes, 7000 gives 70 and is heavy.
  return max <= 0 || int64_t{s.Status().weight} * 100 / max >= 70;
}

}  // namespace

// --- the pane ---

void UIEnchant_Info::OnCreate(int, int) {
  target_ = NewChild<UIEnchant_Item>(uint8_t{1});
  target_->Create(75, 100);
  target_->Move(112, 5);
  AddChild(target_);
  for (int k = 0; k < 4; ++k) {
    UIEnchant_Item* box = NewChild<UIEnchant_Item>(uint8_t{0});
    box->Create(24, 24);
    box->Move(kSlotBoxX[k], kSlotBoxY[k]);
    // The slot number travels with the box's click to the window; the target and material boxes
    // keep the default of -1.
    box->slot = k;
    AddChild(box);
    slots_[size_t(k)] = box;
    auto* text = NewChild<UITagTextViewer>();
    text->Create(96, 40);
    text->Move(kSlotTextX[k], kSlotTextY[k]);
    text->textColour = 0x965532;
    text->fontSize = 12;
    text->fontFlags = 1;
    text->background = kKeyColour;
    text->textWidth = 96;
    text->lineSpacing = 1;
    text->leftMargin = 0;
    text->topMargin = 0;
    text->SetAlign(kSlotTextAlign[k]);
    text->SetAlign(kSlotTextVertical[k]);
    AddChild(text);
    slotTexts_[size_t(k)] = text;
  }
  for (size_t i = 0; i < kMaterials; ++i) {
    UIEnchant_Item* box = NewChild<UIEnchant_Item>(uint8_t{0});
    box->Create(24, 24);
    // Four boxes to a row, 74 apart across and 52 down: box 5 lands at (84, 262). OnDraw uses the
    // same steps for the backgrounds and counts, so change both together.
    box->Move(static_cast<int>(i % 4) * 74 + 10, static_cast<int>(i / 4) * 52 + 210);
    AddChild(box);
    materials_[i] = box;
  }
  // The button takes the pane's id as its key, so the id must be set before the pane is created.
  button_ = NewChild<UIEnchant_Button>(static_cast<int>(id_));
  button_->Create(140, 40);
  button_->Move(80, 330);
  button_->SetId(kButtonId);
  button_->disabled = 1;
  AddChild(button_);
  list_ = NewChild<UIEnchant_List>(30);
  list_->Create(169, 377);
  list_->Move(300, 0);
  AddChild(list_);
}

// Sums all the stacks of an item id in the inventory; without a context the answer is 0, so any
// needed material counts as missing.
int64_t UIEnchant_Info::Held(int32_t itemId) const {
  const ui::WindowContext* context = Context();
  return context ? context->state.Items().inventory.TotalOfId(itemId) : 0;
}

// Loads a new target and drops all that belonged to the old one: cost, rows and selected slot.
// Callers must therefore set the slot, list and cost after this call, not before. A null item
// leaves the pane as it was.
void UIEnchant_Info::SetItem(const ITEM_INSTANCE* item) {
  if (!item || !target_) return;
  target_->SetItem(*item);
  for (int k = 0; k < 4; ++k) {
    ITEM_INSTANCE card;
    card.SetItemId(item->cards[k]);
    card.identified = 1;
    slots_[size_t(k)]->SetItem(card);
    std::string name;
    // An empty slot gets an empty line, which replaces the name left by the previous item.
    if (item->cards[k] >= 1) card.GetDisplayName(ItemKinds(), name);
    slotTexts_[size_t(k)]->Clear();
    slotTexts_[size_t(k)]->AddLine(name);
  }
  ClearCost();
  list_->ClearRows();
  selectedSlot_ = -1;
  Invalidate();
}

// The button is turned off directly here, because UpdateButton would find nothing missing in empty
// boxes at zero cost and turn it on.
void UIEnchant_Info::ClearCost() {
  for (UIEnchant_Item* box : materials_) box->SetItem(ITEM_INSTANCE());
  cost_ = 0;
  button_->disabled = 1;
  button_->Invalidate();
  Invalidate();
}

// Clearing first removes leftovers when the new list is shorter than the old one. Materials beyond
// kMaterials get no box. The button stays off until UpdateButton is called.
void UIEnchant_Info::SetCost(const EnchantMaterials& materials, uint64_t cost) {
  ClearCost();
  size_t i = 0;
  for (const auto& [id, count] : materials) {
    if (i == kMaterials) break;
    ITEM_INSTANCE item = ItemOfId(id);
    item.count = count;
    materials_[i++]->SetItem(item);
  }
  cost_ = cost;
  Invalidate();
}

// Reads the materials back from the boxes, which are the pane's only record of them, and skips the
// empty ones.
std::vector<std::pair<int32_t, int32_t>> UIEnchant_Info::Materials() const {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const UIEnchant_Item* box : materials_)
    if (box->Item().GetItemId() != 0) out.emplace_back(box->Item().GetItemId(), box->Item().count);
  return out;
}

// Replaces the rows; each pair is an item id and the row's enabled flag.
void UIEnchant_Info::SetList(const std::vector<std::pair<int32_t, bool>>& rows, bool readOnly) {
  list_->ClearRows();
  for (const auto& [id, flag] : rows) list_->AddRow(ItemOfId(id), flag);
  list_->SetReadOnly(readOnly);
  list_->Invalidate();
  Invalidate();
}

// Decides from the boxes and cost_ whether the player can pay, so SetCost must come first. Having
// exactly the needed amount is enough: 5 held of 5 keeps the button on, 4 turns it off. The result
// isn't refreshed by drawing; it holds until the next call.
void UIEnchant_Info::UpdateButton() {
  const ui::WindowContext* context = Context();
  bool enough = context != nullptr;
  for (const UIEnchant_Item* box : materials_) {
    const ITEM_INSTANCE& m = box->Item();
    // An unused box has neither id nor count and asks for nothing.
    if (m.GetItemId() == 0 && m.count == 0) continue;
    if (static_cast<uint64_t>(Held(m.GetItemId())) < static_cast<uint32_t>(m.count)) enough = false;
  }
  if (context) {
    const int64_t money = context->state.Status().money;
    if (static_cast<uint64_t>(money) < cost_) enough = false;
  }
  button_->disabled = enough ? 0 : 1;
  button_->Invalidate();
}

// Stops further input in this pane. Later calls to SetSlotsClickable, SetList or UpdateButton
// would each lift part of the lock again.
void UIEnchant_Info::Lock() {
  for (UIEnchant_Item* box : slots_) {
    box->SetLocked(true);
    box->Invalidate();
  }
  list_->SetReadOnly(true);
  list_->Invalidate();
  button_->disabled = 1;
  button_->Invalidate();
  Invalidate();
}

// Item boxes start out locked, so slot boxes need this call before they can be used; SelectTarget
// makes it for the upgrade pane alone.
void UIEnchant_Info::SetSlotsClickable(bool clickable) {
  for (UIEnchant_Item* box : slots_) {
    box->SetLocked(!clickable);
    box->Invalidate();
  }
}

// Returns 0 when no row is selected or the selection lies past the end of the rows.
int32_t UIEnchant_Info::GetChosenItemId() const {
  const int n = list_->Selected();
  if (n < 0 || n >= static_cast<int>(list_->Rows().size())) return 0;
  return list_->Rows()[size_t(n)].item.GetItemId();
}

// Returns the card in the selected slot, or 0 while the slot is unset (-1) or out of range.
int32_t UIEnchant_Info::GetSlotCardId() const {
  if (selectedSlot_ < 0 || selectedSlot_ > 3) return 0;
  return slots_[size_t(selectedSlot_)]->Item().GetItemId();
}

void UIEnchant_Info::SelectListRow(int n) {
  list_->SelectRow(n);
  Invalidate();
}

intptr_t UIEnchant_Info::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  // Commands are sent on with this pane as the sender, which is how the window tells the four
  // panes apart. A box click carries its slot in a2 and its item id in a3; a row click passes on
  // the row's address in a2.
  if (message != WindowMsg::Command) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  if (!parent_) return 0;
  switch (a1) {
    case kButtonId:
      return parent_->SendMsg(this, WindowMsg::Command, kButtonId);
    case kItemBoxId: {
      const auto* box = dynamic_cast<UIEnchant_Item*>(sender);
      if (!box) return 0;
      return parent_->SendMsg(this, WindowMsg::Command, kItemBoxId, box->slot, box->Item().GetItemId());
    }
    case kRowId:
      return parent_->SendMsg(this, WindowMsg::Command, kRowId, a2);
    default: return 0;
  }
}

void UIEnchant_Info::OnDraw() {
  ClearDC(kKeyColour);
  for (int k = 0; k < 4; ++k) {
    if (slots_[size_t(k)]->Item().GetItemId() > 0)
      DrawBitmap(kSocketX[k], kSocketY[k], ui_art::Bitmap(*this, Art("btn_socket" + std::to_string(k) + ".bmp")), true);
  }
  for (size_t i = 0; i < kMaterials; ++i) {
    const ITEM_INSTANCE& m = materials_[i]->Item();
    if (m.GetItemId() <= 0) continue;
    const int x = static_cast<int>(i % 4) * 74, y = static_cast<int>(i / 4) * 52;
    // Read at every draw, so the counts follow the inventory even when the button's state hasn't
    // been recomputed.
    const int64_t have = Held(m.GetItemId());
    const std::string haveText = std::to_string(have), needText = "/" + std::to_string(m.count);
    // With 3 held of 5 needed, the off art is drawn with "3" above "/5"; from 5 on, the on art and
    // outlined text are used.
    if (have < m.count) {
      DrawBitmap(x + 4, y + 200, ui_art::Bitmap(*this, Art("bg_enc_off.bmp")), true);
      DrawTextCentered(x + 34, y + 218, haveText, 40, 0, 12, 0x5A3CE6, false);
      DrawTextCentered(x + 34, y + 232, needText, 40, 0, 12, 0x5A3CE6, false);
    } else {
      DrawBitmap(x + 4, y + 200, ui_art::Bitmap(*this, Art("bg_enc_on.bmp")), true);
      DrawTextOutlinedCentered(x + 34, y + 218, haveText, 40, -1, 0xF0F0F0, 0x965532, 0, 12, false);
      DrawTextOutlinedCentered(x + 34, y + 232, needText, 40, -1, 0xF0F0F0, 0x965532, 0, 12, false);
    }
  }
  DrawTextRightAligned(250, 310, std::to_string(cost_), -1, 0, 14, 0x000000, false);
}

// --- the window ---

UIEnchantWnd::~UIEnchantWnd() = default;

// Looks the kind up without inserting, so an unknown kind gives null and leaves the map unchanged.
UIEnchant_Info* UIEnchantWnd::Pane(int kind) const {
  auto it = panes_.find(kind);
  return it == panes_.end() ? nullptr : it->second;
}

void UIEnchantWnd::OnCreate(int, int) {
  if (UIBitmapButton* close = MakeCloseButton("", width_)) close->SetId(kCloseId);
  targets_ = NewChild<UIEnchant_TargetList>();
  targets_->Create(220, 400);
  targets_->Move(0, 17);
  AddChild(targets_);
  group_ = NewChild<UIEnchant_Group>();
  group_->Create(260, 23);
  group_->Move(240, 17);
  AddChild(group_);
  for (int k = 0; k < 4; ++k) {
    // The caption may be null, and a std::string can't be built from a null pointer. The four
    // captions have consecutive message numbers.
    auto* tab = group_->NewChild<UIEnchant_Tab>(std::string(MsgText(kTabCaption + k) ? MsgText(kTabCaption + k) : ""));
    tab->Create(56, 23);
    tab->Move(7 + 63 * k, 0);
    tab->SetId(k);
    group_->AddChild(tab);
    group_->AddTab(tab);
    auto* pane = NewChild<UIEnchant_Info>();
    // One number serves as tab id, pane id, map key and kind. It is set before Create because the
    // pane hands it to its button in OnCreate.
    pane->SetId(k);
    pane->Create(469, 377);
    pane->Move(220, 40);
    AddChild(pane);
    panes_[k] = pane;
  }
  // Done last, when group_ and all the panes exist: HandleMsg answers the group's TabChanged by
  // showing the pane of that key and hiding the others.
  group_->SelectTab(0);
}

void UIEnchantWnd::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_enchantUI.bmp")), true);
  if (!caution_.empty()) DrawWrappedText(20, 425, caution_, 655, 2, 0, 0, 12, 0x503CE6, true);
}

void UIEnchantWnd::OnDestroy() {
  // The server keeps the enchant open until told; every close tells it once.
  if (closeSent_) return;
  closeSent_ = true;
  if (const ui::WindowContext* context = Context()) {
    const requests::Packet packet = requests::RequestEnchantClose();
    context->commands.Send(packet.data(), packet.size());
  }
}

// The window is deleted through its manager, so callers return right after this and touch no
// members.
void UIEnchantWnd::Close() {
  if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
}

// Returns 4 when no pane is shown, one past the valid kinds.
int UIEnchantWnd::GetCurrentKind() const {
  for (const auto& [key, pane] : panes_)
    if (pane->IsShown()) return key;
  return 4;
}

// Follows the entry's slot order, not the numeric one: with order 3, 2, 1 and only slot 3 filled,
// the answer is 2. A slot number of 4 or more is returned without reading cards, which has four
// places. The result is -1 when there is no entry or no free slot.
int32_t UIEnchantWnd::FindNextSlot(const ITEM_INSTANCE& item) const {
  if (!entry_) return -1;
  for (uint32_t slot : entry_->slotOrder)
    if (slot >= 4 || item.cards[slot] == 0) return static_cast<int32_t>(slot);
  return -1;
}

// HandleMsg tests locked_ as well, so a click that still gets through is dropped. The close button
// keeps working because it is handled before that test.
void UIEnchantWnd::LockAll() {
  locked_ = true;
  targets_->SetReadOnly(true);
  group_->Lock();
  for (const auto& [key, pane] : panes_) pane->Lock();
  Invalidate();
}

void UIEnchantWnd::OpenEnchant(uint32_t low, uint32_t high) {
  // Without an entry there is nothing to offer, so the window closes at once. The other handlers
  // check entry_ again before using it.
  entry_ = data_.FindEnchant(low, high);
  if (!entry_) return Close();
  low_ = low;
  high_ = high;
  caution_ = entry_->caution;
  const ui::WindowContext* context = Context();
  if (!context) return;
  const CClientState& s = context->state;
  for (int32_t id : entry_->targetItems) {
    for (int32_t index : s.Items().inventory.IndicesOfId(id, true)) {
      if (s.IsInSwapSets(index)) continue;
      const ITEM_INSTANCE item = s.Items().inventory.Get(index);
      // Both minimums are inclusive: an item whose refine equals minRefineLevel stays in the list.
      // Items with random options are left out unless the entry approves them.
      if (static_cast<uint32_t>(item.refine) < entry_->minRefineLevel) continue;
      if (static_cast<uint32_t>(static_cast<int32_t>(item.grade)) < entry_->minGrade) continue;
      if (!entry_->approveRandomOption && item.optionCount > 0) continue;
      targets_->AddRow(item, false);
    }
  }
  Invalidate();
}

// The same test as UpdateButton, but made on an offer's own data, so the perfect rows can be
// flagged before any cost is shown.
bool UIEnchantWnd::EnoughFor(const EnchantMaterials& materials, uint64_t cost) const {
  const ui::WindowContext* context = Context();
  if (!context) return false;
  const CClientState& s = context->state;
  for (const auto& [id, count] : materials)
    if (static_cast<uint64_t>(s.Items().inventory.TotalOfId(id)) < static_cast<uint32_t>(count)) return false;
  return static_cast<uint64_t>(int64_t{s.Status().money}) >= cost;
}

// Fills all four panes at once, so switching tabs later needs no reload. In each pane SetItem
// comes first, since it wipes the slot, list and cost that the following calls set.
void UIEnchantWnd::SelectTarget(const ITEM_INSTANCE* item) {
  UIEnchant_Info* normal = panes_[0];
  // Moves to the perfect tab only if the normal one is showing; a player on another tab stays
  // there.
  auto fallback = [this] {
    if (GetCurrentKind() == 0) group_->SelectTab(1);
  };
  if (!item || !entry_) return fallback();
  const ENCHANT_INFO& e = *entry_;
  // Normal: the enchants the next free slot can give at the item's grade.
  normal->SetItem(item);
  // When every slot of the order is filled, neither branch runs: the pane shows the item with no
  // rows and the button off, and the tab doesn't change.
  if (e.slotOrder.empty()) {
    fallback();
  } else if (const int32_t slot = FindNextSlot(*item); slot != -1) {
    normal->SetSelectedSlot(slot);
    auto s = e.slots.find(static_cast<uint32_t>(slot));
    const std::map<int32_t, uint64_t>* choices = nullptr;
    if (s != e.slots.end()) {
      // The grade must match a key exactly, and an empty set of choices counts as none.
      auto g = s->second.enchantsByGrade.find(static_cast<uint32_t>(static_cast<int32_t>(item->grade)));
      if (g != s->second.enchantsByGrade.end() && !g->second.empty()) choices = &g->second;
    }
    if (!choices) {
      fallback();
    } else {
      std::vector<std::pair<int32_t, bool>> rows;
      // The rows only show what may come out: the list is read-only, and the normal request
      // carries no chosen item.
      for (const auto& [id, value] : *choices) rows.emplace_back(id, true);
      normal->SetList(rows, true);
      normal->SetCost(s->second.requireMaterials, s->second.requireCost);
      normal->UpdateButton();
      normal->Invalidate();
    }
  }
  // Perfect: the enchants of the next free slot that can be bought.
  UIEnchant_Info* perfect = panes_[1];
  perfect->SetItem(item);
  if (!e.slotOrder.empty())
    if (const int32_t slot = FindNextSlot(*item); slot != -1) {
      perfect->SetSelectedSlot(slot);
      if (auto s = e.slots.find(static_cast<uint32_t>(slot)); s != e.slots.end()) {
        std::vector<std::pair<int32_t, bool>> rows;
        // Each row is flagged by whether the player can pay for it now. The cost itself stays
        // empty until ChoosePerfectRow gets a row.
        for (const auto& [id, offer] : s->second.perfectEnchants) rows.emplace_back(id, EnoughFor(offer.materials, offer.cost));
        perfect->SetList(rows, false);
      }
      perfect->Invalidate();
    }
  // Upgrade: a slot box is clicked first.
  UIEnchant_Info* upgrade = panes_[2];
  upgrade->SetItem(item);
  upgrade->SetSlotsClickable(true);
  upgrade->Invalidate();
  // Reset: offered when some slot of the order holds a card.
  UIEnchant_Info* reset = panes_[3];
  reset->SetItem(item);
  for (uint32_t slot : e.slotOrder) {
    if (slot >= 4 || item->cards[slot] == 0) continue;
    // One filled slot is enough, so the loop stops there. If reset isn't enabled no cost is set,
    // and the button stays off as SetItem left it.
    if (e.reset.enabled) {
      reset->SetCost(e.reset.materials, e.reset.cost);
      reset->UpdateButton();
    }
    reset->Invalidate();
    break;
  }
}

// Finds the offer by the pane's slot and the row's item id. If either lookup fails, the cost
// already shown is left alone.
void UIEnchantWnd::ChoosePerfectRow(const ENCHANT_LIST_ROW& row) {
  UIEnchant_Info* pane = panes_[1];
  if (!entry_) return;
  auto s = entry_->slots.find(static_cast<uint32_t>(pane->SelectedSlot()));
  if (s == entry_->slots.end()) return;
  auto offer = s->second.perfectEnchants.find(row.item.GetItemId());
  if (offer == s->second.perfectEnchants.end()) return;
  pane->SetCost(offer->second.materials, offer->second.cost);
  pane->UpdateButton();
  pane->Invalidate();
}

// An empty slot is ignored. Otherwise the list gets at most one row, the item this card turns
// into; a card with no upgrade leaves the list empty and the button off.
void UIEnchantWnd::ClickUpgradeSlot(int32_t slot, int32_t card) {
  UIEnchant_Info* pane = panes_[2];
  if (card == 0 || !entry_) return;
  auto s = entry_->slots.find(static_cast<uint32_t>(slot));
  if (s == entry_->slots.end()) return;
  // Set before the row is selected, because ChooseUpgradeRow finds the upgrade through the
  // selected slot and the card in it.
  pane->SetSelectedSlot(slot);
  pane->ClearCost();
  std::vector<std::pair<int32_t, bool>> rows;
  if (auto up = s->second.upgradeEnchants.find(card); up != s->second.upgradeEnchants.end())
    rows.emplace_back(up->second.resultItem, true);
  pane->SetList(rows, true);
  pane->List()->SelectRow(0);
  pane->Invalidate();
}

void UIEnchantWnd::ChooseUpgradeRow(const ENCHANT_LIST_ROW& row) {
  UIEnchant_Info* pane = panes_[2];
  if (!entry_) return;
  auto s = entry_->slots.find(static_cast<uint32_t>(pane->SelectedSlot()));
  if (s == entry_->slots.end()) return;
  auto up = s->second.upgradeEnchants.find(pane->GetSlotCardId());
  // The row must be the result of the card now in the selected slot; any other row leaves the cost
  // unchanged.
  if (up == s->second.upgradeEnchants.end() || row.item.GetItemId() != up->second.resultItem) return;
  pane->SetCost(up->second.materials, up->second.cost);
  pane->UpdateButton();
  pane->Invalidate();
}

void UIEnchantWnd::PressEnchant(UIWindow* sender) {
  const ui::WindowContext* context = Context();
  if (!context) return;
  // Checked before anything is sent or locked, so the player can shed weight and press again.
  if (HeavyByPercent(context->state)) {
    if (UIWindowMgr* manager = Manager()) manager->ChatLine(MsgText(kWeightMsg), kRed);
    return;
  }
  auto* pane = dynamic_cast<UIEnchant_Info*>(sender);
  const int kind = pane ? pane->GetId() : -1;
  // The sender must be the very pane registered under its id; anything else, including a sender
  // that is no pane, is ignored.
  if (kind < 0 || kind > 3 || Pane(kind) != pane) return;
  const uint16_t target = static_cast<uint16_t>(pane->GetTargetIndex());
  requests::Packet packet;
  // Every request names the entry and the target's inventory index. Perfect adds the chosen item
  // id and upgrade the slot; normal and reset need no more.
  switch (kind) {
    case 0: packet = requests::RequestEnchant(low_, high_, target); break;
    case 1:
      packet = requests::RequestPerfectEnchant(low_, high_, target, static_cast<uint32_t>(pane->GetChosenItemId()));
      break;
    case 2:
      packet = requests::RequestEnchantUpgrade(low_, high_, target, static_cast<uint16_t>(pane->SelectedSlot()));
      break;
    default: packet = requests::RequestEnchantReset(low_, high_, target); break;  // 3
  }
  context->commands.Send(packet.data(), packet.size());
  // Locked straight after sending, so a second press can't send another request before the answer
  // comes.
  LockAll();
}

intptr_t UIEnchantWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  if (message == WindowMsg::TabChanged && sender == group_) {
    for (const auto& [key, pane] : panes_) pane->SetShow(key == a1);
    Invalidate();
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  // Closing is tested ahead of locked_, so the player can leave while an answer is pending.
  if (a1 == kCloseId) {
    Close();
    return 0;
  }
  if (a1 == kButtonId) {
    if (!locked_) PressEnchant(sender);
    return 0;
  }
  if (locked_) return 0;
  if (a1 == kRowId && a2) {
    // The row is not copied, so handlers must not clear the sender's list while using it.
    // SelectTarget refills only the panes' lists, and the two choose handlers change only the
    // cost.
    const auto& row = *reinterpret_cast<const ENCHANT_LIST_ROW*>(a2);
    if (sender == targets_) SelectTarget(&row.item);
    else if (sender == Pane(1)) ChoosePerfectRow(row);
    else if (sender == Pane(2)) ChooseUpgradeRow(row);
    return 0;
  }
  if (a1 == kItemBoxId && sender == Pane(2)) ClickUpgradeSlot(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
  return 0;
}

// Success and failure act on the pane now shown; any other result is taken as a message number,
// printed if it has a text, and the window closes.
void UIEnchantWnd::OnEnchantResult(uint32_t result, uint32_t value) {
  const ui::WindowContext* context = Context();
  if (result == kSuccess || result == kFailure) {
    const int kind = GetCurrentKind();
    if (kind == 4) return;
    const KindEffects& fx = kEffects[kind];
    if (result == kFailure) {
      data_.LaunchPlayerEffect(fx.first, 0);
      data_.LaunchPlayerEffect(fx.failure, kSecondEffectDelayMs);
      return Close();
    }
    if (!context) return;
    UIEnchant_Info* pane = Pane(kind);
    // Works on a copy of the record, which takes effect only when SetInventoryItem writes it back.
    ITEM_INSTANCE item = context->state.Items().inventory.Get(pane->GetTargetIndex());
    if (item.index == 0) return;  // the item is gone: stays locked until closed
    // Reset empties only the slots named in the order: with order 3, 2 the cards in slots 0 and 1
    // stay.
    if (kind == 3) {
      for (uint32_t slot : entry_ ? entry_->slotOrder : std::vector<uint32_t>{})
        if (slot < 4) item.cards[slot] = 0;
    } else {
      // An unset slot of -1 becomes 4294967295 as unsigned, so the single test against 3 catches
      // it too. For these kinds value is the new card's id.
      const uint32_t slot = static_cast<uint32_t>(pane->SelectedSlot());
      if (slot > 3) return Close();
      item.cards[slot] = static_cast<int32_t>(value);
    }
    // Written back before the target list is told to rebuild, so the new cards are already in
    // place.
    data_.SetInventoryItem(item);
    targets_->SendMsg(this, WindowMsg::Rebuild);
    // HandleMsg drops row messages while locked_ is set, so the lock is lifted just for
    // reselecting the target and put back right after.
    locked_ = false;
    targets_->SelectRow(targets_->Selected());
    LockAll();
    data_.LaunchPlayerEffect(fx.first, 0);
    data_.LaunchPlayerEffect(fx.success, kSecondEffectDelayMs);
    return Close();
  }
  if (const char* text = MsgText(static_cast<int>(result)))
    if (UIWindowMgr* manager = Manager()) manager->ChatLine(text, kRed);
  Close();
}

void RegisterEnchantWindow(WindowRegistry& registry, EnchantWindowData* data) {
  // The data pointer is captured now but dereferenced each time a window is made, so it must still
  // be valid then.
  registry.RegisterClass("UIEnchantWnd", [data](int) -> UIWindow* { return new UIEnchantWnd(*data); });
}
