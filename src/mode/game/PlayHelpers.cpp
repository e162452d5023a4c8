// Small play helpers of the game mode: the weight check of attacks, the drop
// rules of the held object, the NPC illustration, inventory questions, the
// player's status windows and the ground cursor's hiding.
#include "mode/game/PlayHelpers.h"

#include <algorithm>
#include <initializer_list>

#include "3dlib/Renderer.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "ui/core/UIWindow.h"
#include "world/view/SmallObjects.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"
#include "ui/manager/WindowId.h"

// Answers questions about drops, weight, inventory and the held object, and keeps the illustration
// and status windows in step with the mode's state. Facts come through InputFacts() and window
// work goes through game_.ui, which may be null and is tested before use. CanDropHeldOn passes the
// held kind to CanDropOnWindow, a fixed table where an unlisted window accepts nothing and kind 0,
// the empty hand, matches no row. UpdateIllustration stores what it last showed in input, so
// repeated calls with the same values send nothing while the window exists.
bool CanDropOnWindow(int windowId, int kind, bool npcShopFlag) {
  auto any = [kind](std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
  switch (windowId) {
    case WindowId::Item: return any({6, 9});
    case WindowId::ItemShop: return !npcShopFlag && any({4, 5});
    case WindowId::ItemShop2: return any({4, 5});
    case WindowId::ItemSell: return !npcShopFlag && kind == 3;
    case WindowId::ItemPurchase:
    case WindowId::ItemSell2: return kind == 3;
    case WindowId::Exchange: return kind == 1;
    case WindowId::ItemStore: return any({1, 9});
    case WindowId::MerchantItem: return any({1, 6});
    case WindowId::MerchantShopMake: return kind == 11;
    case WindowId::MerchantMirrorItem: return kind == 10;
    case WindowId::MerchantItemShop: return kind == 13;
    case WindowId::MerchantItemPurchase:
    case WindowId::BuyingStoreItemSell: return any({12, 22});
    case WindowId::BuyingStoreMirrorItem: return kind == 21;
    case WindowId::CashShopLegacy:
    case WindowId::CashShop: return any({4, 6});
    default: return false;
  }
}

// True means the action is blocked, and the player has then already been told in the chat, so each
// call that returns true prints the line again.
bool CGameMode::IsOverweightForAction() {
  GameInputPorts& facts = InputFacts();
  // The floor of 1 keeps the division below from dividing by zero.
  const int64_t max = std::max<int64_t>(facts.MaxWeight(), 1);
  // The percentage is rounded down: 1799 of 2000 gives 89 and passes, 1800 gives 90 and is
  // blocked. The 64-bit product keeps the multiplication from overflowing.
  if (int64_t{facts.Weight()} * 100 / max < 90) return false;
  if (game_.ui) game_.ui->RaiseChat();
  ChatLine(MsgText(307), 0x0000FF);
  return true;
}

bool CGameMode::CanDropHeldOn(int windowId) const {
  return CanDropOnWindow(windowId, heldObject.kind, InputFacts().NpcShopFlag());
}

bool CGameMode::HasInventoryItem(int32_t itemId) const { return InputFacts().InventoryCount(itemId) > 0; }

bool CGameMode::CanUseEscMenuItem() const {
  // A set map flag refuses before the inventory is looked at; without a world only the items
  // decide.
  if (world_ && (world_->mapFlags[0] || world_->mapFlags[1] || world_->mapFlags[3])) return false;
  for (int32_t item : kEscMenuItems) {
    if (HasInventoryItem(item)) return true;
  }
  return false;
}

std::optional<std::string> CGameMode::GetHeldItemIdText() const {
  // These two kinds ignore the text in the record and look up the equipped item by dragValue2.
  if (heldObject.kind == 2 || heldObject.kind == 24) return InputFacts().EquippedItemIdText(heldObject.dragValue2);
  if (heldObject.itemIdText.empty()) return std::nullopt;
  return heldObject.itemIdText;
}

void CGameMode::UpdateIllustration() {
  WindowsPort* ui = game_.ui;
  if (!ui) return;
  if (illustrationValue == -1) {
    if (ui->HasWindow(WindowId::Illustration)) ui->DeleteWindow(WindowId::Illustration);
    return;
  }
  // With a placement but no name, the window stays as it is.
  if (illustrationName.empty()) return;
  if (ui->HasWindow(WindowId::Illustration)) {
    // The comparison counts only while the window exists; once it has been deleted, it is made and
    // filled again even for unchanged values.
    if (illustrationValue == input.illustrationPlacement && illustrationName == input.illustrationName) return;
  } else {
    ui->MakeWindow(WindowId::Illustration);
  }
  input.illustrationPlacement = illustrationValue;
  input.illustrationName = illustrationName;
  ui->SendWindowMsg(WindowId::Illustration, WindowMsg::SetupRecord, -1);
  // The address is taken after the assignment above, because assigning can move the string's
  // buffer and leave an earlier pointer dangling.
  const intptr_t name = reinterpret_cast<intptr_t>(input.illustrationName.c_str());
  switch (illustrationValue) {
    case 0:
    case 1:
    case 2:
      ui->SendWindowMsg(WindowId::Illustration, WindowMsg::ShowPicture, name);
      break;
    case 3:
      ui->SendWindowMsg(WindowId::Illustration, WindowMsg::SetupRecord, -2);
      ui->SendWindowMsg(WindowId::Illustration, WindowMsg::ShowPicture, name);
      ui->SendWindowMsg(WindowId::Illustration, WindowMsg::SetupRecord, 3);
      break;
    case 4:
      ui->SendWindowMsg(WindowId::Illustration, WindowMsg::ShowPicture, name);
      ui->SendWindowMsg(WindowId::Illustration, WindowMsg::SetupRecord, 4);
      break;
    default: break;
  }
  GameInputPorts& facts = InputFacts();
  int w = 0, h = 0;
  // The size is asked for after the picture messages; if there is no answer, the window is not
  // moved.
  if (!facts.WindowSize(78, w, h)) return;
  CRenderer* renderer = game_.world.renderer ? game_.world.renderer->Renderer() : nullptr;
  const int W = renderer ? renderer->Width() : 640, H = renderer ? renderer->Height() : 480;
  const int cx = renderer ? renderer->HalfWidth() : W / 2, cy = renderer ? renderer->HalfHeight() : H / 2;
  // On a 640 by 480 screen a 300 by 400 picture goes to (50, 80) for placement 0, (170, 80) for 1,
  // (290, 80) for 2 and (170, 40) for 3 and 4.
  switch (illustrationValue) {
    case 0: facts.MoveWindow(78, 200 - w / 2, H - h); break;
    case 1: facts.MoveWindow(78, cx - w / 2, H - h); break;
    case 2: facts.MoveWindow(78, W - 200 - w / 2, H - h); break;
    case 3:
    case 4: facts.MoveWindow(78, cx - w / 2, cy - h / 2); break;
    default: facts.MoveWindow(78, 160 - w / 2, 0); break;
  }
}

void CGameMode::RefreshPlayerStatusWindows() {
  WindowsPort* ui = game_.ui;
  // The gauge window is messaged directly, so it is refreshed even without a ui.
  if (hpSpGaugeWnd) hpSpGaugeWnd->SendMsg(nullptr, WindowMsg::Refresh);
  if (!ui) return;
  const uint32_t me = InputFacts().PlayerAccountId();
  if (ui->HasWindow(WindowId::MessengerGroup)) {
    ui->SendWindowMsg(WindowId::MessengerGroup, WindowMsg::Command, 34, me);
    ui->SendWindowMsg(WindowId::MessengerGroup, WindowMsg::Command, 158, me);
  }
  int32_t points[4] = {};  // hit points, their maximum, spell points, their maximum
  InputFacts().StatusValues(points);
  ui->UpdateMiniPartyWnd(me, points[0], points[1], points[2], points[3]);
}

void CGameMode::HideMousePointer(int32_t frames) {
  if (mousePointer) mousePointer->SendMsg(nullptr, ActorMsg::HidePointer, frames, 0, 0, 0);
}

void CGameMode::RefreshJobEffects(bool playerOnly) {
  if (!world_) return;
  if (playerOnly) {
    if (world_->player) {
      world_->player->ClearJobEffects();
      world_->player->RefreshJobEffect();
    }
    // The player-only call ends here even when there is no player, and unlike the loop below it
    // does not test jobEffectOn.
    return;
  }
  for (CGameActor* actor : world_->actors) {
    if (!actor->jobEffectOn) continue;
    actor->ClearJobEffects();
    actor->RefreshJobEffect();
  }
}
