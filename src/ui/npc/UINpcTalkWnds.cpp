/*
 * Runs the windows of a talk with an NPC: the say window, the answer menu, the number and text
 * prompts and the choice of a warp destination. Messages fill these windows, a button or OK
 * arrives as a Command, and the answer goes to the game mode through SendModeMsg, after which a
 * menu or prompt that was answered deletes itself. Say window and menu share one click stamp in
 * the services object. The say window, the menu and the warp choice can also write their contents
 * as tagged blocks and rebuild them from such blocks during a replay.
 */
#include "ui/npc/UINpcTalkWnds.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/dialogs/UISmallInputWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/npc/NpcWindowPorts.h"
#include "ui/text/TagMgr.h"

namespace {

constexpr int kOk = 179, kCancel = 180, kClose = 196;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kItemLinkColour = 0x12B8A4;
// The mail-composing window: while it is open the talk windows take nothing.
constexpr int kMailCompose = WindowId::QydexCompose;
// Clicks on the NPC buttons closer together than this are dropped.
constexpr uint32_t kClickGapMs = 300;
constexpr std::string_view kItemAnswer = "^nItemID^";


void PlaceButton(UIFrameWnd& frame, int id, int x, int y, const std::string& stem) {
  AddStemButton(frame, id, stem)->Move(x, y);
}

// The answer list of the menu and the warp choice, with OK and Cancel below
// it (the list carries the OK id).
UIListBox* PlaceAnswerList(UIFrameWnd& frame, int width, int height) {
  UIListBox* list = frame.NewChild<UIListBox>();
  // In a 280 by 120 window the list is 256 by 65 and ends at y 91, just above the buttons at 96.
  // The minimum sizes apply to very small windows.
  list->CreateList(12, 26, std::max(width - 24, 20), std::max(height - 55, 30), 0);
  list->b0 = list->b1 = list->b2 = 240;
  list->SetId(kOk);
  frame.AddChild(list);
  PlaceButton(frame, kOk, width - 92, height - 24, "btn_ok");
  PlaceButton(frame, kCancel, width - 46, height - 24, "btn_cancel");
  return list;
}

// Both NPC windows ignore everything while the mail is being written.
bool MailOpen(UIFrameWnd& window) {
  // The handlers call this before looking at the message, so a refused message is dropped and not
  // kept for later. Each refusal prints the chat line.
  UIWindowMgr* m = window.Manager();
  if (!m || !m->GetWindow(kMailCompose)) return false;
  window.Context()->chat.PrintChatLine(window.MsgText(2730), 0x64FFFF);
  return true;
}

bool Accepts(ui::NpcTalkServices& services, platform::Clock& clock) {
  const uint32_t now = clock.TickMs();
  // The unsigned difference stays right when the tick counter wraps: a stamp 100 ticks before the
  // wrap and a click 100 after it give 200, which is refused. A refused click leaves the stamp
  // alone, so rapid clicking still gets through once per gap.
  if (now - services.clickClock < kClickGapMs) return false;
  services.clickClock = now;
  return true;
}

void Block(std::vector<uint8_t>& out, uint16_t tag, const void* data, size_t size) {
  // A block is a 2-byte tag, a 4-byte length and the data. The row "Yes" under tag 21903 takes 9
  // bytes, and WalkReplayBlocks steps by the same 6-byte header, so the two must change together.
  platform::ByteWriter w(out);
  w.U16(tag);
  w.U32(uint32_t(size));
  if (size) w.Bytes(data, size);
}

std::string BlockText(const uint8_t* data, size_t length) {
  // The text is cut at the length limit and then at the first null byte, so a recorded length
  // cannot produce a text beyond the limit.
  std::string text(reinterpret_cast<const char*>(data), std::min(length, kNpcReplayTextLimit));
  return text.substr(0, text.find('\0'));
}

void TakeLayout(UIFrameWnd& window, LayoutRecord*& kept, intptr_t record) {
  // The record is kept but not owned: StoreLayout writes into it later, so it must outlive the
  // window. A null record switches storing off.
  kept = reinterpret_cast<LayoutRecord*>(record);
  if (!kept) return;
  // Validate runs before the rectangle is read, so the window moves to the validated position. The
  // recorded size is not applied.
  kept->Validate();
  const WndInfo rect = kept->Rect();
  window.Move(rect.x, rect.y);
}

}  // namespace

