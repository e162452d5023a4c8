// The server notices group: short notices that end in a chat line, a mark, a
// window message or a stored value.
#include "mode/handlers/notices/ServerNoticeHandlers.h"

#include <string>
#include <utility>
#include <vector>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/media/MediaPort.h"
#include "mode/handlers/notices/BillingText.h"
#include "mode/handlers/notices/ServerNoticePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "platform/WallClock.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = ServerNoticeContext;

constexpr uint16_t kDivorced = 0x0205, kPvpRecord = 0x0210, kBossInfo = 0x0293, kMinimapMark = 0x09C1,
                   kRankingDisplay = 0x0AF6, kAutoSpellList = 0x01CD, kActionNotice = 0x013B,
                   kStatusWithBonus = 0x0141, kUnitTalk = 0x0191, kCellType = 0x0192, kWhisperRefuse = 0x0AE1,
                   kSkillEffectNotice = 0x0215, kPremiumService = 0x027B, kPetEvolution = 0x09FC,
                   kBuyCashItem = 0x0849, kPartyAgency = 0x0AFA, kBillingInfo = 0x01C1,
                   kStarGladiator = 0x020E, kWhisperRefuseAll = 0x00D1, kScriptMark = 0x0144;
constexpr uint32_t kRemoveScriptMark = 2;
constexpr size_t kNameSize = 24;
constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00, kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kNotice = 0xFFFF64;

// The chat window comes up, then the line.
void RaisedLine(Ctx& c, std::string_view text, uint32_t colour) {
  c.windows.RaiseChat();
  ChatLine(c.windows, text, colour);
}

// 0x0205: the partner's 24-byte name.
void OnDivorced(PacketReader& in, Ctx& c) {
  const std::string partner(in.FixedText(kNameSize));
  if (in.Ok()) RaisedLine(c, FormatMessage(c.texts.Msg(836), {c.session.CharName(), partner}), kCyan);
}

// 0x0210: 8 bytes not read, i32 wins, i32 losses, i32 points.
void OnPvpRecord(PacketReader& in, Ctx& c) {
  in.Skip(8);
  const int32_t wins = in.I32(), losses = in.I32(), points = in.I32();
  if (in.Ok())
    RaisedLine(c, FormatMessage(c.texts.Msg(853), {int64_t{wins}, int64_t{losses}, int64_t{points}}), kCyan);
}

// 0x0293: u8 kind, i32 x, i32 y, u16 hours, u16 minutes, 4 bytes, 51-byte
// name. Every kind clears the boss mark first; 1 and 2 set it again.
void OnBossInfo(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8();
  const int32_t x = in.I32(), y = in.I32();
  const uint16_t hours = in.U16(), minutes = in.U16();
  in.Skip(4);
  const std::string name(in.FixedText(51));
  if (!in.Ok()) return;
  c.notices.SetBossMark(-1, -1);
  std::string line;
  switch (kind) {
    case 0: line = c.texts.Msg(1223); break;
    case 1: c.notices.SetBossMark(x, y); return;
    case 2:
      c.notices.SetBossMark(x, y);
      line = FormatMessage(c.texts.Msg(1225), {name});
      break;
    case 3:
      line = hours == 0 && minutes == 1
                 ? FormatMessage(c.texts.Msg(1261), {name})
                 : FormatMessage(c.texts.Msg(1224), {name, int64_t{hours}, int64_t{minutes}});
      break;
    default: return;
  }
  c.windows.RaiseChat();
  ChatBothLists(c.windows, line, kWhite);
}

// 0x09C1: u32 mark id, i16 x, i16 y.
void OnMinimapMark(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int16_t x = in.I16(), y = in.I16();
  if (in.Ok()) c.notices.SetMinimapMark(id, x, y);
}

// 0x0144: 4 bytes not read, u32 mark type, u32 x, u32 y, u8 mark number, u32
// colour (0xRRGGBB). Type 2 takes the script's mark of the number away; any
// other type sets it, opaque.
void OnScriptMark(PacketReader& in, Ctx& c) {
  in.Skip(4);
  const uint32_t type = in.U32(), x = in.U32(), y = in.U32();
  const uint8_t number = in.U8();
  const uint32_t colour = in.U32();
  if (!in.Ok()) return;
  if (type == kRemoveScriptMark)
    c.notices.RemoveScriptMark(number);
  else
    c.notices.SetScriptMark(number, static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(type),
                            colour | 0xFF000000u);
}

