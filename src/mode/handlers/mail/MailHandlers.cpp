// The mail group: the three mailboxes' lists, an opened mail, and the
// answers to the mail windows' requests.
#include "mode/handlers/mail/MailHandlers.h"

#include <iterator>
#include <string>

#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/items/ItemRecords.h"
#include "mode/handlers/mail/MailPort.h"
#include "mode/handlers/session/GamePort.h"
#include "network/PacketReader.h"
#include "shell/GameModeMsg.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = MailContext;

constexpr uint16_t kMailList = 0x09F0, kMailListMixed = 0x0AC2, kMailListReset = 0x0A7D, kMailContents = 0x0B63,
                   kMailSent = 0x09ED, kMailItemAttached = 0x0A05, kMailItemAttachedGraded = 0x0B3F,
                   kMailItemDetached = 0x0A07, kMailZenyTaken = 0x09F2, kMailItemsTaken = 0x09F4,
                   kMailDeleted = 0x09F6, kMailReturned = 0x0B99, kMailUnavailable = 0x0AC3,
                   kMailComposeOpened = 0x0A12, kMailReceiverChecked = 0x0A51;

constexpr size_t kNameBytes = 24;
// The fixed parts of a list entry (before its title): 0x09F0 and 0x0A7D, 0x0AC2.
constexpr size_t kListEntryBytes = 44, kMixedEntryBytes = 41;
constexpr size_t kItemEntryBytes = 60;
constexpr uint32_t kMailLineColour = 0x64FFFF;
// Messages of the windows.
constexpr int kCloseButton = 196;

void Line(Ctx& c, int message) { c.windows.ChatLine(c.texts.Msg(message), kMailLineColour); }

// Whether a mailbox kind names one of the three lists.
bool KnownKind(int kind) { return state::IsMailKind(kind); }

// A title of n bytes: a negative length or one past the packet ends the list.
bool ReadTitle(PacketReader& in, std::string& title) {
  const int16_t length = in.I16();
  if (!in.Ok() || length < 0 || !in.Has(static_cast<size_t>(length))) return false;
  title = in.FixedString(static_cast<size_t>(length));
  return true;
}

// One entry of 0x09F0 and 0x0A7D: 44 bytes and the title. False once the
// packet holds no whole entry.
bool ReadListEntry(PacketReader& in, state::MailListEntry& mail) {
  if (!in.Has(kListEntryBytes)) return false;
  mail.id = in.I64();
  mail.read = in.U8();
  mail.flags = in.U8();
  mail.sender = in.FixedString(kNameBytes);
  in.Skip(4);
  mail.remainingSeconds = in.I32();
  return in.Ok() && ReadTitle(in, mail.title);
}

// 0x09F0 and 0x0A7D: u8 kind at 4, u8 count at 5, u8 list end at 6, entries
// from 7. An inflated count reads the whole entries the packet holds. A kind
// past the three mailboxes still becomes the mailbox on show with its list-end
// flag, and the inbox is rebuilt; only its entries have no list to go to.
void ReadList(PacketReader& in, Ctx& c, MailListForm form) {
  const int kind = in.U8();
  const size_t count = in.U8();
  const bool end = in.U8() != 0;
  if (!in.Ok()) return;
  c.mail.BeginMailList(form, kind, end);
  state::MailListEntry mail;
  if (KnownKind(kind))
    for (size_t i = 0; i < count && ReadListEntry(in, mail); ++i) c.mail.ListMail(kind, mail);
  c.windows.SendWindowMsg(WindowId::QydexInbox, WindowMsg::Rebuild);
}

void OnMailListed(PacketReader& in, Ctx& c) { ReadList(in, c, MailListForm::kAdd); }

void OnMailListReset(PacketReader& in, Ctx& c) { ReadList(in, c, MailListForm::kReset); }

