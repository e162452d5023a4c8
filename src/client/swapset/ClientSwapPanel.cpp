/*
 * Answers the swap panel's questions about the running game and draws the player's figure for it.
 * The game mode, the looks and the layer files come through callbacks that are asked again on each
 * call, so a mode change needs no update here. When one is missing the answer is neutral: no
 * refusal, no cool-down, nothing drawn.
 */
#include "client/swapset/ClientSwapPanel.h"

#include "client/login/ClientLoginWindows.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "state/ClientState.h"

namespace {

// The swap request waits this long after the last one.
constexpr uint32_t kSwapCoolDownMs = 10000;
// The refusals: trading, dead, vending, casting, talking to an NPC.
constexpr int kMsgTrading = 3001, kMsgDead = 2999, kMsgVending = 3002, kMsgCasting = 3000, kMsgNpc = 3003;

}  // namespace

int ClientSwapPanelFacts::SwapRefusal() {
  // An unset callback and one that returns null are treated alike.
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return 0;
  PlayerRequestFacts& facts = game->Requests();
  // The first check that hits decides the message, so a player who is trading and casting at once
  // is told 3001, not 3000. A result of 0 means the swap may go ahead.
  if (facts.WindowOpen(RequestWindow::kExchange)) return kMsgTrading;
  if (game->requestsBlocked != 0) return kMsgDead;
  if (facts.WindowOpen(RequestWindow::kVendingShopMaking) || facts.WindowOpen(RequestWindow::kOwnVendingShop) ||
      facts.WindowOpen(RequestWindow::kVendingPurchase))
    return kMsgVending;
  if (facts.PlayerCasting()) return kMsgCasting;
  if (facts.WindowOpen(RequestWindow::kSayDialog) || facts.WindowOpen(RequestWindow::kChoose)) return kMsgNpc;
  return 0;
}

bool ClientSwapPanelFacts::SwapCoolingDown() {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return false;
  const uint32_t last = game->Requests().lastSwapRequestTime;
  // A stored time of 0 counts as no request yet. The unsigned subtraction stays right when the
  // tick counter wraps: last 0xFFFFFF00 and now 0x100 give 512 ms, still cooling down. At exactly
  // 10000 ms the wait is over.
  return last != 0 && Now() - last < kSwapCoolDownMs;
}

uint32_t ClientSwapPanelFacts::Now() { return platform::GetTickMs(); }

void ClientSwapPanelFacts::DrawFigure(UIWindow& window, const ui::SwapFigureViews& views, int x, int y,
                                      uint32_t startTime) {
  const CharacterLooks* looks = looks_ ? looks_() : nullptr;
  LayerFiles* files = files_ ? files_() : nullptr;
  if (!looks || !files) return;
  const state::CharacterRecord& c = state_.Character();
  ui::WindowCharacterLook look;
  look.sex = state_.GetSex();
  look.job = c.job;
  look.bodyStyle = c.bodyStyle;
  look.head = c.head;
  // Headgear and garment come from the caller's views, while job, body, head and palettes stay
  // those of the character, so the figure shows the swap set on the player's present body.
  look.headgearLower = views.lower;
  look.headgearUpper = views.upper;
  look.headgearMiddle = views.middle;
  look.garment = views.robe;
  look.bodyPalette = c.bodyPalette;
  look.headPalette = c.headPalette;
  look.startTime = startTime;
  DrawWindowCharacter(window, *looks, *files, look, state_.GetSex(), x, y, 0);
}

void ClientSwapPanelFacts::DrawLook(UIWindow& window, const ui::WindowCharacterLook& look, int x, int y) {
  const CharacterLooks* looks = looks_ ? looks_() : nullptr;
  LayerFiles* files = files_ ? files_() : nullptr;
  if (looks && files) DrawWindowCharacter(window, *looks, *files, look, state_.GetSex(), x, y, 0);
}
