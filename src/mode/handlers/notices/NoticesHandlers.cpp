/*
 * Turns server notices into chat lines, apart from the digit display, which goes to the game port.
 * RegisterNotices binds each handler to its packet id and to one shared NoticesContext, through
 * which the handlers reach windows, texts, session, game and chat. A handler with fixed fields
 * reads them in wire order and checks in.Ok() before using any, so a short packet shows nothing.
 * Lists and free text take their size from the bytes that remain. Colours hold red in the low
 * byte, so 0x0000FF is red and 0x00FFFF yellow.
 */
#include "mode/handlers/notices/NoticesHandlers.h"

#include <algorithm>
#include <cstdio>
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"
#include "platform/Clock.h"

namespace {

// The bytes from the reader's position to the packet's end, up to the first 0 byte.
std::string RestText(PacketReader& in, size_t limit = SIZE_MAX) {
  // The limit is applied before the search for the 0 byte, so a text without one still ends there.
  const std::span<const uint8_t> rest = in.Rest();
  return FieldText(rest.data(), std::min(rest.size(), limit));
}

}  // namespace

namespace {

using Ctx = NoticesContext;

// Takes a u8 mode and a u32 n. Mode 0 passes on a length of n seconds, 1 the tick n seconds ago, 2
// the tick n seconds ahead, and 3 the value n * 30 + 29. With n = 5 and the clock at 100000 these
// are 5000, 95000, 105000 and 179.
void OnDigitDisplay(PacketReader& in, Ctx& c) {
  const int mode = in.U8();
  const uint32_t n = in.U32();
  if (!in.Ok()) return;
  // The values live on the 32-bit millisecond clock: they wrap, never overflow.
  const uint32_t now = platform::GetTickMs();
  const uint32_t ms = n * 1000u;
  std::optional<std::pair<int, int32_t>> set;
  switch (mode) {
    case 0: set = {{0, static_cast<int32_t>(ms)}}; break;
    case 1: set = {{1, static_cast<int32_t>(now - ms)}}; break;
    case 2: set = {{2, static_cast<int32_t>(now + ms)}}; break;
    case 3: set = {{3, static_cast<int32_t>(n * 30u + 29u)}}; break;
    default: break;
  }
  // An unknown mode still reaches the port, with an empty value.
  c.game.ShowDigits(set);
}

void OnStatDump(PacketReader& in, Ctx& c) {
  int v[6], s[6];
  // Each stat's two bytes are neighbours on the wire, so both arrays fill in one pass; two
  // separate loops would mix them up.
  for (int i = 0; i < 6; ++i) v[i] = in.U8(), s[i] = in.U8();
  // Declarators are evaluated from left to right, so their order is the wire order. Moving these
  // reads into the snprintf calls would lose that, since the order of arguments is unspecified.
  const int att = in.I16(), refine = in.I16(), maxMatk = in.I16(), minMatk = in.I16();
  const int itemDef = in.I16(), plusDef = in.I16(), mdef = in.I16(), plusMdef = in.I16();
  const int hit = in.I16(), flee = in.I16(), plusFlee = in.I16();
  // Two bytes that are not shown lie between plusFlee and aspd; without this step both speed
  // values would be read from the wrong place.
  in.Skip(2);
  const int aspd = in.I16(), plusAspd = in.I16();
  if (!in.Ok()) return;
  char line[256];
  std::snprintf(line, sizeof line,
                "             STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%d", v[0], v[1],
                v[2], v[3], v[4], v[5]);
  ChatLine(c.windows, line, 0x00FFFF);
  std::snprintf(line, sizeof line,
                "standard STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%2d", s[0], s[1], s[2],
                s[3], s[4], s[5]);
  ChatLine(c.windows, line, 0x00FF37);
  std::snprintf(line, sizeof line,
                "    attPower=%3d    refiningPow=%3d    MAXmatPow=%3d    MINmatPower=%3d       ASPD=%3d", att, refine,
                maxMatk, minMatk, aspd);
  ChatLine(c.windows, line, 0x00FFFF);
  std::snprintf(line, sizeof line,
                "itemdefPow=%3d     plusdefPow=%3d    mdefPower=%3d    plusmdefPow=%3d    plusASPD=%3d", itemDef,
                plusDef, mdef, plusMdef, plusAspd);
  ChatLine(c.windows, line, 0x00FF37);
  std::snprintf(line, sizeof line, "hitSuccessVal=%3d    avoidSuccessVal=%3d    plusAvoidSuccessValue=%3d", hit, flee,
                plusFlee);
  ChatLine(c.windows, line, 0x00FFFF);
}

void OnUserCount(PacketReader& in, Ctx& c) {
  const uint32_t count = in.U32();
  if (!in.Ok()) return;
  std::string text;
  // With language type 3, players who are not admins get a message for a range instead of the
  // number.
  if (c.session.LanguageType() == 3 && !c.chat.IsAdmin(c.session.AccountId())) {
    const uint16_t low = static_cast<uint16_t>(count);
    // Upper bounds belong to their range: 1000 still gives message 825, and 2500 gives 826.
    text = c.texts.Msg(low <= 1000 ? 825 : low <= 3000 ? 826 : low <= 6000 ? 827 : low <= 10000 ? 828 : 829);
  } else {
    text = FormatMessage(c.texts.Msg(178), {int64_t{count}});
  }
  c.windows.RaiseChat();
  ChatLine(c.windows, text, 0x00FFFF, 0);
}

void OnResult_00CD(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  c.windows.RaiseChat();
  ChatLine(c.windows, c.texts.Msg(result ? 151 : 152), 0x0032FF, 0);
}

void OnIgnoreAllResult(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8(), result = in.U8();
  if (!in.Ok()) return;
  c.windows.RaiseChat();
  // The chat has already been raised here, so an unknown kind or result raises it without adding a
  // line.
  if (kind > 1 || result > 1) return;
  // The four messages lie in a row, two for each kind: kind 0 with result 1 is 3428, kind 1 with
  // result 0 is 3429.
  ChatLine(c.windows, c.texts.Msg(3427 + kind * 2 + result), 0x00FFFF, 0);
}

void OnIgnoreList(PacketReader& in, Ctx& c) {
  c.windows.RaiseChat();
  // The packet carries no count. Only whole 24-byte names are taken, so 50 bytes give two and the
  // last two bytes are ignored; the loop therefore cannot read past the end.
  const size_t count = in.Remaining() / 24;
  ChatLine(c.windows, c.texts.Msg(count == 0 ? 3395 : 3396), 0xFFFF00, 0);
  for (size_t i = 0; i < count; ++i) ChatLine(c.windows, std::string(in.FixedText(24)), 0xFFFF00, 0);
}

void OnJobChangeNotice(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(24));
  const int32_t job = in.I32();
  const int32_t number = in.I32();
  if (!in.Ok()) return;
  // The message takes its values in the order number, name, job name, which differs from the wire
  // order of name, job, number.
  const std::string text = FormatMessage(c.texts.Msg(1930), {int64_t{number}, name, c.texts.JobName(job)});
  // An open chat room takes the line in place of the main chat, and the two hidden checks do not
  // apply to it. In the main chat either check suppresses the line.
  if (c.windows.HasWindow(WindowId::ChatRoom)) {
    c.windows.ChatRoomLine(text, 0x222222, 0);
  } else if (!c.chat.ChatHidden(0) && !c.chat.ChatHidden(1)) {
    ChatLine(c.windows, text, 0xFFFF00, 1);
  }
  // This stands outside the branches, so the log receives the text even when no line was shown.
  if (c.chat.ChatLogOn()) c.chat.AppendChatLog(text);
}

