// The chat group: the handlers whose packets end as chat lines and balloons.
#include "mode/handlers/chat/ChatHandlers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/chat/WhisperPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/guild/GuildPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "shell/GameModeMsg.h"
#include "ui/manager/WindowId.h"

namespace {

// The bytes from the reader's position to the packet's end, up to the first 0 byte.
std::string RestText(PacketReader& in, size_t limit = SIZE_MAX) {
  // The result is a copy, so callers can filter and cut it without touching the packet. With a
  // limit of 255 and 300 bytes left, the search for the 0 byte ends after 255 bytes.
  const std::span<const uint8_t> rest = in.Rest();
  return FieldText(rest.data(), std::min(rest.size(), limit));
}

// Six hexadecimal digits, red first, as a 0x00BBGGRR colour; a digit that is
// not one counts as 0.
uint32_t ColourField(std::string_view digits) {
  // Six rounds run whatever the input's length: missing digits are padded with 0 on the right, so
  // "FF" reads as FF0000. Six shifts of 4 bits fill 24 bits, which the 32-bit value holds.
  uint32_t rgb = 0;
  for (size_t i = 0; i < 6; ++i) {
    const char c = i < digits.size() ? digits[i] : '0';
    // The cast is needed because isdigit is undefined for a negative char, and bytes from 0x80 up
    // can occur in packet text.
    const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                              : 0;
    rgb = rgb << 4 | static_cast<uint32_t>(v);
  }
  // Swaps the outer bytes and leaves green in place: the digits 123456 are 0x123456 up to here and
  // 0x563412 as the result.
  return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// A text with a '#' at p (0 < p < its length) keeps its first p characters
// and, when a ':' stands at c (0 < c < its length), the text from the ':'.
bool CutAtHash(std::string& s) {
  // "abc#12:hello" has p = 3 and c = 6 and becomes "abc:hello"; "abc#12" becomes "abc". With no
  // '#', or one at the very start, the text stays as it was and the result is false, which
  // OnBroadcast uses to choose the balloon slot.
  const size_t p = s.find('#');
  if (p == std::string::npos || p == 0) return false;
  const size_t c = s.find(':');
  std::string cut = s.substr(0, p);
  if (c != std::string::npos && c > 0) cut += s.substr(c);
  s = cut;
  return true;
}

void AutoReply(ChatContext& c, std::string_view name, std::string_view text);

}  // namespace

namespace {

using Ctx = ChatContext;

// Reports how the player's last whisper ended. The handler reads just a result and a number, so
// the name and text come from what the whisper port kept; a whisper sent before this result
// arrives would replace them.
void OnWhisperResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  const uint32_t number = in.U32();
  if (!in.Ok()) return;
  const std::string target = c.whisper.LastWhisperTarget();
  const std::string text = c.whisper.LastWhisperText();
  // Uses up one silent whisper and says whether the line is to be dropped. It changes the counter,
  // so call it once per result: with a counter of 2, two results pass unseen and the third is
  // shown.
  auto silently = [&] {
    if (c.whisper.SilentWhispers() <= 0) return false;
    c.whisper.SetSilentWhispers(c.whisper.SilentWhispers() - 1);
    return true;
  };
  switch (result) {
    case 0: {
      const std::string mine = c.session.CharName() + " : " + text;
      // The whisper window is offered the text first. When it takes it, the handler ends here: no
      // chat line, no log entry, and the silent counter keeps its value.
      if (c.whisper.DeliverWhisper(target, mine, 0x007800, number)) return;
      const std::string code = c.texts.CCode(number);
      const std::string line = c.windows.IsFriend(target) || c.guild.IsGuildMemberName(target)
                                   ? "[ To " + target + " (" + code + ") ] : " + text
                                   : "( To " + target + " (" + code + ") : " + text;
      if (!silently()) {
        c.windows.RaiseChat();
        ChatLine(c.windows, line, 0x00FFFF, 2, target);
      }
      // The log stands outside the silent test, so a silent whisper that went through is still
      // logged.
      if (c.chat.ChatLogOn()) c.chat.AppendChatLog(line);
      return;
    }
    case 1: {
      const std::string line = "(" + target + ")" + c.texts.Msg(148);
      if (!silently()) ChatLine(c.windows, line, 0x00FFFF, 2);
      return;
    }
    // Results 2 and 3 do not ask the silent counter, so their lines appear even while silent
    // whispers are pending.
    case 2: ChatLine(c.windows, "(" + target + ")" + c.texts.Msg(149), 0x00FFFF, 2); return;
    case 3: ChatLine(c.windows, "(" + target + ")" + c.texts.Msg(150), 0x00FFFF, 2); return;
    // Any other result has the same text as result 1, but it cannot be silenced and it also goes
    // to the log.
    default: {
      const std::string line = "(" + target + ")" + c.texts.Msg(148);
      ChatLine(c.windows, line, 0x00FFFF, 2);
      if (c.chat.ChatLogOn()) c.chat.AppendChatLog(line);
      return;
    }
  }
}

// Serves two layouts. 0x09DE starts with a number and has a one-byte notice flag; 0x0097 has no
// number, so 0 stands for none, and its flag takes four bytes. Reading the wrong width would shift
// the text that follows.
void OnWhisper(PacketReader& in, Ctx& c) {
  uint32_t number = 0;
  if (in.Id() == 0x09DE) number = in.U32();
  std::string name(in.FixedText(24));
  // A name that fills all 24 bytes of its field has no room for a 0 byte and is cut to 23
  // characters.
  if (name.size() > 23) name.resize(23);
  const bool notice = in.Id() == 0x09DE ? in.U8() != 0 : in.U32() != 0;
  const std::string text = RestText(in);
  if (in.Ok()) ShowWhisper(c, number, name, text, notice);
}

// Answers a received whisper when an automatic reply is set. ShowWhisper calls it both for
// whispers a window took and for those shown in the chat.
void AutoReply(Ctx& c, std::string_view name, std::string_view text) {
  const std::optional<std::string> reply = c.whisper.AutoReply();
  if (!reply) return;
  std::string prefix = FormatMessage(c.texts.Msg(941), {});
  if (prefix.size() > 23) prefix.resize(23);  // the prefix buffer holds 24 bytes
  // A text that begins with the prefix is itself an automatic reply and gets no answer; otherwise
  // two clients with replies set would answer each other without end. An empty prefix matches any
  // text, so then no reply is sent.
  if (text.substr(0, prefix.size()) == prefix) return;
  // The text must be stored before the mode message, which is given only the name of the receiver.
  c.whisper.SetPendingWhisper(prefix + *reply);
  c.game.ModeMsg(GameModeMsg::Whisper, 0, name);
}

void OnBroadcast(PacketReader& in, Ctx& c) {
  // The n bytes of the text (at most 1023); the marker's fields are read from
  // these bytes, the shown texts are C strings within them.
  const std::span<const uint8_t> rest = in.Rest();
  const std::string raw(reinterpret_cast<const char*>(rest.data()), std::min<size_t>(rest.size(), 1023));
  // A start at or past the end gives an empty text, so a packet that holds nothing after its
  // marker does not read beyond its bytes.
  auto from = [&](size_t at) { return at < raw.size() ? FieldText(rest.data() + at, raw.size() - at) : std::string(); };
  const std::string s0 = from(0);
  // Lower-casing a copy makes "TOOL" and "tool" the same marker while the shown text keeps its own
  // case.
  std::string marker = s0.substr(0, 4);
  for (char& ch : marker) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::string shown = s0;
  uint32_t colour = 0x00FFFF;
  int kind = 22;
  std::string extra;
  bool second = true;
  BalloonSlot slot = BalloonSlot::Upper;
  if (marker == "tool") {
    // "toolFF0000Hello" shows "Hello" in 0x0000FF, which is red. The substr cannot throw, since a
    // matched marker proves that at least 4 bytes are there; digits that are missing count as 0.
    colour = ColourField(std::string_view(raw).substr(4, 6));
    shown = from(10);
  } else if (marker == "blue" || marker == "블루") {
    colour = 0xFFFF00;
    shown = from(4);
  } else if (marker == "micc") {
    // A sender name (24 bytes), a colour and the text from character 34; the
    // text must fit the 392-byte filter buffer with its 0 byte.
    if (raw.size() < 34) return;
    extra = FieldText(rest.data() + 4, 24);
    // A blocked sender or a text that is too long returns before RaiseChat, so neither a line nor
    // a balloon appears.
    if (c.whisper.IsWhisperBlocked(extra)) return;
    shown = from(34);
    if (shown.size() >= 392) return;
    colour = ColourField(std::string_view(raw).substr(28, 6));
    kind = 0;
    slot = BalloonSlot::Lower;
    c.texts.FilterBadWords(shown);
  } else if (marker == "ssss") {
    shown = from(4);
    kind = 13;
    // This marker is the one case that stays out of the second chat list.
    second = false;
    slot = BalloonSlot::Lower;
  } else if (CutAtHash(shown)) {
    slot = BalloonSlot::Lower;
  }
  c.windows.RaiseChat();
  ChatLine(c.windows, shown, colour, kind, extra);
  if (second) c.windows.SecondChatLine(shown, colour, kind, extra);
  // Each line takes the colour; the balloon's text colour stays, so a line
  // of colour 0 is drawn in it.
  BalloonFill fill;
  // Links are decoded for the balloon alone; both chat lists get the text with its links as they
  // came.
  fill.text = c.texts.ShowNaviLink(c.texts.DecodeLinkText(shown));
  fill.colour = colour;
  fill.asTextColour = false;
  c.windows.ShowBalloon(slot, fill);
}

void OnColorBroadcast(PacketReader& in, Ctx& c) {
  const uint8_t high = in.U8(), middle = in.U8(), low = in.U8();
  in.Skip(3);
  const int16_t fontSize = in.I16();
  in.Skip(4);
  // The text buffer holds 255 bytes and its 0 byte; a longer text is cut.
  std::string s = RestText(in, 255);
  if (!in.Ok()) return;
  // The first byte lands in bits 16 to 23: bytes 1, 2, 3 give 0x010203. Unlike ColourField,
  // nothing is swapped.
  const uint32_t colour = uint32_t{high} << 16 | uint32_t{middle} << 8 | low;
  c.texts.FilterBadWords(s);
  CutAtHash(s);
  s = c.texts.ShowNaviLink(s);
  // The balloon gets the decoded links, the chat lines below the undecoded ones. Filtering and
  // cutting come earlier so that both show the same words.
  ShowBalloonText(c.windows, BalloonSlot::Lower, c.texts.DecodeLinkText(s), colour, int{fontSize}, false);
  c.windows.RaiseChat();
  ChatBothLists(c.windows, s, colour, 22);
}

void OnColoredChatLine(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8();
  const uint32_t colour = in.U32();
  const std::string text = RestText(in);
  if (in.Ok() && !text.empty()) ChatLine(c.windows, text, colour, kind);
}

void OnItemObtainedBroadcast(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8();
  const uint32_t item = in.U32();
  const int8_t n = in.I8();
  // A negative length would turn into a huge size_t in the cast below, so it is refused first.
  if (!in.Ok() || n < 0) return;
  const std::span<const uint8_t> player = in.Bytes(static_cast<size_t>(n));
  std::string source;
  if (kind == 0) {
    in.Skip(1);
    source = c.texts.ItemName(in.U32(), true);
  } else if (kind == 1) {
    const int8_t m = in.I8();
    // A negative source length counts as 0 and leaves the source empty instead of dropping the
    // packet.
    const std::span<const uint8_t> bytes = in.Bytes(m > 0 ? static_cast<size_t>(m) : 0);
    source.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  if (!in.Ok()) return;
  const std::string who(reinterpret_cast<const char*>(player.data()), player.size());
  const std::string obtained = c.texts.ItemName(item, true);
  // Kind 2 has no source and uses a message with two texts. Other kinds fill three, so the order
  // player, source, item must match message 1628.
  const std::string line =
      kind == 2 ? FormatMessage(c.texts.Msg(1868), {who, obtained}) : FormatMessage(c.texts.Msg(1628), {who, source, obtained});
  ChatLine(c.windows, line, 0x00FFFF, 0);
  ShowBalloonText(c.windows, BalloonSlot::Upper, line, 0x62B0FF, std::nullopt, false);
}

void OnOwnChat(PacketReader& in, Ctx& c) {
  const size_t n = in.Remaining();
  if (n < 1 || n > 361) return;
  std::string text = RestText(in);
  c.texts.FilterBadWords(text);
  // With a chat room open the text goes there instead of to the chat list and the speaker's head;
  // the log below gets it either way.
  if (c.windows.HasWindow(WindowId::ChatRoom)) {
    c.windows.ChatRoomLine(text, 0x007800, 0);
  } else {
    ChatLine(c.windows, text, 0x00FF00, 1);
    c.actors.Speak(c.session.AccountId(), text, 0);
  }
  if (c.chat.ChatLogOn()) c.chat.AppendChatLog(text);
}

void OnGuildChat(PacketReader& in, Ctx& c) {
  const size_t n = in.Remaining();
  if (n < 1 || n > 361) return;
  std::string text = RestText(in);
  c.texts.FilterBadWords(text);
  // The switch ends the handler before the log, so hidden guild chat is not logged either.
  if (c.chat.ChatHidden(1)) return;
  ChatLine(c.windows, text, 0xB4FFB4, 4);
  if (c.chat.ChatLogOn()) c.chat.AppendChatLog(text);
}

void OnServerLine(PacketReader& in, Ctx& c) {
  const std::string text = RestText(in);
  c.windows.RaiseChat();
  ChatLine(c.windows, text, 0x00FFFF, 0);
}

void OnServerColorLine(PacketReader& in, Ctx& c) {
  const uint32_t colour = in.U32();
  const std::string text = RestText(in);
  if (in.Ok()) ChatLine(c.windows, text, colour, 0);
}

void OnBattleChat(PacketReader& in, Ctx& c) {
  const uint32_t speaker = in.U32();
  in.Skip(24);
  const size_t n = in.Remaining();
  if (!in.Ok() || n < 1 || n > 256) return;
  std::string text = RestText(in);
  c.texts.FilterBadWords(text);
  // Either switch hides the line, but the actor still speaks and the log still gets the text,
  // unlike in OnGuildChat.
  if (!c.chat.ChatHidden(0) && !c.chat.ChatHidden(1)) ChatLine(c.windows, text, 0x9B00FF, 1);
  if (c.actors.HasActor(speaker)) c.actors.Speak(speaker, text, 0);
  if (c.chat.ChatLogOn()) c.chat.AppendChatLog(text);
}

void OnActorChat(PacketReader& in, Ctx& c) {
  const uint32_t speaker = in.U32();
  // The bounds are those of OnOwnChat, 1 and 361 text bytes, with 8 added for what stands before
  // the text.
  if (!in.Ok() || in.DeclaredLength() < 9 || in.DeclaredLength() > 369) return;
  const std::string text = RestText(in);
  if (c.windows.HasWindow(WindowId::ChatRoom)) {
    c.windows.ChatRoomLine(text, 0x222222);
  } else {
    // A highlighted speaker is shown even while chat is suppressed. Suppression affects just the
    // line: the actor speaks in both cases.
    if (c.chat.IsHighlighted(speaker)) {
      const int service = c.session.ServiceType();
      ChatLine(c.windows, text, service == 5 ? 0xFFFF00 : service == 10 ? 0x1D8DFF : 0x00FFFF, 1);
    } else if (!c.windows.ChatSuppressed()) {
      ChatLine(c.windows, text, 0xFFFFFF, 1);
    }
    if (c.actors.HasActor(speaker)) c.actors.Speak(speaker, text, 0);
  }
  if (c.chat.ChatLogOn()) c.chat.AppendChatLog(text);
}

void OnPartyChat(PacketReader& in, Ctx& c) {
  const uint32_t speaker = in.U32();
  if (!in.Ok() || in.DeclaredLength() < 9 || in.DeclaredLength() > 369) return;
  const std::string text = RestText(in);
  // The player's own line has its own colour and does not raise the chat. Others speak only if
  // their actor is present, as party members may be out of sight.
  if (speaker == c.session.AccountId()) {
    ChatLine(c.windows, text, 0x00C8FF, 3);
    c.actors.Speak(speaker, text, 0);
  } else {
    c.windows.RaiseChat();
    ChatLine(c.windows, text, 0xC8C8FF, 3);
    if (c.actors.HasActor(speaker)) c.actors.Speak(speaker, text, 0);
  }
  if (c.chat.ChatLogOn()) c.chat.AppendChatLog(text);
}

}  // namespace

void ShowWhisper(ChatContext& c, uint32_t number, std::string_view name, std::string_view text, bool notice) {
  const std::string who(name);
  const std::string windowLine = who + " : " + std::string(text);
  auto noticeBalloon = [&](const std::string& shown) {
    std::string display = shown;
    if (display.find("<ITEML>") != std::string::npos) display = c.texts.DecodeLinkText(display);
    display = c.texts.ShowNaviLink(display);
    ShowBalloonText(c.windows, BalloonSlot::Upper, display, 0x00FFFF, std::nullopt, false);
  };
  // A whisper window that takes the text replaces the chat line, so the labels, the name warnings
  // and the log below are skipped. A notice still gets its balloon.
  if (c.whisper.DeliverWhisper(who, windowLine, 0x222222, number)) {
    AutoReply(c, who, text);
    if (notice) {
      std::string display = c.texts.ShowNaviLink(text);
      if (display.find("<ITEML>") != std::string::npos) display = c.texts.DecodeLinkText(display);
      ShowBalloonText(c.windows, BalloonSlot::Upper, "[ " + who + " ] : " + display, 0x00FFFF, std::nullopt, false);
    }
    return;
  }
  const std::string code = number ? c.texts.CCode(number) : std::string();
  const std::string withCode = code.empty() ? "" : " (" + code + ")";
  std::string line;
  // The order decides the label: a friend's notice reads "[ Friend Ann (1234) ] : hi" for the code
  // 1234, yet keeps the notice kind and balloon further down.
  if (c.windows.IsFriend(who)) {
    line = "[ Friend " + who + withCode + " ] : " + std::string(text);
  } else if (notice) {
    line = "[ " + who + withCode + " ] : " + std::string(text);
  } else if (c.guild.IsGuildMemberName(who)) {
    line = "[ Member " + who + withCode + " ] : " + std::string(text);
  } else {
    // The sender is neither friend nor guild member here, so a name that merely looks like one
    // gets a warning line ahead of the whisper. The friend check wins when both apply.
    if (c.whisper.ResemblesFriendName(who))
      ChatBothLists(c.windows, c.texts.Msg(917), 0x00FFFF);
    else if (c.guild.ResemblesGuildMemberName(who))
      ChatBothLists(c.windows, c.texts.Msg(919), 0x00FFFF);
    line = "( From " + who + (code.empty() ? "" : " [" + code + "]") + " ) : " + std::string(text);
  }
  // A whisper under the player's own name adds no line, partner or log entry.
  if (who != c.session.CharName()) {
    c.windows.RaiseChat();
    ChatLine(c.windows, line, 0x00FFFF, notice ? 22 : 2, who);
    c.whisper.AddWhisperPartner(who);
    if (notice) noticeBalloon(line);
    if (c.chat.ChatLogOn()) c.chat.AppendChatLog(line);
  }
  AutoReply(c, who, text);
}

void RegisterChat(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  // The handlers keep working on this context after the function returns, so it lives in the kit's
  // store and not on the stack. It holds references: the ports must outlive it.
  auto& c = kit.store.Make(ChatContext{p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<SessionPort>(),
                                       p.Get<GamePort>(), p.Get<ActorsPort>(), p.Get<ChatPort>(),
                                       p.Get<WhisperPort>(), p.Get<GuildPort>()});
  kit.router.Group("chat", c)
      .On<&OnWhisper>(0x0097, 0x09DE)
      .On<&OnWhisperResult>(0x09DF)
      .On<&OnBroadcast>(0x009A)
      .On<&OnColorBroadcast>(0x01C3)
      .On<&OnColoredChatLine>(0x081F)
      .On<&OnItemObtainedBroadcast>(0x07FD)
      .On<&OnOwnChat>(0x008E)
      .On<&OnGuildChat>(0x017F)
      .On<&OnServerLine>(0x0B55)
      .On<&OnServerColorLine>(0x0ADB)
      .On<&OnBattleChat>(0x02DC)
      .On<&OnActorChat>(0x008D)
      .On<&OnPartyChat>(0x0109);
}
