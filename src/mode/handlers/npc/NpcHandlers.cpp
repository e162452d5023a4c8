/*
 * Turns NPC conversation and shop packets into calls on the window, NPC, actor and chat ports. A
 * handler reads its fixed fields, gives up without side effects if the reader reports a short
 * packet, and then acts. Conversation handlers share the talking flag and the current NPC kept
 * behind NpcPort, and pass server text through NpcPacketText before it reaches a window. Shop
 * lists follow one order: clear the old lists, add the whole entries left in the packet, then tell
 * the shop windows to rebuild from them. RegisterNpc ties the handlers to their packet ids and
 * must run before any of these packets can be dispatched.
 */
#include "mode/handlers/npc/NpcHandlers.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/npc/NpcPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "shell/Language.h"
#include "ui/manager/WindowId.h"

// Filters item ids by the kind of choice: kind 1 keeps 994 to 997 and kind 2 keeps 990 to 993,
// both ends included. Any other kind keeps every id, so kind 1 with 993 gives false while kind 3
// with 993 gives true.
bool ItemChoiceKeeps(int32_t kind, int32_t itemId) {
  if (kind == 1) return itemId >= 994 && itemId <= 997;
  if (kind == 2) return itemId >= 990 && itemId <= 993;
  return true;
}

// The text ends at the first NUL, or at the end of the bytes when there is none. The limit counts
// bytes, not characters, and the result can be one byte shorter than it, because a two-byte
// character is never split.
std::string NpcPacketText(std::string_view bytes, size_t limit) {
  std::string_view text = bytes.substr(0, bytes.find('\0'));
  if (text.size() <= limit) return std::string(text);
  // Step by characters (a lead byte of 0x81 and above takes its trail byte
  // along) and stop before the one that would cross the limit.
  size_t end = 0;
  // With limit 4 and the bytes of "a" followed by three two-byte characters, end goes 1, 3, and
  // the next step would reach 5, so three bytes are kept. Indexing at end stays in range because
  // the text is known to be longer than the limit here.
  while (end < limit) {
    // The cast matters where char is signed: a lead byte would otherwise compare as negative and
    // be taken for a single-byte character.
    const size_t step = static_cast<uint8_t>(text[end]) >= 0x81 ? 2 : 1;
    if (end + step > limit) break;
    end += step;
  }
  return std::string(text.substr(0, end));
}