// 0x0AF6: the whole packet goes to the ranking display.
void OnRankingDisplay(PacketReader& in, Ctx& c) {
  const std::span<const uint8_t> data = in.Bytes(86);
  if (!in.Ok()) return;
  std::vector<uint8_t> record = {static_cast<uint8_t>(kRankingDisplay), static_cast<uint8_t>(kRankingDisplay >> 8)};
  record.insert(record.end(), data.begin(), data.end());
  c.notices.ShowRankingDisplay(record);
}

// 0x01CD: seven u32 skill ids, 0 for an empty slot.
void OnAutoSpellList(PacketReader& in, Ctx& c) {
  uint32_t ids[7];
  bool any = false;
  for (uint32_t& id : ids) any |= (id = in.U32()) != 0;
  if (!in.Ok() || !any || !c.windows.MakeWindow(WindowId::SpellList)) return;
  for (uint32_t id : ids)
    if (id) c.windows.SendWindowMsg(WindowId::SpellList, WindowMsg::AddRow, id);
}

// 0x013B: i16 notice kind. Kind 3 (ammunition) speaks by the player's job.
void OnActionNotice(PacketReader& in, Ctx& c) {
  const int16_t kind = in.I16();
  if (!in.Ok()) return;
  if (kind >= 0 && kind <= 2) return RaisedLine(c, c.texts.Msg(242 + kind), kind == 0 ? kRed : kNotice);
  if (kind != 3) return;
  const int job = c.session.DisplayJob();
  if (job == 25 || job == 4222) return;
  int message = 245;
  for (int thrower : {12, 4013, 4035, 4059, 4065, 4101, 4254})
    if (job == thrower) message = 1040;
  if (job == 24) message = 1175;
  ChatLine(c.windows, c.texts.Msg(message), kNotice);
}

// 0x0141: u32 kind, i32 value, i32 bonus.
void OnStatusWithBonus(PacketReader& in, Ctx& c) {
  const uint32_t kind = in.U32();
  const int32_t value = in.I32(), bonus = in.I32();
  if (!in.Ok()) return;
  if ((kind >= 13 && kind <= 18) || (kind >= 219 && kind <= 224)) c.notices.SetStatWithBonus(kind, value, bonus);
}

// 0x0191: u32 ground-unit id, a 21-byte text.
void OnUnitTalkText(PacketReader& in, Ctx& c) {
  const uint32_t unit = in.U32();
  const std::string text(in.FixedText(21));
  if (in.Ok()) c.notices.UnitTalk(unit, text);
}

// 0x0192: i16 x, i16 y, i16 type, 16 bytes not read.
void OnCellTypeChange(PacketReader& in, Ctx& c) {
  const int16_t x = in.I16(), y = in.I16(), type = in.I16();
  if (in.Ok()) c.notices.SetCellType(x, y, type);
}

// 0x0AE1: 24-byte name, u8 kind (0 refuse, 1 allow), u8 result 0 to 2.
void OnWhisperRefuseResult(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(kNameSize));
  const uint8_t kind = in.U8(), result = in.U8();
  if (!in.Ok()) return;
  c.windows.RaiseChat();
  if (kind <= 1 && result <= 2) ChatLine(c.windows, name + c.texts.Msg(3389 + kind * 3 + result), kYellow);
}

// 0x00D1: u8 kind (0 refuse, 1 allow), u8 result; the line names the
// refused one of the last request.
void OnWhisperRefuseAllResult(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8(), result = in.U8();
  if (!in.Ok()) return;
  c.windows.RaiseChat();
  int message = 0;
  if (kind == 0 && (result == 1 || result == 2)) message = 193 + result;
  if (kind == 1 && result <= 2) message = 196 + result;
  if (message) ChatLine(c.windows, c.notices.IgnoreTarget() + c.texts.Msg(message), kYellow);
}

