// The announcements group: lines in the chat window and the upper balloon.
#include "mode/handlers/announcements/AnnouncementHandlers.h"

#include <string>
#include <vector>

#include "mode/handlers/announcements/AnnouncePort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "script/ItemInstance.h"
#include "script/SafeFormat.h"

namespace {

using Ctx = AnnouncementContext;

constexpr uint16_t kItemAnnounce = 0x0B5E, kPartyPickup = 0x0B67, kRateInfo = 0x08CB, kRateInfo2 = 0x097B,
                   kExpGain = 0x0ACC, kFormatMsg = 0x0A6F, kFixedRedNotice = 0x08CE, kNoticeByKind = 0x0A60;
constexpr uint32_t kAnnounceColour = 0x62B0FF, kRateBalloonColour = 0x00FFFF, kRed = 0x0000FF;
constexpr size_t kNameSize = 24;

// 0x0B5E: 24-byte name, u32 item id, u16 grade, u8 kind.
void OnItemAnnounce(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(kNameSize));
  const uint32_t item = in.U32();
  const uint16_t grade = in.U16();
  const uint8_t kind = in.U8();
  if (!in.Ok()) return;
  static constexpr const char* kGrades[] = {"", "D", "C", "B", "A", "R", "S", "SS"};
  const std::string_view gradeText = grade < std::size(kGrades) ? kGrades[grade] : "";
  const std::string text =
      FormatMessage(c.texts.Msg(kind == 1 ? 3718 : 3719), {name, gradeText, c.texts.ItemName(item, true)});
  ShowBalloonText(c.windows, BalloonSlot::Upper, text, kAnnounceColour);
  ChatLine(c.windows, text, kAnnounceColour);
}

// 0x0B67: u32 account id, u32 item id, u8 identified, u8 state flag, four
// u32 cards, u16 location, u8 type, u8 refine, u8 grade; a line for a party
// member other than the player, naming the item as the inventory would (its
// refine, cards and slots).
void OnPartyItemPickup(PacketReader& in, Ctx& c) {
  const uint32_t account = in.U32();
  ITEM_INSTANCE item;
  item.SetItemId(static_cast<int32_t>(in.U32()));
  item.index = item.GetItemId();
  item.identified = in.U8();
  item.damaged = in.U8();
  for (int32_t& card : item.cards) card = static_cast<int32_t>(in.U32());
  item.location = in.U16();
  item.type = in.U8();
  item.refine = in.U8();
  item.grade = in.U8();
  item.wearState = 0;
  if (!in.Ok() || account == c.session.AccountId()) return;
  const std::optional<std::string> member = c.items.PartyMemberName(account);
  if (!member) return;
  ChatLine(c.windows, FormatMessage(c.texts.Msg(1276), {*member, c.items.DisplayName(item)}), 0xFFFF00, 8);
}

// 0x08CB and 0x097B: three rates (per mille), then 13-byte entries of a kind
// and three bonuses; the last entry of kind 2 gives the bonuses.
void OnRateInfo(PacketReader& in, Ctx& c) {
  // A rate the packet is too short to hold reads 0 (the shortest carries
  // one); a packet without the first is no announcement.
  if (in.Remaining() < 4) return;
  int32_t rates[3] = {};
  for (int32_t& rate : rates)
    if (in.Remaining() >= 4) rate = in.I32();
  c.announce.MarkSkillTabSeen();
  int32_t bonus[3] = {};
  while (in.Remaining() >= 13) {
    const uint8_t kind = in.U8();
    const int32_t b[3] = {in.I32(), in.I32(), in.I32()};
    if (kind == 2) bonus[0] = b[0], bonus[1] = b[1], bonus[2] = b[2];
  }
  const std::string server = c.announce.ServerName();
  const std::string format = c.texts.Msg(3421);
  std::vector<std::string> lines;
  // The lines name the first, the third and the second rate, in that order.
  for (const auto& [message, which] : {std::pair{1933, 0}, std::pair{1934, 2}, std::pair{1935, 1}})
    lines.push_back(c.texts.Msg(message) + FormatDataText(format.c_str(), "fsf", rates[which] * 0.001,
                                                          server.c_str(), bonus[which] * 0.001));
  BalloonFill fill;
  fill.moreLines = lines;
  fill.colour = kRateBalloonColour;
  fill.asTextColour = false;
  c.windows.ShowBalloon(BalloonSlot::Upper, fill);
  const std::string rule(66, '=');
  ChatLine(c.windows, rule, kAnnounceColour);
  for (const std::string& line : lines) ChatLine(c.windows, line, kAnnounceColour);
  ChatLine(c.windows, rule, kAnnounceColour);
}

// 0x0ACC: u32 account id, i64 amount, u16 kind, u16 colour choice.
void OnExpGain(PacketReader& in, Ctx& c) {
  const uint32_t account = in.U32();
  const int64_t amount = in.I64();
  const uint16_t kind = in.U16();
  const uint16_t colour = in.U16();
  if (!in.Ok() || account != c.session.AccountId() || amount == 0) return;
  std::string text;
  if (kind == 1 || kind == 2) text = FormatMessage(c.texts.Msg(kind == 1 ? 3220 : 3227), {amount});
  text += c.texts.Msg(amount >= 0 ? 1615 : 1616);
  ChatLine(c.windows, text, colour == 1 ? 0xBE58BE : 0x00FFFF, 17);
}

// 0x0A6F: u16 message, u32 colour, the text to the end. A message whose
// conversions do not take the one text shows as it stands.
void OnFormatMsg(PacketReader& in, Ctx& c) {
  const uint16_t message = in.U16();
  const uint32_t colour = in.U32();
  if (!in.Ok()) return;
  const std::span<const uint8_t> rest = in.Rest();
  const std::string value = FieldText(rest.data(), rest.size());
  const std::string text = FormatMessage(c.texts.Msg(message), {value});
  if (!text.empty()) ChatLine(c.windows, text, colour, message == 2962 ? 21 : 0);
}

// A fixed line of the message table, in red.
void OnFixedRedNotice(PacketReader&, Ctx& c) { ChatLine(c.windows, c.texts.Msg(1950), kRed); }

// 0x0A60: u8 kind; 0 to 5 give messages 3995 to 4000.
void OnNoticeByKind(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8();
  if (in.Ok() && kind <= 5) ChatLine(c.windows, c.texts.Msg(3995 + kind), 0x00FFFF);
}

}  // namespace

void RegisterAnnouncements(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(AnnouncementContext{p.Get<AnnouncePort>(), p.Get<WindowsPort>(), p.Get<TextsPort>(),
                                               p.Get<SessionPort>(), p.Get<ItemsPort>()});
  kit.router.Group("announcements", c)
      .On<&OnItemAnnounce>(kItemAnnounce)
      .On<&OnPartyItemPickup>(kPartyPickup)
      .On<&OnRateInfo>(kRateInfo, kRateInfo2)
      .On<&OnExpGain>(kExpGain)
      .On<&OnFormatMsg>(kFormatMsg)
      .On<&OnFixedRedNotice>(kFixedRedNotice)
      .On<&OnNoticeByKind>(kNoticeByKind);
}