namespace {

using Ctx = NpcContext;

// The say window the NPC's lines go to: the newer dialog window when it is
// open, else window 16.
constexpr int kNewerDialog = 351;
constexpr int kUnnamedNpcWindow = 226;

// The view owns nothing and points into the packet's own bytes, so its text has to be copied out,
// as NpcPacketText does, before the packet goes away.
std::string_view Tail(PacketReader& in) {
  const auto rest = in.Rest();
  return {reinterpret_cast<const char*>(rest.data()), rest.size()};
}

void OnNpcSay(PacketReader& in, Ctx& c) {
  const uint32_t npc = in.U32();
  if (!in.Ok()) return;
  c.npc.SetTalking(true);
  c.npc.SetCurrentNpc(npc);
  std::string prefix;
  if (c.session.LanguageType() == 10) {
    char mark[8];
    // The mask holds the charset to two hex digits, so the mark is three characters long and fits
    // the buffer with its terminator.
    std::snprintf(mark, sizeof mark, "|%02x", LangIdToCharset(31) & 0xFF);
    prefix = mark;
  }
  // The limit shrinks by the length of the mark, so that mark and text together stay within
  // kNpcSayTextLimit.
  const std::string text = prefix + NpcPacketText(Tail(in), kNpcSayTextLimit - prefix.size());
  c.windows.MakeWindow(WindowId::SayDialog);
  c.npc.SayText(WindowId::SayDialog, text, npc);
}

// Puts the "next" button on whichever dialog is in use. The newer dialog wins when it is open;
// otherwise the say window gets it, and is made first if the button arrives before any text has
// opened one.
void OnNpcNext(PacketReader& in, Ctx& c) {
  const uint32_t npc = in.U32();
  if (!in.Ok()) return;
  c.npc.SetTalking(true);
  c.npc.SetCurrentNpc(npc);
  if (c.windows.HasWindow(kNewerDialog)) return c.windows.SendWindowMsg(kNewerDialog, WindowMsg::ShowNextButton);
  if (!c.windows.HasWindow(WindowId::SayDialog)) c.windows.MakeWindow(WindowId::SayDialog);
  c.windows.SendWindowMsg(WindowId::SayDialog, WindowMsg::ShowNextButton);
}

// With a dialog open, the conversation does not end here: the window only gets its close button
// and the talking flag stays as it is. Only when neither dialog is open does the handler itself
// clear the flag and delete the leftover windows.
void OnNpcClose(PacketReader& in, Ctx& c) {
  const uint32_t npc = in.U32();
  if (!in.Ok()) return;
  if (c.windows.HasWindow(kNewerDialog)) return c.windows.SendWindowMsg(kNewerDialog, WindowMsg::ShowCloseOnly);
  if (c.windows.HasWindow(WindowId::SayDialog)) {
    c.windows.SendWindowMsg(WindowId::SayDialog, WindowMsg::ShowCloseButton);
    c.windows.SendWindowMsg(WindowId::SayDialog, WindowMsg::ShowCloseOnly);
    return;
  }
  c.npc.SetTalking(false);
  c.npc.SetCurrentNpc(npc);
  for (int id : {int(WindowId::SayDialog), int(WindowId::Choose), kUnnamedNpcWindow}) c.windows.DeleteWindow(id);
}

// Builds the choice window from one string of answers separated by ":". The current NPC is not
// changed here; the id goes to the window as its owner instead.
void OnNpcMenu(PacketReader& in, Ctx& c) {
  const uint32_t npc = in.U32();
  if (!in.Ok()) return;
  c.npc.SetTalking(true);
  const std::string menu = NpcPacketText(Tail(in), kNpcMenuTextLimit);
  c.windows.DeleteWindow(WindowId::Choose);
  c.windows.MakeWindow(WindowId::Choose);
  // Empty answers between two ":" are skipped.
  size_t start = 0;
  // The "<=" lets the last answer end at the end of the text, and end + 1 then stops the loop.
  // "Yes:No:" gives "Yes" from 0 to 3 and "No" from 4 to 6; the round at 7 finds an empty piece
  // and adds nothing. An empty menu takes one such round.
  while (start <= menu.size()) {
    size_t end = menu.find(':', start);
    if (end == std::string::npos) end = menu.size();
    if (end > start) c.npc.AddAnswer(WindowId::Choose, std::string_view(menu).substr(start, end - start));
    start = end + 1;
  }
  c.windows.SendWindowMsg(WindowId::Choose, WindowMsg::SetOwnerId, static_cast<intptr_t>(npc));
  if (c.windows.HasWindow(WindowId::SayDialog))
    c.windows.SendWindowMsg(WindowId::SayDialog, WindowMsg::ShowCloseButton);
}

// The edition's dialog (351): a line in the bottom strip (0x0BA6, mode 0) or
// in the centred panel (0x0BA9, mode 1).
template <int Mode>
void OnNpcSayNew(PacketReader& in, Ctx& c) {
  const uint32_t npc = in.U32();
  if (!in.Ok()) return;
  c.npc.SetTalking(true);
  c.npc.SetCurrentNpc(npc);
  const std::string text = NpcPacketText(Tail(in), kNpcSayTextLimit);
  // If the dialog cannot be made the line is dropped, but the talking flag and the current NPC
  // have already been set.
  if (!c.windows.MakeWindow(kNewerDialog)) return;
  c.windows.SendWindowMsg(kNewerDialog, WindowMsg::SetDialogMode, Mode);
  c.npc.SayText(kNewerDialog, text, npc);
}

// The edition's menu (0x0BA7): the choices are the texts between ":" (empty
// ones skipped), answered by the dialog's OK (0x0BA8) or close.
void OnNpcMenuNew(PacketReader& in, Ctx& c) {
  const uint32_t npc = in.U32();
  if (!in.Ok()) return;
  c.npc.SetTalking(true);
  const std::string menu = NpcPacketText(Tail(in), kNpcMenuTextLimit);
  if (!c.windows.MakeWindow(kNewerDialog)) return;
  // Mode 2 is the menu, beside modes 0 and 1 that OnNpcSayNew sends to the same window.
  c.windows.SendWindowMsg(kNewerDialog, WindowMsg::SetDialogMode, 2);
  c.windows.SendWindowMsg(kNewerDialog, WindowMsg::SetOwnerId, static_cast<intptr_t>(npc));
  // Clear has to go out before the answers are added, and NextPage follows once the last one is
  // in.
  c.windows.SendWindowMsg(kNewerDialog, WindowMsg::Clear);
  size_t start = 0;
  while (start <= menu.size()) {
    size_t end = menu.find(':', start);
    if (end == std::string::npos) end = menu.size();
    if (end > start) c.npc.AddAnswer(kNewerDialog, std::string_view(menu).substr(start, end - start));
    start = end + 1;
  }
  c.windows.SendWindowMsg(kNewerDialog, WindowMsg::NextPage);
}

// The request is ignored when no actor is known for the NPC id, so no edit window opens without an
// owner.
void OnNpcInputNumber(PacketReader& in, Ctx& c) {
  const uint32_t npc = in.U32();
  if (!in.Ok() || !c.actors.FactsOf(npc).exists) return;
  c.windows.MakeWindow(WindowId::NpcEditDialog);
  c.windows.SendWindowMsg(WindowId::NpcEditDialog, WindowMsg::SetOwnerId, static_cast<intptr_t>(npc));
}

void OnNpcInputText(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  // Id 0 is let through without an actor; any other id must belong to a known one.
  if (!in.Ok() || (id != 0 && !c.actors.FactsOf(id).exists)) return;
  c.windows.MakeWindow(WindowId::NpcTextEditDialog);
  c.windows.SendWindowMsg(WindowId::NpcTextEditDialog, WindowMsg::SetOwnerId, static_cast<intptr_t>(id));
}

// Width is the size of the name field, the only difference between the two cutin packets. The
// position byte follows the name, so a wrong width would also misread the position.
template <size_t Width>
void OnNpcCutin(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(Width));
  const uint8_t position = in.U8();
  if (!in.Ok()) return;
  // A byte cannot carry a negative number, so 255 stands for -1; other positions pass unchanged.
  c.npc.ShowCutin(name, position == 255 ? -1 : position);
}