// 0x0215: u32 notice kind.
void OnSkillEffectNotice(PacketReader& in, Ctx& c) {
  const uint32_t kind = in.U32();
  if (!in.Ok()) return;
  static constexpr std::pair<uint32_t, int> kNotices[] = {{21, 889}, {22, 890}, {23, 891}, {24, 892},
                                                          {25, 893}, {28, 894}, {29, 895}, {30, 896},
                                                          {31, 897}, {32, 898}, {40, 915}};
  for (const auto& [k, message] : kNotices)
    if (k == kind) ChatLine(c.windows, c.texts.Msg(message), 0x9B9BFF, 7);
}

// 0x027B: three u32 percentages (experience, death penalty, drops).
void OnPremiumServiceNotice(PacketReader& in, Ctx& c) {
  const uint32_t exp = in.U32(), death = in.U32(), drop = in.U32();
  if (!in.Ok()) return;
  const int language = c.session.LanguageType();
  const std::string text =
      language == 12 ? c.texts.Msg(1125)
                     : FormatMessage(c.texts.Msg(1271), {int64_t{exp}, int64_t{death}, int64_t{drop}});
  if (text.empty()) return;
  ShowBalloonText(c.windows, BalloonSlot::Upper, text, 0x62B0FF);
  if (language == 0) ChatLine(c.windows, text, 0x62B0FF);
}

// 0x09FC: u32 result; 7 is an evolved pet (the active pet is forgotten).
void OnPetEvolutionResult(PacketReader& in, Ctx& c) {
  const uint32_t result = in.U32();
  if (!in.Ok()) return;
  if (result <= 5) ChatLine(c.windows, c.texts.Msg(2571 + static_cast<int>(result)), kRed);
  if (result == 7) c.items.ClearActivePet();
}

// 0x0849: 4 bytes not read, i16 result, u32 cash points, u32 free points.
void OnBuyCashItemResult(PacketReader& in, Ctx& c) {
  in.Skip(4);
  const int16_t result = in.I16();
  const uint32_t cash = in.U32(), free = in.U32();
  if (!in.Ok()) return;
  std::string text;
  switch (result) {
    case 0:
    case 8:
      // The older shop takes the amounts while it is the one open.
      c.windows.SendWindowMsg(
          c.windows.HasWindow(WindowId::CashShopLegacy) ? WindowId::CashShopLegacy : WindowId::CashShop,
          WindowMsg::Balances, cash, free);
      if (result == 8) text = c.texts.Msg(1814);
      break;
    case 9: case 10: case 11: case 12: text = c.texts.Msg(1944 + result - 9); break;
    case 303:
    case 304:
      text = "- " + std::to_string(result) + " : " + c.texts.Msg(result == 303 ? 3940 : 3941);
      c.windows.ErrorBox(text);
      break;
    default: text = c.texts.Msg(57); break;
  }
  if (!text.empty()) RaisedLine(c, text, kRed);
}

// 0x0AFA: 24-byte names A and B, u32 entry id, u32 result of the
// party-recruitment agency.
void OnPartyAgencyResult(PacketReader& in, Ctx& c) {
  const std::string a(in.FixedText(kNameSize)), b(in.FixedText(kNameSize));
  const uint32_t id = in.U32(), result = in.U32();
  if (!in.Ok()) return;
  c.windows.RaiseChat();
  if (result > 13) return;
  const bool master = (result == 0 || result == 1) && c.notices.AgencyPartyMaster();
  auto named = [&](int message, const std::string& name) { return FormatMessage(c.texts.Msg(message), {name}); };
  // Messages by result 2 to 13 (0: named ones above).
  static constexpr int kPlain[] = {3497, 3442, 3496, 3492, 3492, 0, 0, 3494, 3443, 3495, 0, 1816};
  std::string text;
  uint32_t colour = kRed;
  switch (result) {
    case 0:
      text = master ? named(3501, a) : named(3498, b);
      colour = kNotice;
      break;
    case 1: text = master ? named(3502, a) : named(3499, b); break;
    case 7: text = named(3500, a); break;
    case 8: text = named(3503, a); break;
    case 12: text = named(608, a).substr(0, 499); break;
    default: text = c.texts.Msg(kPlain[result - 2]); break;
  }
  ChatLine(c.windows, text, colour);
  if (result == 9) c.notices.ForgetAgencyEntry(id);
}