// 0x0AC2: u8 list end at 4, then entries of every mailbox to the end: u8 kind,
// u64 id, u8 read, u8 flags, sender (24), i32 remaining, i16 title length,
// title. Entries of another kind are skipped by their length.
void OnMailListedMixed(PacketReader& in, Ctx& c) {
  const bool end = in.U8() != 0;
  if (!in.Ok()) return;
  c.mail.BeginMailList(MailListForm::kOverwrite, -1, end);
  while (in.Has(kMixedEntryBytes)) {
    state::MailListEntry mail;
    const int kind = in.U8();
    mail.id = in.I64();
    mail.read = in.U8();
    mail.flags = in.U8();
    mail.sender = in.FixedString(kNameBytes);
    mail.remainingSeconds = in.I32();
    if (!in.Ok() || !ReadTitle(in, mail.title)) break;
    if (KnownKind(kind)) c.mail.ListMail(kind, mail);
  }
  if (end) c.windows.SendWindowMsg(WindowId::QydexInbox, WindowMsg::Rebuild);
}

// One 60-byte item of an opened mail.
ITEM_INSTANCE ReadMailItem(platform::ByteReader in) {
  ITEM_INSTANCE item;
  item.count = in.U16();
  item.SetItemId(static_cast<int32_t>(in.U32()));
  item.identified = in.U8();
  item.damaged = in.U8();
  for (int32_t& card : item.cards) card = static_cast<int32_t>(in.U32());
  item.location = static_cast<int32_t>(in.U32());
  item.type = in.U8();
  item.lookId = in.U16();
  item.equipAttr = in.U16();
  ReadRandomOptions(in, item);
  item.refine = in.U8();
  item.grade = in.U8();
  return item;
}

// 0x0B63: u8 kind at 4, u64 id at 5, u16 text length at 13, i64 zeny at 15,
// u8 item count at 23, the text at 24, then 60-byte items. A text past the
// packet drops it; an inflated item count reads the items the packet holds.
void OnMailContents(PacketReader& in, Ctx& c) {
  MailContents mail;
  mail.kind = in.U8();
  mail.id = in.I64();
  const size_t textLength = in.U16();
  mail.zeny = in.I64();
  const size_t items = in.U8();
  if (!in.Ok() || !KnownKind(mail.kind) || !in.Has(textLength)) return;
  // Opening a mail empties the attachment slots (nothing goes back).
  c.mail.ClearMailAttachments(false);
  mail.body = in.FixedString(textLength);
  for (size_t i = 0; i < items && in.Has(kItemEntryBytes); ++i)
    mail.items.push_back(ReadMailItem(platform::ByteReader(in.Bytes(kItemEntryBytes))));
  if (!c.mail.OpenMail(mail)) return;
  // The contents window shows the mail; one already open is closed instead.
  if (c.windows.HasWindow(WindowId::QydexContents)) {
    c.windows.DeleteWindow(WindowId::QydexContents);
  } else if (c.windows.MakeWindow(WindowId::QydexContents)) {
    c.windows.SendWindowMsg(WindowId::QydexContents, WindowMsg::Rebuild);
  }
  c.windows.SendWindowMsg(WindowId::QydexInbox, WindowMsg::Refresh);
}

// 0x09ED: u8 result at 2.
void OnMailSent(PacketReader& in, Ctx& c) {
  static constexpr int kLines[] = {2587, 2597, 2603, 2598, 2599};
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  if (result < std::size(kLines)) {
    if (result != 0) c.game.ModeMsg(GameModeMsg::ReturnMailAttachments);
    Line(c, kLines[result]);
  }
  c.windows.SendWindowMsg(WindowId::QydexInbox, WindowMsg::Refresh);
}

// The attach answers: the item and the new attachment weight for result 0,
// a refusal line for 1 to 4.
void ItemAttached(Ctx& c, uint8_t result, const ITEM_INSTANCE& item, uint16_t weight) {
  static constexpr int kRefusals[] = {2630, 2629, 2697, 2699};
  if (result == 0) {
    c.mail.AttachMailItem(item, weight);
    Line(c, 2594);
    c.windows.SendWindowMsg(WindowId::QydexCompose, WindowMsg::Rebuild);
  } else if (result <= std::size(kRefusals)) {
    Line(c, kRefusals[result - 1]);
  }
}