void OnNpcChat(PacketReader& in, Ctx& c) {
  const uint32_t speaker = in.U32(), colour = in.U32();
  if (!in.Ok()) return;
  // The text is cut at 255 bytes.
  std::string text(in.FixedText(std::min<size_t>(in.Remaining(), 255)));
  ChatLine(c.windows, text, colour);
  // A balloon only over an actor in sight: the player's own id is no speaker.
  if (c.actors.HasActor(speaker)) c.actors.Speak(speaker, text, colour);
  // The log gets the same cut text as the chat line, whether or not the speaker is in sight.
  if (c.chat.ChatLogOn()) c.chat.AppendChatLog(text);
}

// --- shops

void OnShopChoice(PacketReader& in, Ctx& c) {
  const uint32_t npc = in.U32();
  if (!in.Ok()) return;
  c.npc.SetTalking(true);
  c.npc.ShopWindow(WindowId::ChooseSellBuy, {WindowMsg::SetOwnerId}, npc);
  // Windows of an earlier shop are closed, leaving the player with the buy-or-sell choice alone.
  for (int id : {WindowId::ItemShop, WindowId::ItemPurchase, WindowId::ItemSell}) c.windows.DeleteWindow(id);
}

// The whole entries of a list (a tail shorter than an entry is left).
template <class F>
void ForEachEntry(PacketReader& in, size_t width, F take) {
  while (in.Remaining() >= width) take();
}

