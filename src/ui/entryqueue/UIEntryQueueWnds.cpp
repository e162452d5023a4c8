/*
 * Builds the battleground queue's windows and turns their clicks into requests on
 * ui::EntryQueueFacts, which the list, stand-by and request windows share by reference. The facts
 * hold the current entry: a chosen row sets it, and drawing, applying and the entry request read
 * it back. Button presses arrive in HandleMsg as Command messages; an application passes the
 * eligibility checks and a yes/no box before it is sent. The request window counts time in
 * OnProcess and acts on it in OnDraw, where running out takes the same path as the cancel button.
 */
#include "ui/entryqueue/UIEntryQueueWnds.h"

#include <cstring>

#include "shell/Helpers.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kWrap = 38;
// The ShowMessageBox result that counts as a yes; Confirm takes every other result as a no.
constexpr int kConfirmed = 182;
constexpr uint32_t kWaitColour = 0x64FFFF;
const std::string kFolder = "battle_field\\";

// strnlen stops at the terminator or at the end of the field, so a field filled to its last byte
// is not read past its end.
std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
std::string DisplayName(const ENTRY_QUEUE_INFO& e) { return Text(e.text2, sizeof e.text2); }

// A button of three looks "유저인터페이스\" + stem (+ "_a", "_b") + ".bmp",
// sized to its bitmap.
UIBitmapButton* StemButton(UIFrameWnd& frame, const std::string& stem, int id, int x, int y) {
  auto* button = frame.NewChild<UIBitmapButton>();
  // The looks are set before Create, which takes the button's size from the bitmap's measures.
  button->SetBitmapName(ui_art::Ui(stem + ".bmp"), 0);
  button->SetBitmapName(ui_art::Ui(stem + "_a.bmp"), 1);
  button->SetBitmapName(ui_art::Ui(stem + "_b.bmp"), 2);
  button->Create(button->bitmapWidth, button->bitmapHeight);
  button->Move(x, y);
  button->SetId(id);
  frame.AddChild(button);
  return button;
}

// The viewer of the small queue windows: at (10, 22) on the skin's colour.
UITextViewer* MakeViewer(UIFrameWnd& frame, int width, int height) {
  auto* viewer = frame.NewChild<UITextViewer>();
  viewer->CreateList(10, 22, width, height, 0);
  // The OR fills the top byte whatever the skin's chip holds there; the lower three bytes stay the
  // chip's colour.
  viewer->background = 0xFF000000u | ui_art::ColorChip(frame, 2, 2);
  frame.AddChild(viewer);
  return viewer;
}

// The place of 209 and 210: in the 640 x 480 area centred on the screen.
void PlaceInCentredArea(UIFrameWnd& frame) {
  // On a 1024 x 768 screen this gives x = 192 + 185 = 377 and y = 144 + 180 = 324. Without a
  // context the screen counts as 640 x 480, which gives (185, 180).
  const ui::WindowContext* context = frame.Context();
  const int w = context ? context->screen.Width() : 640, h = context ? context->screen.Height() : 480;
  frame.Move((w - 640) / 2 + 185, (h - 480) / 2 + 180);
}

}  // namespace

// --- the list ---

void UIEntryQueueListBox::AddEntry(const std::string& displayName, int32_t id) {
  // The first id given for a name stays. A second row with the same text could not be told apart,
  // because GetEntryId looks ids up by row text.
  if (!ids_.emplace(displayName, id).second) return;
  AddItem(displayName);
}

// Goes from row to text to id, so the text in the list must stay exactly the name that AddEntry
// stored. A row out of range gives -1 as well.
int32_t UIEntryQueueListBox::GetEntryId(int row) const {
  if (row < 0 || row >= RowCount()) return -1;
  auto found = ids_.find(RowText(row));
  return found == ids_.end() ? -1 : found->second;
}

// Reports the row already held in selected and ignores the mouse position. The row travels as the
// second argument of RowChosen, which is where the window's HandleMsg reads it.
void UIEntryQueueListBox::OnLBtnUp(int, int) {
  if (selected < 0 || selected >= RowCount()) return;
  if (UIWindow* parent = GetParent()) parent->SendMsg(this, WindowMsg::RowChosen, GetId(), selected);
}