void OnSkillMessage(PacketReader& in, Ctx& c) {
  const uint16_t skill = in.U16();
  const uint32_t message = in.U32();
  if (!in.Ok()) return;
  // The message number is the server's: numbers the table does not hold read as empty.
  const int number = message <= 0x7FFFFFFF ? static_cast<int>(message) : -1;
  ChatLine(c.windows, "[" + c.texts.SkillName(skill) + "] " + c.texts.Msg(number), 0xFFCDCD, 10);
}

void OnMvpItem(PacketReader& in, Ctx& c) {
  const uint32_t item = in.U32();
  if (!in.Ok()) return;
  c.windows.RaiseChat();
  ChatLine(c.windows, c.texts.Msg(143) + c.texts.ItemName(item, false) + c.texts.Msg(144), 0xFFFF00, 0);
}

void OnMvpExp(PacketReader&, Ctx& c) {
  std::string text = c.texts.Msg(145) + c.texts.Msg(146);
  if (text.size() > 255) text.resize(255);
  c.windows.RaiseChat();
  ChatLine(c.windows, text, 0xFFFF00, 0);
}

void OnMvpNoItem(PacketReader&, Ctx& c) {
  c.windows.RaiseChat();
  ChatLine(c.windows, c.texts.Msg(147), 0x0000FF, 0);
}

