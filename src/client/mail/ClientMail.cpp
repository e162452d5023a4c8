/*
 * Applies the mail packets to the client state's mail record. The list, opening, deletion and
 * return steps finish with FollowUnread, which may put out the menu's mail mark. A letter being
 * written and a mail being read share the same attachment slots, and openedMailItems tells which
 * of the two they belong to.
 */
#include "client/mail/ClientMail.h"

#include <ctime>

#include "client/map/ClientMap.h"
#include "state/ClientState.h"
#include "ui/mail/UIQydexComposeWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/status/UIMenuIconWnd.h"
#include "platform/WallClock.h"

namespace {

// The mail icon of the menu.
constexpr int kMailIcon = 471;

}  // namespace

state::MailBoxes& ClientMail::Boxes() { return a_.state.Mail().boxes; }

// The new-mail mark goes off when a read, a deletion or a return leaves no
// unread mail; only the new-mail notice puts it on.
void ClientMail::FollowUnread() {
  if (!Boxes().TakeMarkOff()) return;
  if (UIWindow* menu = a_.windows.GetWindow(WindowId::MenuIcon))
    menu->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kBadge, kMailIcon, 0);
}

UIQydexComposeWnd* ClientMail::Compose() {
  return dynamic_cast<UIQydexComposeWnd*>(a_.windows.GetWindow(WindowId::QydexCompose));
}

void ClientMail::BeginMailList(MailListForm form, int kind, bool listEnd) {
  state::MailBoxes& boxes = Boxes();
  // An overwriting page leaves the current kind alone. It can set listComplete but not clear it,
  // so an end mark from an earlier page stays.
  if (form == MailListForm::kOverwrite) {
    if (listEnd) boxes.listComplete = 1;
    return;
  }
  boxes.currentKind = static_cast<uint8_t>(kind);
  boxes.listComplete = listEnd ? 1 : 0;
  if (form == MailListForm::kReset) {
    boxes.ResetList(kind);
    FollowUnread();
  }
}

void ClientMail::ListMail(int kind, const state::MailListEntry& mail) {
  const CClientState& s = a_.state;
  // The same two lookups as ClientMailWindows::KnownName, so the list and the mail windows agree
  // on which names are known.
  const auto known = [&s](std::string_view name) { return s.IsInNameList(name) || s.IsKnownName(name); };
  Boxes().AddListed(kind, mail, platform::GetWallSeconds(), known);
  FollowUnread();
}

// The opened mail's items go into the five attachment slots (the first free
// one each, no merging), where its contents window reads them.
bool ClientMail::OpenMail(const MailContents& mail) {
  const bool kept = Boxes().Open(mail.kind, mail.id, mail.body, mail.zeny, static_cast<uint8_t>(mail.items.size()));
  FollowUnread();
  // A mail the boxes do not keep leaves the attachment slots untouched.
  if (!kept) return false;
  for (const ITEM_INSTANCE& item : mail.items) a_.state.AddMailAttachmentUnmerged(item);
  // Without this flag, ClearMailAttachments(true) would hand the read mail's items to the
  // inventory as if the player had attached them.
  a_.state.Mail().openedMailItems = true;
  return true;
}

void ClientMail::MarkMailDeleted(int kind, int64_t id) {
  Boxes().MarkDeleted(kind, id);
  FollowUnread();
}

void ClientMail::RemoveReturnedMail(int64_t id) {
  Boxes().Remove(static_cast<int>(state::MailKind::kGeneral), id);
  FollowUnread();
}

void ClientMail::ClearMailFlags(int kind, int64_t id, uint8_t flags) {
  state::MailBoxes& boxes = Boxes();
  boxes.ClearFlags(kind, id, flags);
  // The amount is zeroed only when the zeny flag is among those cleared and the mail is still in
  // its box.
  if (state::MailInfo* mail = boxes.Find(kind, id); mail && (flags & state::kMailHasZeny)) mail->zeny = 0;
}

void ClientMail::AttachMailItem(const ITEM_INSTANCE& item, uint16_t weight) {
  state::MailRecord& record = a_.state.Mail();
  ITEM_INSTANCE* slot = nullptr;
  // Slots match by inventory index: with 3 of index 7 attached, attaching 2 more makes that slot 5
  // and takes 2 from the inventory. Empty slots are skipped, whatever index they still hold.
  for (ITEM_INSTANCE& attached : record.attachments)
    if (attached.count > 0 && attached.index == item.index) slot = &attached;
  if (slot) {
    slot->count += item.count;
  } else {
    for (ITEM_INSTANCE& attached : record.attachments)
      if (!slot && attached.count == 0) slot = &attached;
    // With no slot free, nothing has changed yet: the item stays in the inventory and the weight
    // keeps its value.
    if (!slot) return;
    *slot = item;
  }
  a_.state.Items().inventory.RemoveCount(item.index, item.count);
  record.attachmentWeight = weight;
  a_.windows.SendRefreshToInfoWnds();
}

void ClientMail::DetachMailItem(int index, int count, uint16_t weight) {
  a_.state.ReturnMailAttachment(index, count);
  a_.state.Mail().attachmentWeight = weight;
}

void ClientMail::ClearMailAttachments(bool back) {
  // Only a letter being written gives its items back.
  if (back && !a_.state.Mail().openedMailItems)
    for (const ITEM_INSTANCE& attached : a_.state.Mail().attachments)
      if (attached.count > 0) a_.state.ReturnMailAttachment(attached.index, attached.count);
  a_.state.ClearMailAttachments();
}

void ClientMail::SetMailReceiver(std::string_view name) {
  if (UIQydexComposeWnd* compose = Compose()) compose->SetRecipient(std::string(name));
}

void ClientMail::ShowMailReceiver(int32_t charId, int job, int level, std::string_view name) {
  if (UIQydexComposeWnd* compose = Compose()) compose->ShowRecipient(charId, job, level, std::string(name));
}

void RegisterMail(ClientMapHandlers& map) { map.Add<ClientMail, MailPort>(); }