// 0x0A05 (63 bytes): u8 result, i16 index, i16 count, u32 item id, u8 type,
// u8 identified, u8 state, u8 refine, 4 x u32 cards, options (25), u16 weight,
// u8 mark, i32 location. 0x0B3F (64 bytes) moves the refine after the
// location and adds a grade.
void ReadAttached(PacketReader& in, Ctx& c, bool graded) {
  const uint8_t result = in.U8();
  ITEM_INSTANCE item;
  item.index = in.I16();
  item.count = in.I16();
  item.SetItemId(static_cast<int32_t>(in.U32()));
  item.type = in.U8();
  item.identified = in.U8();
  item.damaged = in.U8();
  if (!graded) item.refine = in.U8();
  for (int32_t& card : item.cards) card = static_cast<int32_t>(in.U32());
  ReadRandomOptions(in, item);
  const uint16_t weight = in.U16();
  item.tabFlag = in.U8();
  item.location = in.I32();
  if (graded) {
    item.refine = in.U8();
    item.grade = in.U8();
  }
  if (in.Ok()) ItemAttached(c, result, item, weight);
}

void OnMailItemAttached(PacketReader& in, Ctx& c) { ReadAttached(in, c, false); }

void OnMailItemAttachedGraded(PacketReader& in, Ctx& c) { ReadAttached(in, c, true); }

// 0x0A07: u8 result, i16 index, u16 count, u16 weight. Result 1 gives the
// amount back.
void OnMailItemDetached(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  const int index = in.I16();
  const int count = in.U16();
  const uint16_t weight = in.U16();
  if (!in.Ok()) return;
  if (result == 1) {
    c.mail.DetachMailItem(index, count, weight);
    c.windows.SendWindowMsg(WindowId::QydexCompose, WindowMsg::Rebuild);
  } else {
    Line(c, 2602);
  }
}

// 0x09F2 and 0x09F4: u64 id at 2, u8 kind at 10, u8 result at 11.
struct Taken {
  int64_t id;
  int kind;
  uint8_t result;
};
bool ReadTaken(PacketReader& in, Taken& t) {
  t.id = in.I64();
  t.kind = in.U8();
  t.result = in.U8();
  return in.Ok();
}

// The contents window's receive buttons (their button ids) come back to life
// with every answer and go away after a success.
constexpr int kZenyButton = 185, kItemsButton = 184;

void OnMailZenyTaken(PacketReader& in, Ctx& c) {
  Taken t;
  if (!ReadTaken(in, t)) return;
  c.windows.SendWindowMsg(WindowId::QydexContents, WindowMsg::EnableButton, kZenyButton);
  if (t.result == 0) {
    Line(c, 2591);
    if (KnownKind(t.kind)) c.mail.ClearMailFlags(t.kind, t.id, state::kMailHasZeny);
    c.windows.SendWindowMsg(WindowId::QydexContents, WindowMsg::DropButton, kZenyButton);
  } else if (t.result <= 2) {
    Line(c, t.result == 1 ? 2592 : 2593);
  }
  c.windows.SendWindowMsg(WindowId::QydexInbox, WindowMsg::Refresh);
}

void OnMailItemsTaken(PacketReader& in, Ctx& c) {
  Taken t;
  if (!ReadTaken(in, t)) return;
  c.windows.SendWindowMsg(WindowId::QydexContents, WindowMsg::EnableButton, kItemsButton);
  if (t.result == 0) {
    Line(c, 2588);
    c.mail.ClearMailAttachments(false);
    if (KnownKind(t.kind)) c.mail.ClearMailFlags(t.kind, t.id, state::kMailHasItems);
    c.windows.SendWindowMsg(WindowId::QydexContents, WindowMsg::Rebuild);
    c.windows.SendWindowMsg(WindowId::QydexContents, WindowMsg::DropButton, kItemsButton);
  } else if (t.result <= 2) {
    Line(c, t.result == 1 ? 2589 : 2590);
  }
  c.windows.SendWindowMsg(WindowId::QydexInbox, WindowMsg::Refresh);
}

// 0x09F6: u8 kind at 2, u64 id at 3.
void OnMailDeleted(PacketReader& in, Ctx& c) {
  const int kind = in.U8();
  const int64_t id = in.I64();
  if (!in.Ok() || !KnownKind(kind)) return;
  c.mail.MarkMailDeleted(kind, id);
  c.windows.SendWindowMsg(WindowId::QydexInbox, WindowMsg::Refresh);
}

