/*
 * Answers skill failures with chat lines, fills the monster and target-list windows, and passes
 * the partner's name, window results and target modes on to the ports. Most of the logic is in
 * OnSkillFailed: causes that need several fields or a side effect are settled in its switch, and
 * the rest fall through to two lookup tables, first the one whose texts take a number, then the
 * one with fixed texts. Both tables give 0 for a cause they don't list, and such a cause prints
 * nothing. Registering this group also registers the skill lists.
 */
#include "mode/handlers/skills/SkillsHandlers.h"

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/skills/SkillListHandlers.h"
#include "mode/handlers/skills/SkillsPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr uint32_t kFailColour = 0x0000FF;
constexpr int kFailKind = 10;
// The one-line skill failures by cause (every other cause is handled by
// its own rule, or shows nothing).
int FailureMessage(int cause) {
  // These texts are shown as they are, with no number filled in. Causes that OnSkillFailed's
  // switch returns from, such as 4 or 78, never get here, so a row for them would have no effect.
  static const std::pair<int, int> rows[] = {
      {1, 202},   {2, 203},   {3, 808},   {5, 233},   {6, 239},   {7, 246},   {8, 247},   {9, 580},
      {11, 1396}, {12, 1397}, {13, 1398}, {14, 1399}, {15, 1400}, {16, 1401}, {17, 1411}, {18, 1412},
      {19, 1413}, {20, 1414}, {21, 1415}, {22, 1416}, {23, 1417}, {24, 1425}, {25, 1864}, {26, 1427},
      {27, 1428}, {28, 1929}, {29, 1932}, {30, 1937}, {31, 1433}, {32, 1434}, {33, 1435}, {34, 1948},
      {35, 1952}, {36, 1951}, {37, 1439}, {40, 1450}, {43, 1453}, {50, 1462}, {51, 1474}, {52, 1475},
      {53, 1476}, {54, 1477}, {57, 1519}, {60, 1522}, {79, 1748}, {80, 1823}, {81, 1824}, {82, 1825},
      {83, 1954}, {84, 2466}, {87, 2563}, {88, 2626}, {89, 2982}, {93, 3482}, {94, 3483}, {95, 3529},
      {96, 3530}, {97, 3533}, {99, 3604}, {100, 3643}, {102, 3957}, {103, 3958}, {104, 3959}, {105, 3960},
      {106, 3961}, {107, 3962}, {108, 3963}, {109, 3964}, {110, 3965}, {111, 3968},
  };
  for (const auto& [c, message] : rows)
    if (c == cause) return message;
  // 0 stands for no message, so a cause such as 38 stays silent.
  return 0;
}

// Causes whose message carries the packet's value as its one number.
int ValueFailureMessage(int cause) {
  // A cause whose text has a place for the value belongs here, since the fixed table would leave
  // that place unfilled.
  switch (cause) {
    case 90: return 2997;
    case 91: return 3006;
    case 92: return 3458;
    case 98: return 3584;
    case 101: return 3773;
    default: return 0;
  }
}

}  // namespace

namespace {

using Ctx = SkillsContext;

void OnMonsterInfo(PacketReader& in, Ctx& c) {
  const uint16_t monster = in.U16();
  if (!in.Ok()) return;
  // For these five monsters no window is opened.
  if (monster == 1285 || monster == 1286 || monster == 1287 || monster == 1829 || monster == 1830) return;
  if (!c.windows.MakeWindow(WindowId::MonsterInfo)) return;
  // The window reads the whole packet.
  in.Seek(0);
  // The message carries the address and size of the packet's own bytes, header included, not a
  // copy; a receiver that keeps the data has to copy it.
  const std::span<const uint8_t> packet = in.Rest();
  c.windows.SendWindowMsg(WindowId::MonsterInfo, WindowMsg::MonsterRecord, reinterpret_cast<intptr_t>(packet.data()),
                          static_cast<intptr_t>(packet.size()));
}

void OnMakeTargetList(PacketReader& in, Ctx& c) {
  // Whole entries only: a list shorter than one entry is empty.
  const size_t count = in.Remaining() / 16;
  // With 40 bytes left there are two entries and the last 8 bytes are ignored. An empty list shows
  // a box and leaves a window already open as it is.
  if (count == 0) {
    c.windows.ButtonlessBox(c.texts.Msg(424));
    return;
  }
  // The old window goes first so that its rows don't mix with the new list.
  c.windows.DeleteWindow(WindowId::MakeTargetList);
  if (!c.windows.MakeWindow(WindowId::MakeTargetList)) return;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t item = in.U32();
    // The 4 bytes of the item and these 12 make up the 16-byte entry counted above; the two must
    // change together.
    in.Skip(12);
    c.windows.SendWindowMsg(WindowId::MakeTargetList, WindowMsg::AddRow, item);
  }
}

void OnPartnerName(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(24));
  if (in.Ok()) c.skills.SetPartnerName(name);
}

