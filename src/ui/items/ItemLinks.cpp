/*
 * Sends an item link to wherever the player is typing, judged by the id of the control with the
 * focus. The chat, whisper and chat room ids stand for controls that take the link themselves,
 * while the mail and NPC ids lead to a window that takes it for its text.
 */
#include "ui/items/ItemLinks.h"

#include "ui/controls/UIEditVariants.h"
#include "ui/mail/UIQydexComposeWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/npc/UINpcTalkWnds.h"

namespace item_links {

namespace {
// The control ids of the lines that take item links.
constexpr int kWhisperEditId = 485, kMailEditId = 486, kNpcTextEditId = 487, kChatEditId = 488,
              kChatRoomEditId = 489;
}  // namespace

LinkResult InsertIntoFocusedLine(UIWindowMgr& manager, const ITEM_INSTANCE& item) {
  UIWindow* focus = manager.GetFocusEdit();
  if (!focus) return LinkResult::kNoLine;
  switch (focus->GetId()) {
    case kWhisperEditId:
    case kChatEditId:
    case kChatRoomEditId:
      if (auto* line = dynamic_cast<UIChatEditCtrl*>(focus))
        return line->InsertItemLink(item) ? LinkResult::kInserted : LinkResult::kFull;
      return LinkResult::kNoLine;
    case kMailEditId:
      // The window is looked up by its own id, so a closed mail window ends as kNoLine.
      if (auto* mail = dynamic_cast<UIQydexComposeWnd*>(manager.GetWindow(UIQydexComposeWnd::kWindowId)))
        return mail->AddItemLink(item) ? LinkResult::kInserted : LinkResult::kFull;
      return LinkResult::kNoLine;
    case kNpcTextEditId:
      if (auto* prompt = dynamic_cast<UINpcTextEditDialogWnd*>(manager.GetWindow(UINpcTextEditDialogWnd::kWindowId)))
        return prompt->AddItemLink(item) ? LinkResult::kInserted : LinkResult::kFull;
      return LinkResult::kNoLine;
    default: return LinkResult::kNoLine;
  }
}

}  // namespace item_links