// --- the battlefield list (157) ---

void UIEntryQueueWnd::OnCreate(int, int) {
  Resize(350, 350);
  const int h = height_;
  MakeBaseButton();
  MakeCloseButton("");
  list_ = NewChild<UIEntryQueueListBox>();
  list_->CreateList(10, 40, 130, 270, 0);
  list_->b0 = list_->b1 = list_->b2 = 240;
  AddChild(list_);
  for (const ENTRY_QUEUE_INFO* entry : facts_.Entries()) list_->AddEntry(DisplayName(*entry), entry->id);
  const std::vector<const ENTRY_QUEUE_INFO*> entries = facts_.Entries();
  // The first entry is made current so that the texts, the picture and the apply buttons have
  // something to work on from the start. An empty table sets nothing.
  if (!entries.empty()) facts_.SetCurrent(entries.front()->id);
  for (int i = 0; i < kRows; ++i) {
    // The captions are seven messages in a row, 2139 to 2145, at y 165, 185 and so on to 285. Each
    // label is as wide as its measured text, because the value beside it is placed from the
    // label's right edge.
    const std::string label = MsgText(2139 + i);
    labels_[i] = NewChild<UIStaticText>();
    labels_[i]->Create(GetTextWidth(label, int(label.size()), 0, 12, false, false), 25);
    labels_[i]->SetText(label, false);
    labels_[i]->Move(157, 165 + 20 * i);
    AddChild(labels_[i]);
    values_[i] = NewChild<UIStaticText>();
    values_[i]->Create(157, 25);
    AddChild(values_[i]);
  }
  // Must follow the loop above: ShowEntryInfo writes into the value controls and places them by
  // the labels.
  if (const ENTRY_QUEUE_INFO* current = facts_.Current()) ShowEntryInfo(*current);
  const char* stems[3] = {"apply_individual", "apply_party", "apply_guild"};
  // The index doubles as the command id, so the order of the stems must match kIndividual, kParty
  // and kGuild.
  for (int i = 0; i < 3; ++i) StemButton(*this, kFolder + stems[i], i, 8 + 93 * i, h - 24);
  StemButton(*this, kFolder + "btn_help", kHelp, width_ - 62, h - 24);
}

// Collects all seven texts first, then hands them to the controls. The current entry changes with
// the display, so a later Apply concerns the battleground that is shown.
void UIEntryQueueWnd::ShowEntryInfo(const ENTRY_QUEUE_INFO& entry) {
  facts_.SetCurrent(entry.id);
  std::string texts[kRows];
  texts[0] = DisplayName(entry);
  texts[1] = Text(entry.texts[3], sizeof entry.texts[3]);
  FormatString(texts[2], MsgText(2150), int(entry.number1), int(entry.number2));
  // This byte picks the wording of the fourth row: 1 and 2 put number3 into their message, 3 puts
  // in number3 and number4, and any other value gives a fixed text without numbers.
  switch (entry.byteNumbers[4]) {
    case 1: FormatString(texts[3], MsgText(2151), int(entry.number3)); break;
    case 2: FormatString(texts[3], MsgText(2152), int(entry.number3)); break;
    case 3: FormatString(texts[3], MsgText(2153), int(entry.number3), int(entry.number4)); break;
    default: texts[3] = MsgText(2154); break;
  }
  for (int i = 0; i < 3; ++i) texts[4 + i] = Text(entry.texts[i], sizeof entry.texts[i]);
  for (int i = 0; i < kRows; ++i) {
    // Stored before the controls are tested, so Values() is filled even when a control has not
    // been made.
    valueTexts_[i] = texts[i].substr(0, 259);
    if (!values_[i] || !labels_[i]) continue;
    values_[i]->SetText(valueTexts_[i], false);
    values_[i]->Resize(GetTextWidth(valueTexts_[i], int(valueTexts_[i].size()), 0, 12, false, false), 25);
    // The value starts 5 pixels after its label: with a label 60 wide at x 157 it stands at 157 +
    // 60 + 5 = 222. It is placed anew for each entry.
    values_[i]->Move(labels_[i]->GetX() + labels_[i]->GetWidth() + 5, labels_[i]->GetY());
    values_[i]->Invalidate();
  }
  Invalidate();
}

