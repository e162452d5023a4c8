// The handlers whose packets end as text: whispers, broadcasts and the
// announcement balloons, the player's own, guild, battle, party and nearby
// chat, server lines, result notices and message-table lines.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "mode/router/MapDispatcher.h"
#include "mode/handlers/chat/MapText.h"
#include "network/PacketReader.h"

namespace {

// The bytes from the reader's position to the packet's end, up to the first 0 byte.
std::string RestText(PacketReader& in, size_t limit = SIZE_MAX) {
  // Rest() does not move the reader, so a caller that wants to read on after the text has to skip
  // it, as OnMessageTexts does.
  const std::span<const uint8_t> rest = in.Rest();
  return FieldText(rest.data(), std::min(rest.size(), limit));
}

// Six hexadecimal digits, red first, as a 0x00BBGGRR colour; a digit that is
// not one counts as 0.
uint32_t ColourField(std::string_view digits) {
  // The digits are gathered in the order they are written, red on top: "0A0B0C" is 0x0A0B0C after
  // the loop. Letters of either case count.
  uint32_t rgb = 0;
  for (size_t i = 0; i < 6; ++i) {
    const char c = i < digits.size() ? digits[i] : '0';
    const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                              : 0;
    rgb = rgb << 4 | static_cast<uint32_t>(v);
  }
  // Turns the red-first value into the blue-first colour that Line and Balloon take: 0x0A0B0C
  // becomes 0x0C0B0A.
  return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// A text with a '#' at p (0 < p < its length) keeps its first p characters
// and, when a ':' stands at c (0 < c < its length), the text from the ':'.
bool CutAtHash(std::string& s) {
  const size_t p = s.find('#');
  // A '#' in first place would leave nothing in front of the cut, so such a text is kept whole and
  // reported as not cut.
  if (p == std::string::npos || p == 0) return false;
  const size_t c = s.find(':');
  std::string cut = s.substr(0, p);
  if (c != std::string::npos && c > 0) cut += s.substr(c);
  s = cut;
  return true;
}

}  // namespace

// --- whispers, broadcasts and coloured lines ---

void MapPacketDispatcher::OnWhisper(PacketReader& in) {
  // Stays 0 for packet 0x0097, which carries no number; ShowWhisper then leaves the code out of
  // the line.
  uint32_t number = 0;
  if (in.Id() == 0x09DE) number = in.U32();
  std::string name(in.FixedText(24));
  if (name.size() > 23) name.resize(23);
  const bool notice = in.Id() == 0x09DE ? in.U8() != 0 : in.U32() != 0;
  const std::string text = RestText(in);
  // Nothing is shown until all fields have been read, so a packet that ends early leaves no
  // half-filled line.
  if (in.Ok()) ShowWhisper(number, name, text, notice);
}

// Shows a received whisper in its own window or, failing that, as a labelled chat line, and then
// lets AutoReply answer. The colours and kinds depend on the notice flag and on who the sender is
// to the player.
void MapPacketDispatcher::ShowWhisper(uint32_t number, std::string_view name, std::string_view text, bool notice) {
  MapSession& s = ctx_.session;
  const std::string who(name);
  const std::string windowLine = who + " : " + std::string(text);
  auto noticeBalloon = [&](const std::string& shown) {
    std::string display = shown;
    if (display.find("<ITEML>") != std::string::npos) display = ctx_.texts.DecodeLinkText(display);
    display = ctx_.texts.ShowNaviLink(display);
    Balloon(BalloonSlot::Upper, display, 0x00FFFF);
  };
  // The window gets the plain "name : text" form without label or code, since the number is passed
  // beside it. Returning inside this block keeps the whisper from being shown and answered twice.
  if (ctx_.windows.DeliverWhisper(who, windowLine, 0x222222, number)) {
    AutoReply(who, text);
    if (notice) {
      std::string display = ctx_.texts.ShowNaviLink(text);
      if (display.find("<ITEML>") != std::string::npos) display = ctx_.texts.DecodeLinkText(display);
      Balloon(BalloonSlot::Upper, "[ " + who + " ] : " + display, 0x00FFFF);
    }
    return;
  }
  const std::string code = number ? s.CCode(number) : std::string();
  // The leading blank is part of the piece, so a line without a code has no gap: "[ Friend Ann ] :
  // hi" against "[ Friend Ann (1234) ] : hi".
  const std::string withCode = code.empty() ? "" : " (" + code + ")";
  std::string line;
  if (ctx_.windows.IsFriend(who)) {
    line = "[ Friend " + who + withCode + " ] : " + std::string(text);
  } else if (notice) {
    line = "[ " + who + withCode + " ] : " + std::string(text);
  } else if (s.IsGuildMemberName(who)) {
    line = "[ Member " + who + withCode + " ] : " + std::string(text);
  } else {
    // Reached when the name is no friend's and no guild member's. The warning goes to both lists
    // before the whisper, so the player reads it first.
    if (s.ResemblesFriendName(who))
      BothLists(Msg(917), 0x00FFFF);
    else if (s.ResemblesGuildMemberName(who))
      BothLists(Msg(919), 0x00FFFF);
    line = "( From " + who + (code.empty() ? "" : " [" + code + "]") + " ) : " + std::string(text);
  }
  if (who != s.CharName()) {
    ctx_.windows.Chat(3);
    // The name travels with the line, and kind 22 marks a notice where 2 marks a plain whisper.
    Line(line, 0x00FFFF, notice ? 22 : 2, who);
    ctx_.windows.AddWhisperPartner(who);
    if (notice) noticeBalloon(line);
    if (s.ChatLogOn()) ctx_.game.AppendChatLog(line);
  }
  AutoReply(who, text);
}

// Sends the reply the session holds, if there is one, through the mode's message 11. The name is
// that of the whisper's sender, who becomes the receiver.
void MapPacketDispatcher::AutoReply(std::string_view name, std::string_view text) {
  std::string reply;
  if (!ctx_.session.AutoReply(reply)) return;
  std::string prefix = FormatMessage(Msg(941), {});
  if (prefix.size() > 23) prefix.resize(23);  // the prefix buffer holds 24 bytes
  // The comparison uses the prefix after its cut to 23 bytes, the same form that is sent below.
  // Comparing with the uncut message would miss replies with a long prefix, and two replying
  // clients would go on for ever.
  if (text.substr(0, prefix.size()) == prefix) return;
  ctx_.windows.SetPendingWhisper(prefix + reply);
  ctx_.game.ModeMsg(11, 0, name);
}

// Picks colour, kind and balloon slot from a four-character marker at the start of the text. A
// text without a known marker is shown whole in 0x00FFFF, unless CutAtHash shortens it.
void MapPacketDispatcher::OnBroadcast(PacketReader& in) {
  // The n bytes of the text (at most 1023); the marker's fields are read from
  // these bytes, the shown texts are C strings within them.
  const std::span<const uint8_t> rest = in.Rest();
  const std::string raw(reinterpret_cast<const char*>(rest.data()), std::min<size_t>(rest.size(), 1023));
  // Each cut-out text starts at a byte offset and ends at its 0 byte. An offset at the end, as
  // with a "blue" packet of just 4 bytes, gives an empty text.
  auto from = [&](size_t at) { return at < raw.size() ? FieldText(rest.data() + at, raw.size() - at) : std::string(); };
  const std::string s0 = from(0);
  std::string marker = s0.substr(0, 4);
  for (char& c : marker) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string shown = s0;
  uint32_t colour = 0x00FFFF;
  int kind = 22;
  std::string extra;
  bool second = true;
  BalloonSlot slot = BalloonSlot::Upper;
  if (marker == "tool") {
    colour = ColourField(std::string_view(raw).substr(4, 6));
    shown = from(10);
  } else if (marker == "blue" || marker == "블루") {
    colour = 0xFFFF00;
    shown = from(4);
  } else if (marker == "micc") {
    // A sender name (24 bytes), a colour and the text from character 34; the
    // text must fit the 392-byte filter buffer with its 0 byte.
    if (raw.size() < 34) return;
    // The fields lie at fixed places: name in bytes 4 to 27, colour in 28 to 33, text from 34. The
    // size test above covers the first two; a packet of exactly 34 bytes has an empty text.
    extra = FieldText(rest.data() + 4, 24);
    if (ctx_.session.IsWhisperBlocked(extra)) return;
    shown = from(34);
    if (shown.size() >= 392) return;
    colour = ColourField(std::string_view(raw).substr(28, 6));
    kind = 0;
    slot = BalloonSlot::Lower;
    // The filter runs after the length test, because that test protects the filter's buffer.
    ctx_.texts.FilterBadWords(shown);
  } else if (marker == "ssss") {
    shown = from(4);
    kind = 13;
    second = false;
    slot = BalloonSlot::Lower;
  } else if (CutAtHash(shown)) {
    slot = BalloonSlot::Lower;
  }
  ctx_.windows.Chat(3);
  Line(shown, colour, kind, extra);
  // The lines keep their link codes; the balloon text is decoded separately below.
  if (second) ctx_.windows.Chat(19, shown, colour, kind, extra);
  const std::string display = ctx_.texts.ShowNaviLink(ctx_.texts.DecodeLinkText(shown));
  Balloon(slot, display, colour);
}

void MapPacketDispatcher::OnColorBroadcast(PacketReader& in) {
  const uint8_t high = in.U8(), middle = in.U8(), low = in.U8();
  in.Skip(3);
  const int16_t fontSize = in.I16();
  in.Skip(4);
  // The text buffer holds 255 bytes and its 0 byte; a longer text is cut.
  std::string s = RestText(in, 255);
  // The test stands before any output, since the colour and font size are meaningless when a read
  // failed.
  if (!in.Ok()) return;
  const uint32_t colour = uint32_t{high} << 16 | uint32_t{middle} << 8 | low;
  ctx_.texts.FilterBadWords(s);
  CutAtHash(s);
  s = ctx_.texts.ShowNaviLink(s);
  // s already has its navigation links replaced, and the chat lines use that form. The item links
  // are decoded for the balloon alone.
  Balloon(BalloonSlot::Lower, ctx_.texts.DecodeLinkText(s), colour, fontSize);
  ctx_.windows.Chat(3);
  BothLists(s, colour, 22);
}

void MapPacketDispatcher::OnColoredChatLine(PacketReader& in) {
  const uint8_t kind = in.U8();
  const uint32_t colour = in.U32();
  const std::string text = RestText(in);
  if (in.Ok() && !text.empty()) Line(text, colour, kind);
}

void MapPacketDispatcher::OnItemObtainedBroadcast(PacketReader& in) {
  const uint8_t kind = in.U8();
  const uint32_t item = in.U32();
  const int8_t n = in.I8();
  // n is signed, so a byte from 0x80 up reads as negative. It is refused before the cast, which
  // would make it an enormous length.
  if (!in.Ok() || n < 0) return;
  const std::span<const uint8_t> player = in.Bytes(static_cast<size_t>(n));
  std::string source;
  // Kind 0 names the source by an item number, kind 1 by a text with its own length byte. For
  // other kinds the source stays empty.
  if (kind == 0) {
    in.Skip(1);
    source = ctx_.texts.ItemName(in.U32(), true);
  } else if (kind == 1) {
    const int8_t m = in.I8();
    const std::span<const uint8_t> bytes = in.Bytes(m > 0 ? static_cast<size_t>(m) : 0);
    source.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Catches a failed read in either branch above; the names are looked up only afterwards.
  if (!in.Ok()) return;
  const std::string who(reinterpret_cast<const char*>(player.data()), player.size());
  const std::string obtained = ctx_.texts.ItemName(item, true);
  const std::string line =
      kind == 2 ? FormatMessage(Msg(1868), {who, obtained}) : FormatMessage(Msg(1628), {who, source, obtained});
  Line(line, 0x00FFFF, 0);
  Balloon(BalloonSlot::Upper, line, 0x62B0FF);
}

// --- chat lines and notices ---

void MapPacketDispatcher::OnOwnChat(PacketReader& in) {
  const size_t n = in.Remaining();
  // An empty packet and one with more than 361 bytes of text are dropped whole: no line, no
  // speech, no log entry.
  if (n < 1 || n > 361) return;
  std::string text = RestText(in);
  ctx_.texts.FilterBadWords(text);
  // The two ways exclude each other: while window 28 is open, the player's words appear neither in
  // the normal list nor above the actor.
  if (ctx_.windows.HasWindow(28)) {
    ctx_.windows.Chat(5, text, 0x007800, 0);
  } else {
    Line(text, 0x00FF00, 1);
    ctx_.world.Speak(ctx_.session.AccountId(), text);
  }
  if (ctx_.session.ChatLogOn()) ctx_.game.AppendChatLog(text);
}

void MapPacketDispatcher::OnGuildChat(PacketReader& in) {
  const size_t n = in.Remaining();
  if (n < 1 || n > 361) return;
  std::string text = RestText(in);
  ctx_.texts.FilterBadWords(text);
  // Guild chat hidden by this switch is kept out of the log as well.
  if (ctx_.session.ChatHidden(1)) return;
  Line(text, 0xB4FFB4, 4);
  if (ctx_.session.ChatLogOn()) ctx_.game.AppendChatLog(text);
}

void MapPacketDispatcher::OnServerLine(PacketReader& in) {
  const std::string text = RestText(in);
  ctx_.windows.Chat(3);
  Line(text, 0x00FFFF, 0);
}

void MapPacketDispatcher::OnServerColorLine(PacketReader& in) {
  const uint32_t colour = in.U32();
  const std::string text = RestText(in);
  if (in.Ok()) Line(text, colour, 0);
}

void MapPacketDispatcher::OnBattleChat(PacketReader& in) {
  const uint32_t speaker = in.U32();
  // These 24 bytes are not used, but they must be passed over before the length is taken, so that
  // the limit of 256 counts the text alone.
  in.Skip(24);
  const size_t n = in.Remaining();
  if (!in.Ok() || n < 1 || n > 256) return;
  std::string text = RestText(in);
  ctx_.texts.FilterBadWords(text);
  if (!ctx_.session.ChatHidden(0) && !ctx_.session.ChatHidden(1)) Line(text, 0x9B00FF, 1);
  // Speech does not depend on the hiding switches. The actor test is needed as the speaker may not
  // be in view.
  if (ctx_.world.HasActor(speaker)) ctx_.world.Speak(speaker, text);
  if (ctx_.session.ChatLogOn()) ctx_.game.AppendChatLog(text);
}

void MapPacketDispatcher::OnUserCount(PacketReader& in) {
  const uint32_t count = in.U32();
  if (!in.Ok()) return;
  std::string text;
  // Players under language type 3 who are not admins get a rough band instead of the number: 1000
  // gives message 825, 1001 gives 826 and 10001 gives 829. All others see the exact count in
  // message 178.
  if (ctx_.session.LanguageType() == 3 && !ctx_.session.IsAdmin(ctx_.session.AccountId())) {
    const uint16_t low = static_cast<uint16_t>(count);
    text = Msg(low <= 1000 ? 825 : low <= 3000 ? 826 : low <= 6000 ? 827 : low <= 10000 ? 828 : 829);
  } else {
    text = FormatMessage(Msg(178), {int64_t{count}});
  }
  ctx_.windows.Chat(3);
  Line(text, 0x00FFFF, 0);
}

void MapPacketDispatcher::OnResult_00CD(PacketReader& in) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  ctx_.windows.Chat(3);
  Line(Msg(result ? 151 : 152), 0x0032FF, 0);
}

void MapPacketDispatcher::OnIgnoreAllResult(PacketReader& in) {
  const uint8_t kind = in.U8(), result = in.U8();
  if (!in.Ok()) return;
  ctx_.windows.Chat(3);
  // The chat call above comes first, so it also happens for values that print nothing.
  if (kind > 1 || result > 1) return;
  // Two kinds with two results each map to four messages in a row: kind 1 with result 0 gives 3427
  // + 2 + 0 = 3429.
  Line(Msg(3427 + kind * 2 + result), 0x00FFFF, 0);
}

void MapPacketDispatcher::OnIgnoreList(PacketReader& in) {
  ctx_.windows.Chat(3);
  // Counts whole names: 50 bytes left make 2 names, and the last 2 bytes are ignored. With none,
  // message 3395 stands alone; otherwise 3396 heads the list.
  const size_t count = in.Remaining() / 24;
  Line(Msg(count == 0 ? 3395 : 3396), 0xFFFF00, 0);
  for (size_t i = 0; i < count; ++i) Line(std::string(in.FixedText(24)), 0xFFFF00, 0);
}

void MapPacketDispatcher::OnJobChangeNotice(PacketReader& in) {
  const std::string name(in.FixedText(24));
  const int32_t job = in.I32();
  const int32_t number = in.I32();
  if (!in.Ok()) return;
  // The order number, name, job is the one message 1930 expects, and differs from the order in
  // which the packet gives them.
  const std::string text = FormatMessage(Msg(1930), {int64_t{number}, name, ctx_.session.JobName(job)});
  if (ctx_.windows.HasWindow(28)) {
    // The hiding switches are not asked on this path; they apply to the normal list alone. The log
    // gets the text in all cases.
    ctx_.windows.Chat(5, text, 0x222222, 0);
  } else if (!ctx_.session.ChatHidden(0) && !ctx_.session.ChatHidden(1)) {
    Line(text, 0xFFFF00, 1);
  }
  if (ctx_.session.ChatLogOn()) ctx_.game.AppendChatLog(text);
}

void MapPacketDispatcher::OnSkillMessage(PacketReader& in) {
  const uint16_t skill = in.U16();
  const uint32_t message = in.U32();
  if (!in.Ok()) return;
  // The message number is the server's: numbers the table does not hold read as empty.
  const int number = message <= 0x7FFFFFFF ? static_cast<int>(message) : -1;
  Line("[" + ctx_.texts.SkillName(skill) + "] " + Msg(number), 0xFFCDCD, 10);
}

void MapPacketDispatcher::OnMvpItem(PacketReader& in) {
  const uint32_t item = in.U32();
  if (!in.Ok()) return;
  ctx_.windows.Chat(3);
  Line(Msg(143) + ctx_.texts.ItemName(item, false) + Msg(144), 0xFFFF00, 0);
}

void MapPacketDispatcher::OnMvpExp(PacketReader&) {
  std::string text = Msg(145) + Msg(146);
  if (text.size() > 255) text.resize(255);
  ctx_.windows.Chat(3);
  Line(text, 0xFFFF00, 0);
}

void MapPacketDispatcher::OnMvpNoItem(PacketReader&) {
  ctx_.windows.Chat(3);
  Line(Msg(147), 0x0000FF, 0);
}

void MapPacketDispatcher::OnPartyExpSetting(PacketReader& in) {
  const uint32_t setting = in.U32();
  if (!in.Ok()) return;
  // The setting is stored before the windows are told, so that they find the new value if they
  // read it. Both steps happen for any number, even one that prints no line below.
  ctx_.session.SetPartyExpSetting(setting);
  for (int w : {53, 207})
    if (ctx_.windows.HasWindow(w)) ctx_.windows.WindowMsg(w, 60);
  ctx_.windows.Chat(3);
  std::string text;
  if (setting == 0 || setting == 1) {
    // Settings 0 and 1 differ only in the last message, 287 or 288. Setting 2 has a format of its
    // own, and its result is cut to 127 bytes.
    text = Msg(291) + " - " + Msg(292) + " : " + Msg(setting == 0 ? 287 : 288);
  } else if (setting == 2) {
    text = FormatMessage(Msg(373), {Msg(292), Msg(288)});
    if (text.size() > 127) text.resize(127);
  } else {
    return;
  }
  Line(text, 0x00FFFF, 11);
}

void MapPacketDispatcher::OnResult_0216(PacketReader& in) {
  const uint32_t result = in.U32();
  // The range test guards the table below, which has entries for 0 to 2.
  if (!in.Ok() || result > 2) return;
  static constexpr int kMessages[3] = {899, 900, 916};
  Line(Msg(kMessages[result]), 0x9B9BFF, 0);
}

void MapPacketDispatcher::OnMemoResult(PacketReader& in) {
  const uint8_t result = in.U8();
  if (!in.Ok() || result > 3) return;
  static constexpr int kMessages[4] = {217, 214, 216, 2535};
  // Result 0 has its own colour; results 1 to 3 share the other one. In OnResult_0189 the same two
  // colours are the other way round.
  BothLists(Msg(kMessages[result]), result == 0 ? 0xFFFF00 : 0x0000FF);
}

void MapPacketDispatcher::OnResult_0189(PacketReader& in) {
  const int16_t result = in.I16();
  // The result is signed, so both ends must be tested before it is used as an index.
  if (!in.Ok() || result < 0 || result > 3) return;
  static constexpr int kMessages[4] = {500, 501, 1334, 1335};
  BothLists(Msg(kMessages[result]), result == 0 ? 0x0000FF : 0xFFFF00);
  // Result 3 alone also clears the pending use, after its message has been shown.
  if (result == 3) ctx_.game.ClearPendingUse();
}

// --- actor chat and party chat ---

void MapPacketDispatcher::OnActorChat(PacketReader& in) {
  const uint32_t speaker = in.U32();
  if (!in.Ok() || in.DeclaredLength() < 9 || in.DeclaredLength() > 369) return;
  const std::string text = RestText(in);
  if (ctx_.windows.HasWindow(28)) {
    ctx_.windows.Chat(5, text, 0x222222);
  } else {
    // Highlighting is tested first, so it overrides suppression; the service type then picks one
    // of three colours.
    if (ctx_.session.IsHighlighted(speaker)) {
      const int service = ctx_.session.ServiceType();
      Line(text, service == 5 ? 0xFFFF00 : service == 10 ? 0x1D8DFF : 0x00FFFF, 1);
    } else if (!ctx_.windows.ChatSuppressed()) {
      Line(text, 0xFFFFFF, 1);
    }
    if (ctx_.world.HasActor(speaker)) ctx_.world.Speak(speaker, text);
  }
  if (ctx_.session.ChatLogOn()) ctx_.game.AppendChatLog(text);
}

void MapPacketDispatcher::OnPartyChat(PacketReader& in) {
  const uint32_t speaker = in.U32();
  if (!in.Ok() || in.DeclaredLength() < 9 || in.DeclaredLength() > 369) return;
  const std::string text = RestText(in);
  // The player's own words are spoken without an actor test and without the Chat(3) call that
  // precedes other members' lines.
  if (speaker == ctx_.session.AccountId()) {
    Line(text, 0x00C8FF, 3);
    ctx_.world.Speak(speaker, text);
  } else {
    ctx_.windows.Chat(3);
    Line(text, 0xC8C8FF, 3);
    if (ctx_.world.HasActor(speaker)) ctx_.world.Speak(speaker, text);
  }
  if (ctx_.session.ChatLogOn()) ctx_.game.AppendChatLog(text);
}

// --- message and notice packets ---

void MapPacketDispatcher::OnMessageId(PacketReader& in) {
  const uint16_t message = in.U16();
  uint32_t colour = 0xFFFFFF;
  // Only 0x09CD carries a colour; the other layout keeps white.
  if (in.Id() == 0x09CD) colour = in.U32();
  if (!in.Ok()) return;
  // For these five messages the fixed colour wins, even over one sent in the packet.
  if (message == 1221 || message == 1222 || message == 1879 || message == 1880 || message == 2182) colour = 0x0000FF;
  ctx_.windows.Chat(3);
  BothLists(Msg(message), colour);
}

void MapPacketDispatcher::OnMessageValue(PacketReader& in) {
  const uint16_t message = in.U16();
  const int32_t value = in.I32();
  if (!in.Ok()) return;
  // For message 3278 the value is an item number and is shown as a name; for the rest it is put in
  // as a plain number.
  std::string text = message == 3278
                         ? FormatMessage(Msg(3278), {ctx_.texts.ItemName(static_cast<uint32_t>(value), true)})
                         : FormatMessage(Msg(message), {int64_t{value}});
  if (text.size() > 500) text.resize(500);
  if (!text.empty()) Line(text, 0x00FFFF);
}

void MapPacketDispatcher::OnMessageTexts(PacketReader& in) {
  const uint16_t message = in.U16();
  if (!in.Ok()) return;
  const std::string format = Msg(message);
  // The table's format decides how many texts are read. More than 3 would overrun the array below,
  // so such a message is dropped.
  const int wanted = CountTextConversions(format);
  if (wanted > 3) return;
  std::string texts[3];
  for (int i = 0; i < wanted; ++i) {
    // Each text ends at its 0 byte or at the packet's end.
    const std::span<const uint8_t> rest = in.Rest();
    texts[i] = FieldText(rest.data(), rest.size());
    // Steps over the text and its 0 byte: for "A", 0, "B" the first skip is 2 bytes. The minimum
    // matters for a last text without a 0 byte, where size + 1 would pass the end. Texts that are
    // missing read as empty.
    in.Skip(std::min(rest.size(), texts[i].size() + 1));
  }
  std::string text = wanted == 0   ? FormatMessage(format, {})
                     : wanted == 1 ? FormatMessage(format, {texts[0]})
                     : wanted == 2 ? FormatMessage(format, {texts[0], texts[1]})
                                   : FormatMessage(format, {texts[0], texts[1], texts[2]});
  if (text.size() > 260) text.resize(260);
  Line(text, 0xFFFFFF);
}

void MapPacketDispatcher::OnItemNameList(PacketReader& in) {
  std::string joined;
  const size_t count = in.Remaining() / 4;
  for (size_t i = 0; i < count; ++i) {
    const std::string name = ctx_.texts.ItemName(in.U32(), true);
    // The joined names fill 511 bytes at most: names that do not fit are left out.
    const size_t add = (joined.empty() ? 0 : 2) + name.size();
    // With 500 bytes joined, a name of 9 makes 500 + 2 + 9 = 511 and fits, while one of 10 does
    // not. The loop ends at the first that fails, so a shorter name after it is left out too.
    if (joined.size() + add > 511) break;
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  ctx_.windows.Chat(3);
  Line(FormatMessage(Msg(2087), {joined}), 0x0000FF);
}

void MapPacketDispatcher::OnAmountGained(PacketReader& in) {
  const uint32_t account = in.U32();
  const int32_t amount = in.I32();
  const uint16_t kind = in.U16();
  const uint16_t colourKind = in.U16();
  // Amounts for other accounts and amounts of 0 print nothing.
  if (!in.Ok() || account != ctx_.session.AccountId() || amount == 0) return;
  std::string text;
  if (kind == 1) text = FormatMessage(Msg(1613), {int64_t{amount}});
  if (kind == 2) text = FormatMessage(Msg(1614), {int64_t{amount}});
  // The sign picks the ending: 1615 for a gain, 1616 for a loss. A kind other than 1 or 2 leaves
  // this ending as the whole line.
  text += Msg(amount >= 0 ? 1615 : 1616);
  Line(text, colourKind == 1 ? 0xBE58BE : 0x00FFFF, 17);
}

void MapPacketDispatcher::OnTimeLeft(PacketReader& in) {
  const uint32_t plan = in.U32();
  const int32_t seconds = in.I32();
  if (!in.Ok()) return;
  const int service = ctx_.session.ServiceType();
  std::string text;
  if (service == 0) {
    const char* format = plan == 100   ? "개인 정액제 시간이 %d분 %d초 남았습니다."
                         : plan == 200 ? "개인 정량제 시간이 %d분 %d초 남았습니다."
                         : plan == 300 ? "PC방 정량제 시간이 %d분 %d초 남았습니다."
                                       : nullptr;
    // A plan other than these three prints nothing.
    if (!format) return;
    // 125 seconds read as 2 minutes and 5 seconds. Service 6 below shows the whole minutes alone,
    // whatever the plan.
    text = FormatMessage(format, {int64_t{seconds / 60}, int64_t{seconds % 60}});
  } else if (service == 6) {
    text = FormatMessage("Sisa waktu voucher kamu adalah %d menit.", {int64_t{seconds / 60}});
  } else {
    return;
  }
  Line(text, 0xFFFFFF);
}

void MapPacketDispatcher::OnHuntingList(PacketReader& in) {
  // At most 5000 bytes are taken. The two frame lines are printed even when the text is empty.
  const std::string text = RestText(in, 5000);
  Line("=========== HUNTING LIST =============", 0x9BCD9B);
  Line(text, 0xCDFFCD);
  Line("========================================", 0x9BCD9B);
}

void MapPacketDispatcher::OnForcedDisconnect(PacketReader&) {
  // The packet counts only while window 137 exists. Since the window is deleted next, a repeated
  // packet does nothing unless it has been opened again.
  if (!ctx_.windows.HasWindow(137)) return;
  ctx_.windows.DeleteWindow(137);
  // The link is cut before the box opens, so the disconnection does not wait for the player's
  // answer. Any answer but 264 then sends mode message 141.
  ctx_.link.Disconnect();
  if (ctx_.windows.MessageBox(Msg(1349)) != 264) ctx_.game.ModeMsg(141);
}