// Reads the digits after the prefix and ignores what follows them: "^nItemID^501 x" gives 501. On
// false, *itemId is left untouched.
bool ReadItemAnswer(const std::string& text, int32_t* itemId) {
  if (text.compare(0, kItemAnswer.size(), kItemAnswer) != 0) return false;
  size_t end = kItemAnswer.size();
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  const size_t digits = end - kItemAnswer.size();
  // Nine digits reach at most 999999999, which fits int32_t and keeps std::stol from throwing; a
  // longer number is treated as plain text.
  if (digits == 0 || digits > 9) return false;
  *itemId = int32_t(std::stol(text.substr(kItemAnswer.size(), digits)));
  return true;
}

// Returns false only when the data does not open with the begin tag. Otherwise it hands each block
// to take until the end tag, the end of the data or a block that claims more bytes than are left,
// and returns true even if it stopped early, with the earlier blocks already applied.
bool WalkReplayBlocks(const uint8_t* bytes, size_t size, uint16_t begin, uint16_t end,
                      const std::function<void(uint16_t, const uint8_t*, size_t)>& take) {
  auto tagAt = [&](size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); };
  auto lengthAt = [&](size_t at) {
    return size_t(bytes[at + 2]) | size_t(bytes[at + 3]) << 8 | size_t(bytes[at + 4]) << 16 | size_t(bytes[at + 5]) << 24;
  };
  // The two lambdas above do no bounds checks, so they may be called only where at least 6 bytes
  // remain; this test and the loop condition see to that.
  if (!bytes || size < 6 || tagAt(0) != begin) return false;
  size_t at = 6 + lengthAt(0);
  // Testing at <= size first keeps the unsigned subtraction from wrapping when the opening block
  // claims more than the data holds.
  while (at <= size && size - at >= 6) {
    const uint16_t tag = tagAt(at);
    const size_t length = lengthAt(at);
    if (tag == end || length > size - at - 6) break;
    take(tag, bytes + at + 6, length);
    at += 6 + length;
  }
  return true;
}

// --- the say window ---

namespace {
// These tags are stored in the recorded state, so changing one makes earlier recordings
// unreadable: a wrong begin tag is refused, and an unknown row tag is passed over by the handlers.
constexpr uint16_t kSayBegin = 22500, kSayEnd = 22501, kSayLine = 22503, kSayPageBreak = 22504;
constexpr uint16_t kChooseBegin = 21900, kChooseEnd = 21901, kChooseRow = 21903;
constexpr uint16_t kWarpBegin = 21950, kWarpEnd = 21951, kWarpRow = 21953;
}  // namespace

// The talk flag is cleared however the window comes to be deleted. The services are held by
// reference and must still exist at this point.
UISayDialogWnd::~UISayDialogWnd() { services_.EndTalk(); }

void UISayDialogWnd::OnCreate(int width, int height) {
  viewer_ = NewChild<UITagTextViewer>();
  viewer_->Create(width - 20, height - 40);
  viewer_->background = 0xF2F2F2;
  viewer_->textWidth = width - 65;
  viewer_->Move(10, 10);
  AddChild(viewer_);
  npcId_ = 0;
  firstDefaultId = kNoWindowId;
  pageBreak_ = 0;
}

void UISayDialogWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

void UISayDialogWnd::Resize(int width, int height) {
  UIFrameWnd::Resize(width, height);
  // The viewer is made in OnCreate, so a resize before that has nothing to adjust.
  if (viewer_) viewer_->Resize(width - 20, height - 40);
}

void UISayDialogWnd::StoreLayout() {
  if (layout_) layout_->SetRect(WndInfo{x_, y_, width_, height_});
}

// Sweeps out the buttons RemoveButton has retired, then places the new one to the left of those
// present, 4 pixels apart. The sweep walks a copy of the child list because RemoveChild changes
// the original. With a width of 280 and buttons 42 wide, the first goes to x 234 and the second to
// 188.
void UISayDialogWnd::AddButton(int32_t id, const std::string& stem) {
  // Buttons taken away earlier go now (none is inside its own click any more).
  for (UIWindow* child : std::vector<UIWindow*>(GetChildren()))
    if (child->GetId() == kNoWindowId && !child->IsShown() && dynamic_cast<UIBitmapButton*>(child)) RemoveChild(child, true);
  UIBitmapButton* button = AddStemButton(*this, id, stem);
  int x = width_ - 4 - button->GetWidth();
  for (const UIBitmapButton* b : buttons_) x -= b->GetWidth() + 4;
  button->Move(x, height_ - 24);
  // Only now does the button join buttons_; earlier it would have counted its own width in the
  // position above.
  buttons_.push_back(button);
}