// 0x0B99: i32 mail number at 2 (the general list's id, widened with its
// sign), i32 result at 6.
void OnMailReturned(PacketReader& in, Ctx& c) {
  const int32_t number = in.I32();
  const int32_t result = in.I32();
  if (!in.Ok()) return;
  const int message = result == 0 ? 3865 : 3866;
  if (result == 0) {
    c.windows.SendWindowMsg(WindowId::QydexContents, WindowMsg::Command, kCloseButton);
    c.mail.RemoveReturnedMail(static_cast<int64_t>(number));
    c.windows.SendWindowMsg(WindowId::QydexInbox, WindowMsg::Refresh);
  }
  c.windows.MessageBox(c.texts.Msg(message));
  Line(c, message);
}

// The inbox closes only when the box was shown: a box that another one holds
// back answers 180 and leaves the inbox open.
void OnMailUnavailable(PacketReader&, Ctx& c) {
  constexpr int kBoxHeldBack = 180;
  if (c.windows.MessageBox(c.texts.Msg(3986)) != kBoxHeldBack) c.windows.DeleteWindow(WindowId::QydexInbox);
}

// 0x0A12: receiver name (24) at 2, u8 result at 26.
void OnMailComposeOpened(PacketReader& in, Ctx& c) {
  const std::string name = in.FixedString(kNameBytes);
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  if (result != 1) return Line(c, 2604);
  if (c.windows.HasWindow(WindowId::QydexCompose)) return;
  c.mail.ClearMailAttachments(true);
  if (c.windows.MakeWindow(WindowId::QydexCompose)) c.mail.SetMailReceiver(name);
}

// 0x0A51: i32 character id at 2, u16 job at 6, u16 level at 8, name (24) at 10.
void OnMailReceiverChecked(PacketReader& in, Ctx& c) {
  const int32_t charId = in.I32();
  const int job = in.U16();
  const int level = in.U16();
  const std::string name = in.FixedString(kNameBytes);
  if (!in.Ok()) return;
  if (charId == 0) return Line(c, 2615);
  if (c.windows.HasWindow(WindowId::QydexCompose)) c.mail.ShowMailReceiver(charId, job, level, name);
}

// 0x09E7: u8 flag at 2. Flag 1: the new-mail notice opens (unless it is open)
// and the menu bar's mail icon gets its mark; any other flag closes the notice.
void OnNewMail(PacketReader& in, Ctx& c) {
  constexpr int kMailIconControl = 281, kMailMark = 471;
  const uint8_t flag = in.U8();
  if (!in.Ok()) return;
  if (flag != 1) {
    c.windows.DeleteWindow(WindowId::OpenMailBox);
    return;
  }
  if (!c.windows.HasWindow(WindowId::OpenMailBox)) c.windows.MakeWindow(WindowId::OpenMailBox);
  c.windows.SendWindowMsg(WindowId::MenuIcon, WindowMsg::Command, kMailIconControl, kMailMark, 1);
}

}  // namespace

void RegisterMail(MapGroupKit& kit) {
  auto& c = kit.store.Make(MailContext{kit.ports.Get<MailPort>(), kit.ports.Get<WindowsPort>(),
                                       kit.ports.Get<TextsPort>(), kit.ports.Get<GamePort>()});
  kit.router.Group("mail", c)
      .On<&OnMailListed>(kMailList)
      .On<&OnMailListedMixed>(kMailListMixed)
      .On<&OnMailListReset>(kMailListReset)
      .On<&OnMailContents>(kMailContents)
      .On<&OnMailSent>(kMailSent)
      .On<&OnMailItemAttached>(kMailItemAttached)
      .On<&OnMailItemAttachedGraded>(kMailItemAttachedGraded)
      .On<&OnMailItemDetached>(kMailItemDetached)
      .On<&OnMailZenyTaken>(kMailZenyTaken)
      .On<&OnMailItemsTaken>(kMailItemsTaken)
      .On<&OnMailDeleted>(kMailDeleted)
      .On<&OnMailReturned>(kMailReturned)
      .On<&OnMailUnavailable>(kMailUnavailable)
      .On<&OnMailComposeOpened>(kMailComposeOpened)
      .On<&OnMailReceiverChecked>(kMailReceiverChecked)
      .On<&OnNewMail>(0x09E7);
}