// The goods of the plain buy and point-shop lists: price, second price, type, item id.
void ReadPlainGoods(PacketReader& in, Ctx& c) {
  // The width has to equal what the body reads, here 4 + 4 + 1 + 4 = 13 bytes. A tail of 30 bytes
  // gives two entries and leaves 4 bytes unread.
  ForEachEntry(in, 13, [&] {
    NpcShopEntry e;
    e.price = in.I32();
    e.secondPrice = in.I32();
    e.type = in.U8();
    e.itemIdText = std::to_string(in.U32());
    c.npc.AddShopItem(e);
  });
}

void OnShopBuyList(PacketReader& in, Ctx& c) {
  // The packet has no fixed fields before its entries. An empty list still clears the old goods
  // and rebuilds the windows.
  if (!in.Ok()) return;
  c.npc.ClearShopLists();
  ReadPlainGoods(in, c);
  for (int id : {WindowId::ItemShop, WindowId::ItemPurchase})
    c.npc.ShopWindow(id, {WindowMsg::ShopMode, WindowMsg::Rebuild}, 0);
}

void OnShopSellList(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  c.npc.ClearShopLists();
  c.npc.SetShopSellMode();
  // An entry is 2 + 4 + 4 = 10 bytes and names its item by index alone, with no item id or type.
  ForEachEntry(in, 10, [&] {
    NpcShopEntry e;
    e.index = in.I16();
    e.price = in.I32();
    e.secondPrice = in.I32();
    c.npc.AddSellShopItem(e);
  });
  c.npc.ShopWindow(WindowId::ItemShop, {WindowMsg::ShopMode, WindowMsg::Rebuild}, 0);
  c.npc.ShopWindow(WindowId::ItemSell, {WindowMsg::Rebuild}, 0);
}

// The purchase's result: the chat comes up with a line (errors in red).
void OnShopBuyResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  struct Line {
    uint8_t result;
    int message;
    bool good;
  };
  static constexpr Line kLines[] = {{0, 54, true},    {1, 55, false},    {2, 56, false},   {3, 221, false},
                                    {9, 1940, false}, {10, 2917, true},  {11, 3554, false}, {12, 3555, true},
                                    {13, 3557, false}, {14, 3556, false}};
  // A result outside the table, such as 5, raises no chat and prints no line, yet the shop windows
  // below are still closed.
  for (const Line& line : kLines) {
    if (line.result != result) continue;
    c.windows.RaiseChat();
    // Colours keep red in the lowest byte: 0x0000FF is red and 0xFFFF00 is cyan.
    ChatLine(c.windows, c.texts.Msg(line.message), line.good ? 0xFFFF00 : 0x0000FF);
  }
  for (int id : {WindowId::ItemShop, WindowId::ItemPurchase}) c.windows.DeleteWindow(id);
}

void OnShopDealResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  // Results other than 0 and 1 print nothing, but the lists are cleared and the windows closed all
  // the same.
  if (result == 0 || result == 1) {
    c.windows.RaiseChat();
    ChatLine(c.windows, c.texts.Msg(result == 0 ? 54 : 57), result == 0 ? 0xFFFF00 : 0x0000FF);
  }
  c.npc.ClearShopLists();
  for (int id : {WindowId::ItemShop, WindowId::ItemSell}) c.windows.DeleteWindow(id);
}

constexpr int kParaItemShop = 254, kParaItemPurchase = 255;

// The trade shop's goods; the newer list carries one more 32-bit value per entry.
void ReadTradeShopList(PacketReader& in, Ctx& c, bool withValue) {
  if (!in.Ok()) return;
  c.npc.ClearShopLists();
  // 4 + 1 + 4 + 4 + 2 makes 15 bytes, and the extra 32-bit value makes 19. Choosing the wrong form
  // would shift every entry after the first.
  ForEachEntry(in, withValue ? 19 : 15, [&] {
    NpcShopEntry e;
    e.itemIdText = std::to_string(in.U32());
    e.type = in.U8();
    e.price = e.secondPrice = in.I32();
    const int32_t amount = in.I32();
    const uint16_t second = in.U16();
    if (withValue) e.value32 = in.U32();
    // The 16-bit field is handed on as whole tenths: 125 becomes 12.
    c.npc.AddTradeShopItem(e, amount, second / 10);
  });
  for (int id : {kParaItemShop, kParaItemPurchase}) c.npc.ShopWindow(id, {WindowMsg::ShopMode, WindowMsg::Rebuild}, 0);
}

