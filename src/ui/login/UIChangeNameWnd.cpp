/*
 * Asks for a new character name, checks it locally and sends the rename request. SetupRecord must
 * deliver the character record first, since the OK command does nothing without it. OK, or the
 * default command that maps to it, runs Rename, which passes the text through Refusal, asks for
 * confirmation, notes the pending rename and sends the packet. A refused or unconfirmed name
 * leaves the window open.
 */
#include "ui/login/UIChangeNameWnd.h"

#include <algorithm>
#include <cstring>

#include "requests/login/LoginRequests.h"
#include "state/ClientState.h"
#include "state/queries/NameQueries.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/text/TagMgr.h"

namespace {

constexpr const char* kCaption = "메시지";

// Range of the first byte of a two-byte character.
bool IsLeadByte(uint8_t b) { return b >= 0x81 && b <= 0xFE; }

// Lowers ASCII letters only. The result serves the word search in Refusal; the name that is sent
// keeps its case.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

}  // namespace

// Measures the name in columns, two for a two-byte character and one for a single byte. The limit
// itself is already too long: three two-byte characters plus "ab" measure 8, which passes a limit
// of 9 but not of 8. A lead byte at the very end, without its partner, adds nothing.
bool UIChangeNameWnd::IsNameShortEnough(std::string_view name, int limit) {
  int width = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<uint8_t>(name[i]);
    if (IsLeadByte(b) && i + 1 < name.size()) {
      width += 2;  // lead byte 0, trail byte 2
      ++i;
    } else if (!IsLeadByte(b)) {
      width += 1;
    }
  }
  return width < limit;
}

// Returns 0 for an acceptable name, a positive message number to show, or -1 for a refusal without
// any message. The first failing check decides, so the order determines what the player reads.
// Without facts_ the service type and forbidden word checks are skipped.
int UIChangeNameWnd::Refusal(const std::string& name) const {
  if (CTagMgr::HasLinkTag(name)) return 2812;
  if (name.find('\n') != std::string::npos) return 3334;
  // Service type 1 takes plain ASCII names only.
  if (facts_ && facts_->ServiceType() == 1 && !IsAsciiText(name)) return 2018;
  // Counts bytes, so two two-byte characters are enough.
  if (name.size() < 4) return 21;
  if (facts_ && !facts_->IsCleanName(name)) return 20;
  if (CClientState::HasEdgeSpace(name)) return 199;
  if (name.size() >= static_cast<size_t>(kLimit) || !IsNameShortEnough(name, kLimit)) return 531;
  const std::string lower = Lower(name);
  if (lower.find("모르바네") != std::string::npos || lower.find("morvane") != std::string::npos) return -1;
  // Looks for "[gm" in any letter case, starting at the first three positions only: "ab[GM]x"
  // matches at position 2.
  for (size_t at = 0; at < 3 && at + 2 < lower.size(); ++at)
    if (lower[at] == '[' && lower[at + 1] == 'g' && lower[at + 2] == 'm') return -1;
  return 0;
}

void UIChangeNameWnd::OnCreate(int width, int height) {
  AddStemButton(*this, kOk, "btn_ok")->Move(width - 93, height - 24);
  AddStemButton(*this, kCancel, "btn_cancel")->Move(width - 46, height - 24);
  edit_ = NewChild<UIBitmapEditCtrl>();
  edit_->SetBitmap(ui_art::Ui("login_interface\\name-edit.bmp"));
  // If the bitmap gave the box no width, it gets a fixed size so that it can still be used.
  if (edit_->GetWidth() <= 0) edit_->Create(100, 16);
  edit_->Move(60, 44);
  edit_->maxLength = kLimit;
  // The box shares the OK button's id, so a command sent under its id is handled as OK.
  edit_->SetId(kOk);
  AddChild(edit_);
  firstDefaultId = kOk;
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(edit_);
}

void UIChangeNameWnd::OnDraw() {
  if (const CBitmapRes* bg = ui_art::Bitmap(*this, ui_art::Ui("login_interface\\change_name.bmp")))
    DrawBitmap(0, 0, bg, false);
  else
    ClearDC(0xF0F0F0);
}

void UIChangeNameWnd::Rename() {
  if (!edit_) return;
  const std::string name = edit_->GetText();
  const int refusal = Refusal(name);
  UIWindowMgr* m = Manager();
  if (refusal < 0 || !m) return;
  if (refusal > 0) {
    m->ShowMessageBox(MsgText(refusal), 0, true, false, 0, kCaption, 280, 120, 0);
    // A forbidden word at a name that also begins or ends with a blank says both.
    if (refusal == 20 && CClientState::HasEdgeSpace(name))
      m->ShowMessageBox(MsgText(199), 0, true, false, 0, kCaption, 280, 120, 0);
    // These refusals empty the box; after the others (21, 20 and 199) the text stays for
    // correction.
    if (refusal == 2812 || refusal == 3334 || refusal == 2018 || refusal == 531) edit_->SetText("");
    return;
  }
  std::string question = MsgText(1213);
  // Only the first placeholder is replaced, as plain text, so a percent sign in the name has no
  // effect.
  if (const size_t at = question.find("%s"); at != std::string::npos) question.replace(at, 2, name);
  // Enter answers no: only the yes button renames.
  if (m->ShowMessageBox(question, 2, false, false, 0, kCaption, 280, 120, 0) != kAnswerYes) return;
  uint32_t id = 0;
  // The record begins with the four-byte character id; memcpy reads it without relying on
  // alignment.
  std::memcpy(&id, record_.data(), 4);
  const requests::Packet packet = requests::RequestCharacterRename(id, name.substr(0, kLimit));
  // The pending rename is stored before the packet goes out, so it is in place when the answer
  // arrives. Refusal has already kept the name below kLimit bytes, so substr cuts nothing.
  if (facts_) facts_->SetPendingRename(id, name.substr(0, kLimit));
  if (const ui::WindowContext* c = Context()) c->commands.Send(packet.data(), packet.size());
  m->PostDeleteWindow(this);
}

intptr_t UIChangeNameWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      return SendMsg(this, WindowMsg::Command, firstDefaultId);
    case WindowMsg::SetupRecord:
      if (a1) {
        // The sender must supply at least record_.size() bytes. They are copied, so its buffer may
        // go away afterwards.
        std::memcpy(record_.data(), reinterpret_cast<const uint8_t*>(a1), record_.size());
        hasRecord_ = true;
        const char* name = reinterpret_cast<const char*>(record_.data() + 108);
        // The current name sits at offset 108 in a 24-byte field that may lack a terminator, hence
        // the bounded length.
        if (edit_) edit_->SetText(std::string(name, strnlen(name, 24)));
      }
      return 0;
    case WindowMsg::Command:
      if (a1 == kCancel) {
        if (UIWindowMgr* m = Manager()) m->PostDeleteWindow(this);
      } else if (a1 == kOk && hasRecord_) {
        Rename();
      }
      return 0;
    default: return 0;
  }
}

// Each window created keeps this facts pointer, so the object must outlive them all; null is
// accepted.
void RegisterChangeNameWindow(WindowRegistry& registry, ui::RenameFacts* facts) {
  registry.RegisterClass("UIChangeNameWnd", [facts](int) { return new UIChangeNameWnd(facts); });
}