// 0x01C1: u32 plan code, u32 end time, i32 remaining seconds.
void OnBillingInfo(PacketReader& in, Ctx& c) {
  BillingInfo info;
  info.plan = in.U32();
  info.endTime = in.U32();
  info.remaining = in.I32();
  if (!in.Ok()) return;
  const int64_t now = platform::GetWallTimeNs() / 1000000000;
  const std::string text = BillingText(info, c.session.LanguageType(), now, c.texts);
  if (!text.empty()) ChatLine(c.windows, text, kWhite);
}

// 0x020E: 24-byte name, u32 value, u8 sub (0 sun, 1 moon, 2 star), u8
// notice type. The text goes to the upper balloon; some types launch an
// effect on the player (and play a sound).
void OnStarGladiatorNotice(PacketReader& in, Ctx& c) {
  std::string name(in.FixedText(kNameSize));
  const uint32_t value = in.U32();
  const uint8_t sub = in.U8(), type = in.U8();
  if (!in.Ok()) return;
  // The first message of each designation group (sun, moon, star follow it).
  int group = 0, effect = 0;
  bool sound = false;
  std::string text;
  switch (type) {
    case 0: group = 837; break;
    case 1: group = 840, effect = 543, sound = true; break;
    case 10:
    case 11:
      if (name.empty()) name = c.texts.JobName(static_cast<int>(value));
      group = type == 10 ? 843 : 846;
      if (type == 11) effect = 543, sound = true;
      break;
    case 20:
      text = FormatMessage(c.texts.Msg(927), {name, int64_t{sub}});
      effect = 543;
      break;
    case 21:
      text = FormatMessage(c.texts.Msg(1190), {name});
      effect = 543;
      break;
    case 22:
      text = FormatMessage(c.texts.Msg(1265), {c.texts.ItemName(value, true)});
      effect = 543;
      break;
    case 30:
      text = c.texts.Msg(1033);
      effect = 432;
      break;
    case 40: text = FormatMessage("Target HP : %d", {int64_t{static_cast<int32_t>(value)}}); break;
    default: return;
  }
  if (group && sub <= 2) text = FormatMessage(c.texts.Msg(group + sub), {c.session.CharName(), name});
  if (!text.empty()) ShowBalloonText(c.windows, BalloonSlot::Upper, text, 0xFFC8C8, 14);
  if (effect) c.effects.LaunchActorEffect(c.session.AccountId(), effect);
  if (sound) c.media.PlayWave("effect\\T_피링.wav");
}

}  // namespace

void RegisterServerNotices(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(ServerNoticeContext{p.Get<ServerNoticePort>(), p.Get<WindowsPort>(), p.Get<TextsPort>(),
                                               p.Get<SessionPort>(), p.Get<ItemsPort>(), p.Get<EffectsPort>(),
                                               p.Get<MediaPort>()});
  kit.router.Group("server notices", c)
      .On<&OnDivorced>(kDivorced)
      .On<&OnPvpRecord>(kPvpRecord)
      .On<&OnBossInfo>(kBossInfo)
      .On<&OnMinimapMark>(kMinimapMark)
      .On<&OnScriptMark>(kScriptMark)
      .On<&OnRankingDisplay>(kRankingDisplay)
      .On<&OnAutoSpellList>(kAutoSpellList)
      .On<&OnActionNotice>(kActionNotice)
      .On<&OnStatusWithBonus>(kStatusWithBonus)
      .On<&OnUnitTalkText>(kUnitTalk)
      .On<&OnCellTypeChange>(kCellType)
      .On<&OnWhisperRefuseResult>(kWhisperRefuse)
      .On<&OnSkillEffectNotice>(kSkillEffectNotice)
      .On<&OnPremiumServiceNotice>(kPremiumService)
      .On<&OnPetEvolutionResult>(kPetEvolution)
      .On<&OnBuyCashItemResult>(kBuyCashItem)
      .On<&OnPartyAgencyResult>(kPartyAgency)
      .On<&OnBillingInfo>(kBillingInfo)
      .On<&OnStarGladiatorNotice>(kStarGladiator)
      .On<&OnWhisperRefuseAllResult>(kWhisperRefuseAll);
}