void OnTradeShopList(PacketReader& in, Ctx& c) { ReadTradeShopList(in, c, false); }

// The newer goods list: the entry's own 16- and 32-bit values come along.
void OnShopBuyListWithValues(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  c.npc.ClearShopLists();
  // These entries are 19 bytes like those of the newer trade list, but the fields come in another
  // order, so the two readers cannot stand in for each other.
  ForEachEntry(in, 19, [&] {
    NpcShopEntry e;
    e.itemIdText = std::to_string(in.U32());
    e.price = in.I32();
    e.secondPrice = in.I32();
    e.type = in.U8();
    e.value16 = in.U16();
    e.value32 = in.U32();
    c.npc.AddShopItem(e);
  });
  for (int id : {WindowId::ItemShop, WindowId::ItemPurchase})
    c.npc.ShopWindow(id, {WindowMsg::ShopMode, WindowMsg::Rebuild}, 0);
}

void OnTradeShopListWithValues(PacketReader& in, Ctx& c) { ReadTradeShopList(in, c, true); }

// Both OnSpecialShopResult and OnParaShopResult fill this window, each with its own height rule:
// three entries give 216 for the first and 152 for the second.
constexpr int kParaResult = 256;

// The result window's height for its entries: one row each from the third on.
int ParaResultHeight(int entries) { return std::max(120, 120 + 32 * (entries - 2)); }

// The special shop's result window: 120 for up to two entries, else 32 a row
// for every entry above the 120.
int SpecialResultHeight(int entries) { return entries >= 3 ? entries * 32 + 120 : 120; }

// Reads four bytes for each element of the cards array. The entry widths of 34 and 29 both leave
// 16 bytes for it, so four cards; another array length would misplace the index that follows and
// the entries after it.
void ReadSpecialCards(PacketReader& in, ITEM_INSTANCE& item) {
  for (int32_t& card : item.cards) card = static_cast<int32_t>(in.U32());
}

void OnSpecialShopList(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  c.npc.ClearShopLists();
  ForEachEntry(in, 34, [&] {
    ITEM_INSTANCE item;
    item.SetItemId(static_cast<int32_t>(in.U32()));
    item.type = in.U8();
    item.price = item.secondPrice = static_cast<int32_t>(in.U32());
    const uint32_t count = in.U32();
    // Capping comes before the cast: a count of 3000000000 becomes 2147483647 instead of a
    // negative number, which the check below would drop.
    item.count = static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX));
    item.weight = static_cast<int16_t>(in.U16() / 10);
    item.refine = in.U8();
    ReadSpecialCards(in, item);
    item.index = in.U16();
    item.identified = 1;
    // Entries with a count of zero are left out only after all their fields have been read, which
    // keeps the reader at the start of the next entry.
    if (item.count > 0) c.npc.AddSpecialShopItem(item);
  });
  for (int id : {kParaItemShop, kParaItemPurchase}) c.npc.ShopWindow(id, {WindowMsg::ShopMode, WindowMsg::Rebuild}, 0);
}

void OnSpecialShopResult(PacketReader& in, Ctx& c) {
  const uint8_t success = in.U8();
  if (!in.Ok()) return;
  int count = 0;
  ForEachEntry(in, 29, [&] {
    ITEM_INSTANCE item;
    item.SetItemId(static_cast<int32_t>(in.U32()));
    item.count = in.I16();
    item.price = item.secondPrice = static_cast<int32_t>(in.U32());
    item.refine = in.U8();
    ReadSpecialCards(in, item);
    item.index = in.U16();
    item.identified = 1;
    c.npc.AddSpecialShopResult(item);
    ++count;
  });
  // The height depends on the number of entries, so it is sent after they have been read; with
  // none it is 120.
  c.npc.ShopWindowMsg(kParaResult, WindowMsg::ShopMode, SpecialResultHeight(count), 0);
  c.npc.ShopWindowMsg(kParaResult, WindowMsg::Rebuild, 0, 0);
  // A zero here adds the red line; the result window is updated either way.
  if (success == 0) ChatLine(c.windows, c.texts.Msg(3043), 0x0000FF);
}