std::vector<std::string> UIEntryQueueWnd::Values() const { return {valueTexts_, valueTexts_ + kRows}; }

int UIEntryQueueWnd::GetSelectedRow() const { return list_ ? list_->GetSelected() : 0; }

void UIEntryQueueWnd::OnDraw() {
  DrawTitleBar(false, MsgText(1539));
  DrawBodyBack(17);
  DrawButtonBar(2);
  // The picture is looked up at each draw from the current entry. With no picture name or no
  // bitmap for it, the body back stays visible there.
  if (const ENTRY_QUEUE_INFO* current = facts_.Current()) {
    const std::string picture = Text(current->texts[4], sizeof current->texts[4]);
    if (!picture.empty())
      if (const CBitmapRes* bitmap = ui_art::Bitmap(*this, ui_art::Ui(kFolder + picture))) DrawBitmap(157, 25, bitmap, false);
  }
  const std::string title = MsgText(2149);
  DrawTextShadowed(10, 23, title, int(title.size()), 0, 0xC0C0C0, 0, 12, false);
}

void UIEntryQueueWnd::Box(int message) {
  if (UIWindowMgr* m = Manager()) m->ShowMessageBox(MsgText(message), 0, true, false, 0, "메시지", 280, 120, 0);
}

// The box's answer comes back as the return value, so Apply can send in the same statement.
// Without a window manager the question cannot be put and the result is also false.
bool UIEntryQueueWnd::Confirm(int message) {
  const ENTRY_QUEUE_INFO* current = facts_.Current();
  UIWindowMgr* m = Manager();
  if (!current || !m) return false;
  std::string text;
  FormatString(text, "%s %s", DisplayName(*current).c_str(), MsgText(message));
  return m->ShowMessageBox(text.substr(0, 259), 2, true, false, 0, "메시지", 280, 120, 0) == kConfirmed;
}

// The checks run in a fixed order and the first that fails shows its message and ends the call, so
// the player sees one reason at a time. The types sent are 1, 2 and 4, not the control ids 0, 1
// and 2.
void UIEntryQueueWnd::Apply(int control) {
  const ui::EntryQueueEligibility player = facts_.Player();
  if (player.mapForbids) return Box(2155);
  if (player.waitingToRetry) return Box(2156);
  const ENTRY_QUEUE_INFO* current = facts_.Current();
  if (control == kIndividual) {
    // No test of the current entry is needed here, since Confirm returns false without one.
    if (Confirm(2146)) facts_.SendApply(1);
  } else if (control == kParty) {
    if (player.partyMembers == 0) return Box(2157);
    if (!player.partyLeader) return Box(2158);
    // Ends without a message; the entry must exist before number1 is read from it below.
    if (!current) return;
    // number1 is the upper limit: with 5, five online members pass and six are refused. The guild
    // branch compares its connected members in the same way.
    if (current->number1 < player.onlinePartyMembers) return Box(2159);
    if (Confirm(2147)) facts_.SendApply(2);
  } else {
    if (player.guildId < 1) return Box(2160);
    if (!player.guildMaster) return Box(2161);
    if (!current) return;
    if (current->number1 < player.connectedGuildMembers) return Box(2162);
    if (Confirm(2148)) facts_.SendApply(4);
  }
}