void UISayDialogWnd::RemoveButton(int32_t id) {
  auto it = std::find_if(buttons_.begin(), buttons_.end(), [id](const UIBitmapButton* b) { return b->GetId() == id; });
  if (it == buttons_.end()) return;
  // The button may be inside its own click: it is hidden and disarmed now and
  // deleted with the next button made, or with the window.
  UIBitmapButton* button = *it;
  // Leaving buttons_ at once frees the place for the next button, although the child window itself
  // still exists.
  buttons_.erase(it);
  button->Move(width_, height_);
  button->SetShow(false);
  // Hidden and without an id is the mark AddButton's sweep looks for, and Command ignores this id
  // should a late click still arrive.
  button->SetId(kNoWindowId);
}

void UISayDialogWnd::Command(int32_t control, intptr_t v1, intptr_t v2, intptr_t v3) {
  // The mode message is recorded as the fourth value and, in playback, taken back from it, so the
  // replayed button sends what the original one did.
  RecordReplayEvent(control, int32_t(v1), int32_t(v2), modeMessage_);
  if (Context()->replay.IsPlayingBack()) modeMessage_ = int32_t(v3);
  if (control == kButtonId) {
    if (!Accepts(services_, Context()->clock)) return;
    Context()->mode.SendModeMsg(modeMessage_, npcId_, kButtonId, 0, 0);
    // The old page stays readable after the click; the viewer is cleared only when the next text
    // arrives and finds this flag set.
    pageBreak_ = 1;
    // Despite its name, this message takes the current button away, so one page cannot be answered
    // twice.
    SendMsg(this, WindowMsg::ShowCloseButton);
    return;
  }
  if (control == kNoWindowId) return;
  // Other buttons send their own id under the current mode message, with no click gap and no page
  // break.
  Context()->mode.SendModeMsg(modeMessage_, npcId_, control, 0, 0);
}