// 0x0B4E: i16 result, then entries of 10 bytes (u32 item id, u16 count, u32
// price). The result goes to the chat; without entries the shop closes.
void OnParaShopResult(PacketReader& in, Ctx& c) {
  const int16_t result = in.I16();
  if (!in.Ok()) return;
  struct Line {
    int16_t result;
    int message;
    uint32_t colour;
  };
  static constexpr Line kLines[] = {{0, 54, 0xFFFF00}, {1, 55, 0x0000FF},  {2, 56, 0x0000FF},
                                    {3, 221, 0x0000FF}, {9, 1940, 0x0000FF}, {-1, 3043, 0x0000FF}};
  for (const Line& line : kLines)
    if (line.result == result) {
      c.windows.RaiseChat();
      ChatLine(c.windows, c.texts.Msg(line.message), line.colour);
    }
  // Fewer than 10 bytes cannot hold an entry, so the shop closes and the result window is not
  // touched. The chat line above has been printed by then.
  if (in.Remaining() < 10) {
    c.npc.CloseParaShop();
    return;
  }
  int count = 0;
  ForEachEntry(in, 10, [&] {
    ITEM_INSTANCE item;
    item.SetItemId(static_cast<int32_t>(in.U32()));
    item.count = in.U16();
    // Prices above the signed 32-bit range are capped, so they cannot turn negative in the item.
    item.price = item.secondPrice = static_cast<int32_t>(std::min<uint32_t>(in.U32(), INT32_MAX));
    // This packet carries no index for its entries, so -1 is filled in.
    item.index = -1;
    item.identified = 1;
    c.npc.AddSpecialShopResult(item);
    ++count;
  });
  c.npc.ShopWindowMsg(kParaResult, WindowMsg::ShopMode, ParaResultHeight(count), 0);
  c.npc.ShopWindowMsg(kParaResult, WindowMsg::Rebuild, 0, 0);
}

constexpr int kCashWindow = 184, kCashShopWindow = 318;
constexpr int kItemShop2 = 160, kItemChoice = 161;

void OnPointShopList(PacketReader& in, Ctx& c) {
  const uint32_t cash = in.U32(), free = in.U32();
  if (!in.Ok()) return;
  // While either of these windows is open the packet is dropped before the shop lists are touched,
  // so what they hold stays.
  if (c.windows.HasWindow(kCashWindow) || c.windows.HasWindow(kCashShopWindow)) return;
  c.npc.ClearShopLists();
  // A partner account is told in chat that it cannot buy paid items. The lists are already empty
  // by now, and no goods, points or shop windows follow.
  if (c.npc.PartnerAccount()) {
    c.windows.RaiseChat();
    ChatLine(c.windows, "조르빅스 유저는 12월 3일부로 유료아이템 구매가 불가능합니다.", 0x0000FF);
    return;
  }
  ReadPlainGoods(in, c);
  // The points are stored before the windows rebuild further down.
  c.npc.SetPoints(static_cast<int32_t>(cash), static_cast<int32_t>(free));
  c.npc.SetTalking(true);
  c.npc.ShopWindowMsg(WindowId::ItemShop, WindowMsg::ShopMode, 0, 1);
  c.npc.ShopWindowMsg(WindowId::ItemShop, WindowMsg::Rebuild, 0, 0);
  c.npc.ShopWindowMsg(WindowId::ItemPurchase, WindowMsg::ShopMode, 1, 0);
  c.npc.ShopWindowMsg(WindowId::ItemPurchase, WindowMsg::Rebuild, 0, 0);
}