intptr_t UIEntryQueueWnd::HandleMsg(UIWindow* /*sender*/, WindowMsg message, intptr_t a1, intptr_t a2,
                                    intptr_t a3, intptr_t a4) {
  if (message == WindowMsg::RowChosen) {
    const int32_t id = list_ ? list_->GetEntryId(int(a2)) : -1;
    // A row whose id the facts do not know leaves the selection and the texts as they were.
    if (const ENTRY_QUEUE_INFO* entry = facts_.Find(id)) {
      list_->selected = int32_t(a2);  // a row named by a replay is selected as a click selects it
      ShowEntryInfo(*entry);
    }
    return 0;
  }
  if (message == WindowMsg::Layout) {
    // The saved rectangle: one off the screen gives way to the default.
    record_ = reinterpret_cast<LayoutRecord*>(a1);
    // The record is kept for StoreLayout. A null one leaves the window where it is and makes
    // StoreLayout do nothing.
    if (record_) {
      record_->Validate();
      Move(record_->Get("X"), record_->Get("Y"));
    }
    return 0;
  }
  if (message != WindowMsg::Command) return 0;
  UIWindowMgr* m = Manager();
  switch (int(a1)) {
    case kIndividual:
    case kParty:
    case kGuild: Apply(int(a1)); break;
    case kHelp:
      // The button works as a toggle: the help window is made when DeleteWindow reports that it
      // closed none.
      if (m && !m->DeleteWindow(WindowId::EntryQueueHelp)) m->MakeWindow(WindowId::EntryQueueHelp);
      break;
    case kCloseAlt:
    case kClose:
      // Recorded before the window is deleted; nothing of this object is used after DeleteWindow.
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      if (m) m->DeleteWindow(kWindowId);
      break;
    default: break;
  }
  return 0;
}

void UIEntryQueueWnd::StoreLayout() {
  if (record_) record_->SetRect(x_, y_, width_, height_);
}

// --- stand-by (209) ---

void UIEntryQueueStandByWnd::OnCreate(int, int) {
  Resize(280, 120);
  MakeBaseButton();
  PlaceInCentredArea(*this);
  viewer_ = MakeViewer(*this, 260, 65);
  StemButton(*this, "cancel_waiting", kCancel, 159, 96);
  StemButton(*this, "btn_close", kClose, 234, 96);
}

// Replaces what was shown, so it can be called again whenever the position changes. OnCreate
// writes no lines itself, so a call made before it keeps the values but leaves the viewer empty.
void UIEntryQueueStandByWnd::SetInfo(const std::string& name, int32_t needed, int32_t position) {
  name_ = name, needed_ = needed, position_ = position;
  lines_.assign(3, std::string());
  FormatString(lines_[0], MsgText(2136), name.c_str());
  FormatString(lines_[1], MsgText(2137), int(needed));
  FormatString(lines_[2], MsgText(2138), int(position));
  for (std::string& line : lines_) line = line.substr(0, 259);
  if (!viewer_) return;
  viewer_->ClearItems();
  for (const std::string& line : lines_) viewer_->AddText(line, kWrap, false, false);
  Invalidate();
}

void UIEntryQueueStandByWnd::OnDraw() {
  DrawTitleBar(false, MsgText(2135));
  DrawBodyBack(17);
}

intptr_t UIEntryQueueStandByWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                           intptr_t a4) {
  if (message != WindowMsg::Command) return 0;
  // Each command is recorded before it is acted on, because closing deletes the window. Cancel
  // sends its request and leaves the window open; close removes the window and sends nothing.
  RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
  if (a1 == kCancel) facts_.SendCancel();
  if (a1 == kClose)
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
  return 0;
}

// --- entry request (210) ---

void UIEntryQueueRequestWnd::OnCreate(int, int) {
  Resize(300, 250);
  MakeBaseButton();
  MakeCloseButton("");
  PlaceInCentredArea(*this);
  viewer_ = MakeViewer(*this, 280, 305);
  std::string first;
  if (const ENTRY_QUEUE_INFO* current = facts_.Current())
    FormatString(first, MsgText(2126), DisplayName(*current).c_str());
  // An empty text goes in as a single space, and so does the first line when there is no current
  // entry.
  for (const std::string& line : {first, std::string(MsgText(2127)), std::string(), std::string(MsgText(2128)),
                                  std::string(MsgText(2129)), std::string(MsgText(2130)), std::string(MsgText(2131))})
    viewer_->AddText(line.empty() ? " " : line.substr(0, 259), kWrap, false, false);
  StemButton(*this, "btn_ok", kOk, 209, 226);
  StemButton(*this, "btn_cancel", kCancel, 254, 226);
  countdown_ = NewChild<UIStaticText>();
  countdown_->Create(150, 20);
  countdown_->Move(10, height_ - 20);
  AddChild(countdown_);
}