void OnResult_0216(PacketReader& in, Ctx& c) {
  const uint32_t result = in.U32();
  // The value is unsigned, so this one comparison keeps the table index within 0 to 2.
  if (!in.Ok() || result > 2) return;
  static constexpr int kMessages[3] = {899, 900, 916};
  ChatLine(c.windows, c.texts.Msg(kMessages[result]), 0x9B9BFF, 0);
}

void OnMemoResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok() || result > 3) return;
  static constexpr int kMessages[4] = {217, 214, 216, 2535};
  // Only result 0 is cyan; the other three are red.
  ChatBothLists(c.windows, c.texts.Msg(kMessages[result]), result == 0 ? 0xFFFF00 : 0x0000FF);
}

void OnResult_0189(PacketReader& in, Ctx& c) {
  const int16_t result = in.I16();
  // Unlike the unsigned results above, this one is signed and needs the lower bound too, or a
  // negative value would index before the table.
  if (!in.Ok() || result < 0 || result > 3) return;
  static constexpr int kMessages[4] = {500, 501, 1334, 1335};
  // The colours run the other way from OnMemoResult: here 0 is the red line and 1 to 3 are cyan.
  ChatBothLists(c.windows, c.texts.Msg(kMessages[result]), result == 0 ? 0x0000FF : 0xFFFF00);
  if (result == 3) c.game.ClearPendingUse();
}

void OnMessageId(PacketReader& in, Ctx& c) {
  const uint16_t message = in.U16();
  uint32_t colour = 0xFFFFFF;
  // Two packet ids share this handler and only 0x09CD carries a colour. For 0x0291 the line stays
  // white, and reading four more bytes would go beyond its single u16.
  if (in.Id() == 0x09CD) colour = in.U32();
  if (!in.Ok()) return;
  // These messages are red whatever colour the server sent, so this must come after the read.
  if (message == 1221 || message == 1222 || message == 1879 || message == 1880 || message == 2182) colour = 0x0000FF;
  c.windows.RaiseChat();
  ChatBothLists(c.windows, c.texts.Msg(message), colour);
}

void OnMessageValue(PacketReader& in, Ctx& c) {
  const uint16_t message = in.U16();
  const int32_t value = in.I32();
  if (!in.Ok()) return;
  // For message 3278 the value is an item id and is shown as the item's name; for the others it is
  // printed as a number.
  std::string text = message == 3278
                         ? FormatMessage(c.texts.Msg(3278), {c.texts.ItemName(static_cast<uint32_t>(value), true)})
                         : FormatMessage(c.texts.Msg(message), {int64_t{value}});
  if (text.size() > 500) text.resize(500);
  // A message that formats to nothing adds no blank line.
  if (!text.empty()) ChatLine(c.windows, text, 0x00FFFF);
}

void OnMessageTexts(PacketReader& in, Ctx& c) {
  const uint16_t message = in.U16();
  if (!in.Ok()) return;
  const std::string format = c.texts.Msg(message);
  // The format in the message table, not the packet, decides how many texts are read. More than
  // three are refused, as the array and the calls below hold three at most.
  const int wanted = CountTextConversions(format);
  if (wanted > 3) return;
  std::string texts[3];
  for (int i = 0; i < wanted; ++i) {
    // Each text ends at its 0 byte or at the packet's end.
    const std::span<const uint8_t> rest = in.Rest();
    texts[i] = FieldText(rest.data(), rest.size());
    // The extra byte is the terminating 0. If the last text runs to the packet's end without one,
    // the minimum stops there: with 5 bytes left and a 5-byte text it skips 5, not 6. Texts still
    // wanted after that come out empty.
    in.Skip(std::min(rest.size(), texts[i].size() + 1));
  }
  // An initializer list has a fixed length, so each count of texts needs its own call.
  std::string text = wanted == 0   ? FormatMessage(format, {})
                     : wanted == 1 ? FormatMessage(format, {texts[0]})
                     : wanted == 2 ? FormatMessage(format, {texts[0], texts[1]})
                                   : FormatMessage(format, {texts[0], texts[1], texts[2]});
  if (text.size() > 260) text.resize(260);
  ChatLine(c.windows, text, 0xFFFFFF);
}