void OnPointShopBuyResult(PacketReader& in, Ctx& c) {
  const uint32_t cash = in.U32(), free = in.U32();
  const int16_t result = in.I16();
  if (!in.Ok()) return;
  // Results 0 and 8 both bring new balances, though 8 still prints its line in red below. The shop
  // is redrawn only if its window is open.
  if (result == 0 || result == 8) {
    c.npc.SetPoints(static_cast<int32_t>(cash), static_cast<int32_t>(free));
    if (c.windows.HasWindow(WindowId::ItemShop)) c.npc.RedrawShop();
  }
  static constexpr int kMessages[] = {54, 1227, 1228, 56, 1229, 1230, 1254, 1813, 1814, 1572};
  // The result is the index into the ten messages, so anything outside 0 to 9 must stop here.
  // Result 3 gives message 56, result 8 gives 1814.
  if (result < 0 || result > 9) return;
  c.windows.RaiseChat();
  ChatLine(c.windows, c.texts.Msg(kMessages[result]), result == 0 ? 0xFFFF00 : 0x0000FF);
}

void OnItemChoiceList(PacketReader& in, Ctx& c) {
  const uint32_t kind = in.U32();
  if (!in.Ok()) return;
  // The choice is offered before the two windows are told to rebuild; the choice window also
  // receives the kind itself.
  c.npc.OfferItemChoice(static_cast<int32_t>(kind));
  c.npc.ShopWindowMsg(kItemShop2, WindowMsg::ShopMode, 1, 0);
  c.npc.ShopWindowMsg(kItemShop2, WindowMsg::Rebuild, 0, 0);
  c.npc.ShopWindowMsg(kItemChoice, WindowMsg::Rebuild, static_cast<intptr_t>(kind), 0);
}

// 0x0BA1: u8 alignment at 2, for the open say window's text.
void OnSayDialogAlign(PacketReader& in, Ctx& c) {
  const uint8_t alignment = in.U8();
  // Without an open say window the alignment is dropped, not kept for the next one.
  if (in.Ok() && c.windows.HasWindow(WindowId::SayDialog)) c.npc.SetSayAlign(alignment);
}

}  // namespace

// The context is made in the kit's store, not on the stack, because the handlers use it long after
// this function has returned. Its ports are given by position, so their order must follow the
// members of NpcContext.
void RegisterNpc(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(NpcContext{p.Get<WindowsPort>(), p.Get<ActorsPort>(), p.Get<ChatPort>(), p.Get<NpcPort>(),
                                      p.Get<SessionPort>(), p.Get<TextsPort>()});
  // Handlers that differ in a single constant are registered as template instances: the cutin by
  // the width of its name, the newer dialog by its mode.
  kit.router.Group("npc", c)
      .On<&OnNpcSay>(0x00B4)
      .On<&OnNpcNext>(0x00B5)
      .On<&OnNpcClose>(0x00B6)
      .On<&OnNpcMenu>(0x00B7)
      .On<&OnNpcInputNumber>(0x0142)
      .On<&OnNpcCutin<16>>(0x0145)
      .On<&OnNpcCutin<64>>(0x01B3)
      .On<&OnNpcInputText>(0x01D4)
      .On<&OnNpcChat>(0x02C1)
      .On<&OnNpcSayNew<0>>(0x0BA6)
      .On<&OnNpcMenuNew>(0x0BA7)
      .On<&OnNpcSayNew<1>>(0x0BA9)
      .On<&OnSayDialogAlign>(0x0BA1)
      .On<&OnShopChoice>(0x00C4)
      .On<&OnShopBuyList>(0x00C6)
      .On<&OnShopSellList>(0x00C7)
      .On<&OnShopBuyResult>(0x00CA)
      .On<&OnShopDealResult>(0x00CB)
      .On<&OnTradeShopList>(0x09D5)
      .On<&OnShopBuyListWithValues>(0x0B77)
      .On<&OnTradeShopListWithValues>(0x0B7A)
      .On<&OnPointShopList>(0x0287)
      .On<&OnPointShopBuyResult>(0x0289)
      .On<&OnItemChoiceList>(0x07E3)
      .On<&OnSpecialShopList>(0x0AA9)
      .On<&OnSpecialShopResult>(0x0AAB)
      .On<&OnParaShopResult>(0x0B4E);
}