void UIEntryQueueRequestWnd::OnProcess() {
  const uint32_t now = NowMs();
  // The unsigned difference stays right when the millisecond clock wraps round.
  if (now - lastStep_ <= kStepMs) return;
  // Counts steps rather than time passed: a call that comes 5 seconds late still adds 1000 ms.
  // lastStep_ starts at 0, so the first call usually counts a step at once.
  elapsed_ += kStepMs;
  lastStep_ = now;
  Invalidate();
}

void UIEntryQueueRequestWnd::OnDraw() {
  DrawTitleBar(false, MsgText(2133));
  DrawBodyBack(17);
  // At 19000 ms this is 19 and the text shows 1; at 20000 ms it is 20 and the request is declined.
  const int seconds = int((elapsed_ / 1000) % 60);
  // Left alone, the request is declined once its 20 seconds are up.
  if (seconds > 19) {
    // Sent as a command so that the refusal is recorded like a press of the button. Answering
    // deletes this window, hence the return before anything else is touched.
    SendMsg(this, WindowMsg::Command, kCancel);
    return;
  }
  std::string text;
  FormatString(text, MsgText(2134), 20 - seconds);
  if (countdown_) countdown_->SetText(text, false);
}

void UIEntryQueueRequestWnd::Answer(uint8_t answer) {
  // One answer per window: the flag is set before sending, so a further press or a late timeout
  // sends nothing.
  if (answered_) return;
  answered_ = true;
  facts_.SendEntryAnswer(answer);
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (answer == 1) m->ChatLine(MsgText(2132), kWaitColour);
  // The stand-by window goes as well, whichever answer was given. This window is deleted last
  // because no member may be used after that.
  m->DeleteWindow(WindowId::EntryQueueStandBy);
  m->DeleteWindow(kWindowId);
}

intptr_t UIEntryQueueRequestWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                           intptr_t a4) {
  if (message != WindowMsg::Command) return 0;
  RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
  // Both tests read the parameter, not a member, so the second still holds after Answer has
  // deleted the window.
  if (a1 == kOk) Answer(1);
  if (a1 == kCancel) Answer(2);
  return 0;
}

// --- help (211) ---

void UIEntryQueueHelpWnd::OnCreate(int, int) {
  Resize(280, 280);
  MakeBaseButton();
  UITextViewer* viewer = MakeViewer(*this, 270, 225);
  // The page is nine messages, 2116 to 2124, each added as its own text and held to 259 bytes.
  for (int number = 2116; number <= 2124; ++number) viewer->AddText(std::string(MsgText(number)).substr(0, 259), kWrap, false, false);
  StemButton(*this, "btn_close", kClose, 234, 256);
}

void UIEntryQueueHelpWnd::OnDraw() {
  DrawTitleBar(false, MsgText(2125));
  DrawBodyBack(17);
}

intptr_t UIEntryQueueHelpWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  if (message == WindowMsg::Command && a1 == kClose)
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
  return 0;
}

// Without facts the help window alone is registered, as the other three are built on a reference
// to them. The factories keep the pointer, so the facts must outlive the registry's use of them
// and the windows made.
void RegisterEntryQueueWindows(WindowRegistry& registry, ui::EntryQueueFacts* facts) {
  registry.RegisterClass("UIEntryQueueHelpWnd", [](int) -> UIWindow* { return new UIEntryQueueHelpWnd(); });
  if (!facts) return;
  registry.RegisterClass("UIEntryQueueWnd", [facts](int) -> UIWindow* { return new UIEntryQueueWnd(*facts); });
  registry.RegisterClass("UIEntryQueueStandByWnd",
                         [facts](int) -> UIWindow* { return new UIEntryQueueStandByWnd(*facts); });
  registry.RegisterClass("UIEntryQueueRequestWnd",
                         [facts](int) -> UIWindow* { return new UIEntryQueueRequestWnd(*facts); });
}