void OnItemNameList(PacketReader& in, Ctx& c) {
  std::string joined;
  const size_t count = in.Remaining() / 4;
  for (size_t i = 0; i < count; ++i) {
    const std::string name = c.texts.ItemName(in.U32(), true);
    // The joined names fill 511 bytes at most: names that do not fit are left out.
    const size_t add = (joined.empty() ? 0 : 2) + name.size();
    // The two bytes of the separator count as well: 500 bytes joined and a 10-byte name make 512,
    // which is too many. The loop ends at the first name that does not fit, even if a later one is
    // shorter.
    if (joined.size() + add > 511) break;
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  c.windows.RaiseChat();
  ChatLine(c.windows, FormatMessage(c.texts.Msg(2087), {joined}), 0x0000FF);
}

void OnAmountGained(PacketReader& in, Ctx& c) {
  const uint32_t account = in.U32();
  const int32_t amount = in.I32();
  const uint16_t kind = in.U16();
  const uint16_t colourKind = in.U16();
  // Gains of other accounts and amounts of zero give no line.
  if (!in.Ok() || account != c.session.AccountId() || amount == 0) return;
  std::string text;
  // The kind supplies the start of the sentence and the sign of the amount its ending. A kind
  // other than 1 or 2 leaves the ending alone.
  if (kind == 1) text = FormatMessage(c.texts.Msg(1613), {int64_t{amount}});
  if (kind == 2) text = FormatMessage(c.texts.Msg(1614), {int64_t{amount}});
  text += c.texts.Msg(amount >= 0 ? 1615 : 1616);
  ChatLine(c.windows, text, colourKind == 1 ? 0xBE58BE : 0x00FFFF, 17);
}

void OnTimeLeft(PacketReader& in, Ctx& c) {
  const uint32_t plan = in.U32();
  const int32_t seconds = in.I32();
  if (!in.Ok()) return;
  const int service = c.session.ServiceType();
  std::string text;
  // Service type 0 words the line by plan and type 6 gives whole minutes only: 125 seconds read as
  // 2 minutes 5 seconds in the first and 2 minutes in the second. Other services and unknown plans
  // show nothing.
  if (service == 0) {
    const char* format = plan == 100   ? "개인 정액제 시간이 %d분 %d초 남았습니다."
                         : plan == 200 ? "개인 정량제 시간이 %d분 %d초 남았습니다."
                         : plan == 300 ? "PC방 정량제 시간이 %d분 %d초 남았습니다."
                                       : nullptr;
    if (!format) return;
    text = FormatMessage(format, {int64_t{seconds / 60}, int64_t{seconds % 60}});
  } else if (service == 6) {
    text = FormatMessage("Sisa waktu voucher kamu adalah %d menit.", {int64_t{seconds / 60}});
  } else {
    return;
  }
  ChatLine(c.windows, text, 0xFFFFFF);
}

void OnHuntingList(PacketReader& in, Ctx& c) {
  // The list is one text that runs to the packet's end, cut at 5000 bytes. The frame lines appear
  // even when it is empty.
  const std::string text = RestText(in, 5000);
  ChatLine(c.windows, "=========== HUNTING LIST =============", 0x9BCD9B);
  ChatLine(c.windows, text, 0xCDFFCD);
  ChatLine(c.windows, "========================================", 0x9BCD9B);
}

}  // namespace

void RegisterNotices(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  // The context is made in the kit's store because the router's handlers use it after this
  // function has returned; a local object would be gone by then. The ports are given by position,
  // so their order must follow the struct's members.
  auto& c = kit.store.Make(NoticesContext{p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<SessionPort>(), p.Get<GamePort>(), p.Get<ChatPort>()});
  kit.router.Group("notices", c)
      .On<&OnUserCount>(0x00C2)
      .On<&OnResult_00CD>(0x00CD)
      .On<&OnIgnoreAllResult>(0x00D2)
      .On<&OnIgnoreList>(0x00D4)
      .On<&OnJobChangeNotice>(0x07DD)
      .On<&OnSkillMessage>(0x07E6)
      .On<&OnMvpItem>(0x010A)
      .On<&OnMvpExp>(0x010B)
      .On<&OnMvpNoItem>(0x010D)
      .On<&OnResult_0216>(0x0216)
      .On<&OnMemoResult>(0x011E)
      .On<&OnResult_0189>(0x0189)
      .On<&OnMessageId>(0x0291, 0x09CD)
      .On<&OnMessageValue>(0x07E2)
      .On<&OnMessageTexts>(0x02C2)
      .On<&OnItemNameList>(0x08B1)
      .On<&OnAmountGained>(0x07F6)
      .On<&OnTimeLeft>(0x01C2)
      .On<&OnHuntingList>(0x027A)
      .On<&OnStatDump>(0x0214)
      .On<&OnDigitDisplay>(0x01B1);
}