void OnSkillFailed(PacketReader& in, Ctx& c) {
  const int skill = in.U16();
  const uint32_t value = in.U32(), item = in.U32();
  const uint8_t success = in.U8(), cause = in.U8();
  if (!in.Ok()) return;
  // This comes before the success test because a successful answer must clear the refresh too.
  c.actors.ClearPlayerStateRefresh();
  if (success) return;
  const bool notices = c.skills.SkillFailureNotices();
  // Read as signed for the texts and for cause 85: 0xFFFFFFFF becomes -1. The comparisons with
  // `value` use the unsigned form.
  const int64_t number = static_cast<int32_t>(value);
  auto say = [&](const std::string& text) { ChatLine(c.windows, text, kFailColour, kFailKind); };
  auto sayMsg = [&](int message) { say(c.texts.Msg(message)); };
  switch (cause) {
    case 0: {
      c.windows.RaiseChat();
      if (skill == 1) {
        static constexpr int kBasic[] = {159, 160, 161, 162, 163, 164, 165};
        if (value == 1) c.skills.ClearEmotionPending();
        // The value is unsigned, so this bound alone keeps the index within the seven entries:
        // value 2 shows 161. Value 7 shows two lines, and values above 8 show none, though the
        // chat has been raised.
        if (value < 7) {
          sayMsg(kBasic[value]);
        } else if (value == 7) {
          sayMsg(383);
          sayMsg(1304);
        } else if (value == 8) {
          sayMsg(1304);
        }
      } else if (skill == 27) {
        sayMsg(214);
      } else if (skill == 50) {
        sayMsg(205);
      } else if (skill == 52) {
        sayMsg(207);
      } else if (notices) {
        sayMsg(204);
      }
      return;
    }
    case 4:
      if (notices) say(FormatMessage(c.texts.Msg(1460), {c.texts.SkillName(skill)}));
      return;
    case 10:
      // The four messages go to the player's actor even when failure notices are off; only the
      // line below obeys the setting.
      if (skill >= 2217 && skill <= 2221)
        for (int v : {735, 736, 737, 738}) c.actors.ActorValueMsg(c.session.AccountId(), ActorMsg::ForwardToEffects, v);
      if (notices) sayMsg(285);
      return;
    case 71: say(FormatMessage(c.texts.Msg(1536), {c.texts.ItemName(item, false), number})); return;
    case 72: say(FormatMessage(c.texts.Msg(1538), {c.texts.ItemName(item, true)})); return;
    case 73:
      // Here the value is a skill id, and 0 means there is no skill to name.
      if (value == 0) sayMsg(1560);
      else say(FormatMessage(c.texts.Msg(1559), {c.texts.SkillName(static_cast<int>(value))}));
      return;
    case 74:
      if (value == 0) sayMsg(1562);
      else say(FormatMessage(c.texts.Msg(1561), {number}));
      return;
    case 78: {
      // Values 13 and 14 share a message, and a value not listed shows nothing.
      static constexpr std::pair<uint32_t, int> kRows[] = {{4, 1863}, {11, 1691}, {13, 1692}, {14, 1692},
                                                           {17, 2557}, {18, 2556}, {19, 2554}, {20, 2555},
                                                           {21, 2561}, {22, 1994}};
      for (const auto& [v, message] : kRows)
        if (v == value) sayMsg(message);
      return;
    }
    case 85:
      // Zero and negative values take the text without a number.
      if (number > 0) say(FormatMessage(c.texts.Msg(2553), {number}));
      else sayMsg(2552);
      return;
    // The server picks the text itself: the value is the message number.
    case 86: sayMsg(static_cast<int>(number)); return;
    default: break;
  }
  if (const int message = ValueFailureMessage(cause)) {
    say(FormatMessage(c.texts.Msg(message), {number}));
  } else if (const int message = FailureMessage(cause)) {
    sayMsg(message);
  }
}

void OnWindowResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  const int window = in.Id() == 0x01A0 ? WindowId::PetTamingDeceive : WindowId::CollectionSystem;
  // The result is shown only in a window already open; none is made for it. Any result but 0 sends
  // 7, and 0 sends 3.
  if (c.windows.HasWindow(window)) c.windows.SendWindowMsg(window, WindowMsg::SetModeMessage, 1, result ? 7 : 3);
}

void OnChooseTarget(PacketReader& in, Ctx& c) {
  // No field is read, as the packet id alone picks the mode. The default serves 0x01E4, the one
  // other id routed here.
  switch (in.Id()) {
    case 0x01F8: c.skills.StartTargetMode(20001, 5); break;
    case 0x019E: c.skills.StartTargetMode(10000, 5); break;
    case 0x08B4: c.skills.StartTargetMode(40000, 1); break;
    default: c.skills.StartTargetMode(20000, 5); break;
  }
}

}  // namespace

void RegisterSkills(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(SkillsContext{p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<SessionPort>(), p.Get<ActorsPort>(), p.Get<SkillsPort>()});
  kit.router.Group("skills", c)
      .On<&OnSkillFailed>(0x0110)
      .On<&OnChooseTarget>(0x019E, 0x01E4, 0x01F8, 0x08B4)
      .On<&OnMakeTargetList>(0x018D)
      .On<&OnPartnerName>(0x01E6)
      .On<&OnWindowResult>(0x01A0, 0x08B6)
      .On<&OnMonsterInfo>(0x018C);
  // The lists come with this group, so a caller that registers the skills must not register them
  // again.
  RegisterSkillLists(kit);
}