intptr_t UISayDialogWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  if (MailOpen(*this)) return 0;
  switch (message) {
    case WindowMsg::Command:
      Command(int32_t(a1), a2, a3, a4);
      return 0;
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      if (viewer_) viewer_->SendMsg(this, message);
      return 0;
    case WindowMsg::ShowNextButton:
      firstDefaultId = kButtonId;
      // Next and close use the same button id; only the mode message set here or under
      // ShowCloseOnly decides what the click sends.
      modeMessage_ = int32_t(GameModeMsg::NpcNext);
      AddButton(kButtonId, "btn_next");
      Invalidate();
      return 0;
    case WindowMsg::AddDialogText:
      if (a1 && viewer_) {
        if (pageBreak_) {
          viewer_->Clear();
          pageBreak_ = 0;
        }
        // One more line: the talk is laid out again from its top.
        viewer_->AddLine(reinterpret_cast<const char*>(a1));
      }
      // The NPC id comes with every text message and is the one Command sends back, so it is
      // stored even when the text is null.
      npcId_ = int32_t(a2);
      return 0;
    case WindowMsg::ShowCloseButton:
      firstDefaultId = kNoWindowId;
      RemoveButton(kButtonId);
      Invalidate();
      return 0;
    case WindowMsg::Layout:
      TakeLayout(*this, layout_, a1);
      return 0;
    case WindowMsg::ShowCloseOnly:
      firstDefaultId = kClose;
      modeMessage_ = int32_t(GameModeMsg::CloseNpcDialog);
      AddButton(kButtonId, "btn_close");
      Invalidate();
      return 0;
    case WindowMsg::Clear:
      if (viewer_) viewer_->Clear();
      return 0;
    case WindowMsg::SetModeMessage:
      modeMessage_ = int32_t(a1);
      return 0;
    case WindowMsg::AddButton:
      if (a2) AddButton(int32_t(a1), reinterpret_cast<const char*>(a2));
      return 0;
    case WindowMsg::RemoveButton:
      RemoveButton(int32_t(a1));
      return 0;
    case WindowMsg::PlayReplayState:
      // The size is tested as a signed value first, since a negative one would become a huge
      // size_t.
      if (a1 && a2 > 0) RestoreState(reinterpret_cast<const uint8_t*>(a1), size_t(a2));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

std::vector<uint8_t> UISayDialogWnd::GetReplayStateBytes() {
  std::vector<uint8_t> out;
  Block(out, kSayBegin, nullptr, 0);
  if (viewer_)
    for (const std::string& line : viewer_->lines) Block(out, kSayLine, line.data(), line.size());
  // The flag is written low byte first by hand, matching how RestoreState puts it together. It
  // follows the lines on purpose: were it restored first, the first AddDialogText would clear the
  // viewer and reset the flag.
  const uint8_t flag[4] = {uint8_t(pageBreak_), uint8_t(pageBreak_ >> 8), uint8_t(pageBreak_ >> 16), uint8_t(pageBreak_ >> 24)};
  Block(out, kSayPageBreak, flag, 4);
  Block(out, kSayEnd, nullptr, 0);
  return out;
}

void UISayDialogWnd::RestoreState(const uint8_t* bytes, size_t size) {
  WalkReplayBlocks(bytes, size, kSayBegin, kSayEnd, [this](uint16_t tag, const uint8_t* data, size_t length) {
    if (tag == kSayLine) {
      const std::string text = BlockText(data, length);
      // Lines go through the normal message, so restored text is laid out like live text. The
      // pointer is valid only during the call.
      SendMsg(this, WindowMsg::AddDialogText, reinterpret_cast<intptr_t>(text.c_str()), npcId_);
    } else if (tag == kSayPageBreak && length >= 4) {
      // The top byte is widened to unsigned before the shift, because shifting it by 24 as an int
      // could overflow.
      pageBreak_ = int32_t(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24);
    }
  });
}

// --- the menu ---

void UIChooseWnd::OnCreate(int width, int height) {
  list_ = PlaceAnswerList(*this, width, height);
  firstDefaultId = kOk;
}

void UIChooseWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

void UIChooseWnd::StoreLayout() {
  if (layout_) layout_->SetRect(WndInfo{x_, y_, width_, height_});
}

void UIChooseWnd::AddAnswer(const std::string& text) {
  // Counting comes before the hidden test, so a hidden answer still uses up its number. For the
  // answers A, hidden, B, the number stored for B is two above that of A.
  ++answers_;
  const char* hidden = MsgText(666);
  // An empty marker would be found in every text and hide all answers, so it is tested first. A
  // hidden answer adds neither a list row nor a rowMap_ entry.
  if (hidden && *hidden && text.find(hidden) != std::string::npos) return;
  std::string row = text;
  int32_t itemId = 0;
  if (ReadItemAnswer(text, &itemId)) row = itemId == 0 ? std::string() : services_.ItemName(itemId);
  if (list_) list_->AddItem(row);
  // rowMap_ is indexed by list row, so it must grow in step with the list.
  rowMap_.push_back(answers_);
}

void UIChooseWnd::Command(int32_t control, intptr_t v1, intptr_t v2, intptr_t v3) {
  RecordReplayEvent(control, int32_t(v1), int32_t(v2), int32_t(v3));
  if (control == kOk) {
    // The click is stamped before the selection is looked at, so OK without a selected row still
    // uses up the gap, for the say window too.
    if (!Accepts(services_, Context()->clock)) return;
    if (rowMap_.empty()) {
      // With no visible answer, OK acts as Cancel. It goes through SendMsg, so the cancel is
      // recorded as an event of its own.
      SendMsg(this, WindowMsg::Command, kCancel);
      return;
    }
    const int row = list_ ? list_->GetSelected() : -1;
    if (row < 0 || size_t(row) >= rowMap_.size()) return;
    // The row is turned back into the answer's own number, so hidden answers do not shift the
    // choice.
    Context()->mode.SendModeMsg(GameModeMsg::NpcChoice, rowMap_[size_t(row)] + 1, npcId_, 0, 0);
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
    return;
  }
  // Cancel only asks the mode to end the talk; the window is not deleted here.
  if (control == kCancel) Context()->mode.SendModeMsg(GameModeMsg::EndNpcTalk, 0, 0, 0, 0);
}

intptr_t UIChooseWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
  if (MailOpen(*this)) return 0;
  switch (message) {
    case WindowMsg::Command:
      Command(int32_t(a1), a2, a3, a4);
      return 0;
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      if (list_) list_->SendMsg(this, message);
      return 0;
    case WindowMsg::AddChoice:
      if (a1) AddAnswer(reinterpret_cast<const char*>(a1));
      return 0;
    case WindowMsg::SetOwnerId:
      npcId_ = int32_t(a1);
      return 0;
    case WindowMsg::Layout:
      TakeLayout(*this, layout_, a1);
      return 0;
    case WindowMsg::PlayReplayState:
      if (a1 && a2 > 0)
        WalkReplayBlocks(reinterpret_cast<const uint8_t*>(a1), size_t(a2), kChooseBegin, kChooseEnd,
                         [this](uint16_t tag, const uint8_t* data, size_t length) {
                           if (tag == kChooseRow) AddAnswer(BlockText(data, length));
                         });
      if (UIWindowMgr* m = Manager())
        if (UIWindow* say = m->GetWindow(WindowId::SayDialog)) say->SendMsg(this, WindowMsg::ShowCloseButton);
      return 0;
    case WindowMsg::CancelChoice:
      if (Context()->mode.CurrentModeType() == 1) Context()->mode.SendModeMsg(GameModeMsg::NpcChoice, -1, npcId_, 0, 0);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

std::vector<uint8_t> UIChooseWnd::GetReplayStateBytes() {
  std::vector<uint8_t> out;
  Block(out, kChooseBegin, nullptr, 0);
  if (list_)
    for (const std::string& row : list_->Rows()) Block(out, kChooseRow, row.data(), row.size());
  Block(out, kChooseEnd, nullptr, 0);
  return out;
}

// --- the prompts ---

bool UINpcEditDialogWnd::MailGuard() { return MailOpen(*this); }

void UINpcEditDialogWnd::Build(int width, int height, int fieldWidth, int maxLength, int id, const char* initial) {
  field_ = NewChild<UIEditCtrl>();
  field_->Create(fieldWidth, 16);
  field_->Move(15, 22);
  field_->maxLength = uint32_t(maxLength);
  field_->SetBackColor(232, 232, 232);
  // With kNoWindowId the field keeps the id it was created with; only the text prompt passes one
  // of its own.
  if (id != kNoWindowId) field_->SetId(id);
  AddChild(field_);
  field_->SetText(initial);
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(field_);
  // Selecting must follow SetText: the initial value is then replaced by the first key typed.
  field_->SelectAll();
  PlaceButton(*this, kOk, width - 55, height - 32, "btn_ok");
  firstDefaultId = kOk;
}

void UINpcEditDialogWnd::OnCreate(int width, int height) { Build(width, height, width - 77, 12, kNoWindowId, "0"); }

void UINpcEditDialogWnd::OnDraw() {
  DrawSysBox(0, 0, 0, 0);
  DrawText(15, 6, services_.ServiceType() == 12 ? "Insira o Numero" : "Input number ", -1, 0, 12, 0, false, false);
}

intptr_t UINpcEditDialogWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (MailGuard()) return 0;
  switch (message) {
    case WindowMsg::Command: {
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      if (a1 != kOk || !field_) return 0;
      const std::string text = field_->GetText() ? field_->GetText() : "";
      // An empty field leaves the prompt open and sends nothing.
      if (text.empty()) return 0;
      Context()->mode.SendModeMsg(GameModeMsg::NpcNumber, npcId_, ReadLeadingNumber(text), 0, 0);
      if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      return 0;
    }
    case WindowMsg::SetOwnerId:
      npcId_ = int32_t(a1);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

UINpcTextEditDialogWnd::~UINpcTextEditDialogWnd() {
  itemTags_.reset();
  // The manager's pointer is cleared only if it still names this window, as a prompt created later
  // may have taken its place.
  if (UIWindowMgr* m = Manager(); m && m->npcTextDialog == this) m->npcTextDialog = nullptr;
}

void UINpcTextEditDialogWnd::OnCreate(int width, int height) {
  Build(width, height, width - 77, 70, kFieldId, "");
  if (UIWindowMgr* m = Manager()) m->npcTextDialog = this;
}

ItemTagEditorView UINpcTextEditDialogWnd::TagEditor() {
  ItemTagEditorView view;
  if (!field_) return view;
  view.id = field_->GetId();
  view.x = field_->GetX();
  view.y = field_->GetY();
  view.width = field_->GetWidth();
  view.height = field_->GetHeight();
  view.text = field_->GetText() ? field_->GetText() : "";
  view.maxLength = field_->maxLength;
  view.focused = field_->HasFocus();
  return view;
}

bool UINpcTextEditDialogWnd::AddItemLink(const ITEM_INSTANCE& item) {
  if (!field_) return false;
  if (!itemTags_) itemTags_.reset(NewChild<UIItemTagOnMegaPhone>());
  std::string name;
  item.GetDisplayName(ItemKinds(), name);
  // The test comes before any change, so a refused link leaves the field's text as it was.
  if (!itemTags_->CanAddItemTag(name, field_->GetWidth())) return false;
  // The tag helper is first given the current text, because the player may have typed since the
  // last link; the tag is then appended to that text and the result goes back into the field.
  itemTags_->SetTagText(field_->GetText() ? field_->GetText() : "", field_->GetWidth());
  field_->SetText(itemTags_->AppendItemTag(name));
  field_->MoveCaretToEnd();
  itemTags_->AddItemLink(item, kItemLinkColour);
  Invalidate();
  return true;
}

void UINpcTextEditDialogWnd::SyncItemTags() {
  if (!itemTags_ || !field_) return;
  // Rereads the field so that links the player has edited away are dropped. The helper is released
  // once no tag remains, so callers must test itemTags_ again afterwards.
  itemTags_->SetTagText(field_->GetText() ? field_->GetText() : "", field_->GetWidth());
  itemTags_->BuildSendText();
  if (itemTags_->seenTagCount == 0) itemTags_.reset();
}

std::string UINpcTextEditDialogWnd::ItemLinkSendText() const {
  return itemTags_ && !itemTags_->tags.empty() ? itemTags_->sendText : std::string();
}

void UINpcTextEditDialogWnd::OnDraw() {
  DrawSysBox(0, 0, 0, 0);
  SyncItemTags();
}

void UINpcTextEditDialogWnd::Answer(int32_t control, intptr_t v1, intptr_t v2, intptr_t v3) {
  RecordReplayEvent(control, int32_t(v1), int32_t(v2), int32_t(v3));
  if (!field_) return;
  // The event holds only integers and not the typed text, so playback fills in a fixed text to get
  // past the empty test below.
  if (Context()->replay.IsPlayingBack()) field_->SetText("임시");
  std::string text = field_->GetText() ? field_->GetText() : "";
  if (control != kOk || text.empty()) return;
  if (const size_t feed = text.find('\n'); feed != std::string::npos) {
    // Only the first line is sent: "ab\ncd" becomes "ab". The field is rewritten too, because the
    // send text below is taken from it.
    text.resize(feed);
    field_->SetText(text);
  }
  if (services_.HasForbiddenWord(text)) {
    // The prompt stays open with the text still in it, so the player can correct it.
    field_->SetTextColor(255, 0, 0, 0);
    Context()->chat.PrintChatLine(MsgText(14), kRed);
    return;
  }
  const std::string sendText = field_->GetSendText();
  // The field may have changed since the last draw, so the tags are brought up to date before
  // their send text is read.
  SyncItemTags();
  const std::string linkText = ItemLinkSendText();
  // Typed link tags, or map links together with item links, are refused.
  if (CTagMgr::HasLinkTag(text) || (!sendText.empty() && !linkText.empty())) {
    field_->SetText("");
    Context()->chat.PrintChatLine(MsgText(3042), kRed);
    return;
  }
  // Stays null for plain text. Otherwise it points into one of the two local strings above, so it
  // is valid only until this method returns.
  const char* alternative = nullptr;
  if (!sendText.empty()) {
    alternative = sendText.c_str();
  } else if (!linkText.empty()) {
    // A link to an item the player does not carry: the codec has said so.
    UIWindowMgr* m = Manager();
    if (m && CTagMgr(m->Context()).FindUnheldItemLink(linkText)) {
      field_->SetText("");
      return;
    }
    alternative = linkText.c_str();
  }
  Context()->mode.SendModeMsg(GameModeMsg::NpcInputText, npcId_, reinterpret_cast<intptr_t>(text.c_str()),
                              reinterpret_cast<intptr_t>(alternative), 0);
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
}

intptr_t UINpcTextEditDialogWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                           intptr_t a4) {
  if (message == WindowMsg::Command) {
    Answer(int32_t(a1), a2, a3, a4);
    return 0;
  }
  if (MailGuard()) return 0;
  if (message == WindowMsg::SetOwnerId) {
    npcId_ = int32_t(a1);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// --- the warp destinations ---

void UIChooseWarpWnd::OnCreate(int width, int height) {
  title_ = NewChild<UIStaticText>();
  title_->Create(width - 30, 15);
  title_->Move(12, 9);
  title_->SetText(MsgText(213), false);
  AddChild(title_);
  list_ = PlaceAnswerList(*this, width, height);
  firstDefaultId = kOk;
}

void UIChooseWarpWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

void UIChooseWarpWnd::AddDestination(const std::string& text) {
  std::string row;
  if (text == "Random") {
    row = MsgText(212);
  } else if (text == "cancel") {
    row = MsgText(218);
  } else {
    std::string rsw = text;
    if (rsw.size() >= 3) rsw.replace(rsw.size() - 3, 3, "rsw");
    row = services_.MapDisplayName(rsw);
  }
  if (list_) list_->AddItem(row);
  // The raw name is kept beside the displayed row, at the same index, because the raw name is what
  // gets sent back.
  destinations_.push_back(text);
}

intptr_t UIChooseWarpWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  switch (message) {
    case WindowMsg::Command: {
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      UIWindowMgr* m = Manager();
      if (a1 == kOk) {
        const int row = list_ ? list_->GetSelected() : -1;
        if (row < 0 || size_t(row) >= destinations_.size()) return 0;
        // A copy is sent, so the pointer stays valid even if handling the message destroys this
        // window and its list.
        const std::string chosen = destinations_[size_t(row)];
        Context()->mode.SendModeMsg(GameModeMsg::ChooseWarp, reinterpret_cast<intptr_t>(chosen.c_str()), skillId_, 0, 0);
        if (m) m->DeleteWindow(kWindowId);
      } else if (a1 == kCancel) {
        // Cancel sends the same word that choosing the "cancel" row sends, and closes the window
        // in the same way.
        Context()->mode.SendModeMsg(GameModeMsg::ChooseWarp, reinterpret_cast<intptr_t>("cancel"), skillId_, 0, 0);
        if (m) m->DeleteWindow(kWindowId);
      }
      return 0;
    }
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      if (list_) list_->SendMsg(this, message);
      return 0;
    case WindowMsg::AddChoice:
      if (a1) AddDestination(reinterpret_cast<const char*>(a1));
      return 0;
    case WindowMsg::SetSkillId:
      skillId_ = int32_t(a1);
      return 0;
    case WindowMsg::PlayReplayState:
      if (a1 && a2 > 0) RestoreState(reinterpret_cast<const uint8_t*>(a1), size_t(a2));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

std::vector<uint8_t> UIChooseWarpWnd::GetReplayStateBytes() {
  std::vector<uint8_t> out;
  Block(out, kWarpBegin, nullptr, 0);
  // The raw names are recorded and not the displayed rows, so playback goes through AddDestination
  // and looks the display names up again.
  for (const std::string& text : destinations_) Block(out, kWarpRow, text.data(), text.size());
  Block(out, kWarpEnd, nullptr, 0);
  return out;
}

void UIChooseWarpWnd::RestoreState(const uint8_t* bytes, size_t size) {
  // If the data is refused and the list was empty, the step below still leaves a "cancel" row to
  // choose.
  WalkReplayBlocks(bytes, size, kWarpBegin, kWarpEnd, [this](uint16_t tag, const uint8_t* data, size_t length) {
    if (tag == kWarpRow) AddDestination(BlockText(data, length));
  });
  // The recorded rows end with the list's own "cancel" row; one is added only
  // when they do not.
  if (destinations_.empty() || destinations_.back() != "cancel") AddDestination("cancel");
}

// The pointer is dereferenced when a window is made, so it must not be null by then, and the
// services must outlive every window created here.
void RegisterNpcTalkWindows(WindowRegistry& registry, ui::NpcTalkServices* services) {
  registry.RegisterClass("UISayDialogWnd", [services](int) -> UIWindow* { return new UISayDialogWnd(*services); });
  registry.RegisterClass("UIChooseWnd", [services](int) -> UIWindow* { return new UIChooseWnd(*services); });
  registry.RegisterClass("UINpcEditDialogWnd", [services](int) -> UIWindow* { return new UINpcEditDialogWnd(*services); });
  registry.RegisterClass("UINpcTextEditDialogWnd",
                         [services](int) -> UIWindow* { return new UINpcTextEditDialogWnd(*services); });
  registry.RegisterClass("UIChooseWarpWnd", [services](int) -> UIWindow* { return new UIChooseWarpWnd(*services); });
}
