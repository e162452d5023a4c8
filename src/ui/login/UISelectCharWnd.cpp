/*
 * Shows the account's characters as pages of slot buttons with a detail panel beside them, and
 * turns clicks, keys and button commands into messages for the login mode and requests to the
 * server. OnCreate restores the remembered slot and copies the records; Build later makes the
 * child windows from that copy, after which records are fetched from the login mode by slot
 * number. The page and the position on it together name the selected slot, which the panel, the
 * commands and the stored setting work from. Each frame queues the character sprites and compares
 * a byte snapshot of what is shown to decide whether the window's own picture must be redrawn.
 */
#include "ui/login/UISelectCharWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "requests/login/LoginRequests.h"
#include "platform/ByteReader.h"
#include "platform/SettingsStore.h"
#include "platform/WallClock.h"
#include "script/MsgStringTable.h"
#include "script/SafeFormat.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "ui/core/ControlArt.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/controls/UIPictureControls.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowId.h"

namespace {

const std::string kArt = "유저인터페이스\\select_character_ver3\\";
const char* const kCaption = "메시지";

// Fills one placeholder per call: the first %s if the text has one, otherwise the first %d. Calls
// can therefore be chained: "a %d b %d" with "3" gives "a 3 b %d", and a second call with "40001"
// fills the rest. A text without a placeholder comes back unchanged.
std::string FillFirst(std::string text, const std::string& value) {
  for (const char* mark : {"%s", "%d"}) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) return text.substr(0, at) + value + text.substr(at + 2);
  }
  return text;
}

int32_t UnixNow() { return platform::GetTime32(); }

}  // namespace

// Reads the fixed little record by position; each Seek jumps over bytes that are not used here. A
// null record or a failed read gives false, and the fields may then be only partly filled, so
// callers use them only after true.
bool CharacterSlotRecord::Read(const uint8_t* record) {
  if (!record) return false;
  platform::ByteReader in(record, kSize);
  id = in.U32();
  baseExp = in.I64();
  in.Seek(50);
  hp = in.I64();
  in.Seek(66);
  sp = in.I64();
  in.Seek(84);
  job = in.I16();
  hairStyle = in.I16();
  bodyStyle = in.I16();
  in.Seek(92);
  baseLevel = in.I16();
  in.Seek(96);
  headLower = in.I16();
  in.Seek(100);
  headUpper = in.I16();
  headMiddle = in.I16();
  hairColour = in.I16();
  bodyColour = in.I16();
  // The name starts at byte 108 (100 plus four 16-bit values) and takes 24 bytes. The rename
  // command (347) writes to that same offset directly, so both places must change together.
  name = in.FixedString(24);
  for (uint8_t& s : stats) s = in.U8();
  slot = in.U8();
  in.Seek(142);
  map = in.FixedString(16);
  deleteTime = in.I32();
  garment = in.I32();
  slotChanges = in.I32();
  renames = in.I32();
  // The sex ends up at byte 174: 142, plus 16 for the map, plus four 32-bit values. OnCreate
  // writes this byte by its number.
  sex = in.U8();
  return in.Ok();
}

// ---- UISlotBmpButton ----

void UISlotBmpButton::OnCreate(int, int) {
  jobIcon_ = NewChild<UIStaticBitmap>();
  jobIcon_->SetBitmap("유저인터페이스\\UIRenewal\\JobIcon\\mini\\icon_job_death.bmp");
  jobIcon_->Create(std::max(jobIcon_->GetWidth(), 1), std::max(jobIcon_->GetHeight(), 1));
  jobIcon_->Move(108, 14);
  AddChild(jobIcon_);
  // A slot number given before the icon existed was only stored, so it is applied again now that
  // there is an icon to set.
  SetCharacterSlot(characterSlot_);
}

// Fetches the record from the login mode and passes it on. A negative slot asks for nothing and
// passes null, which hides the job icon.
void UISlotBmpButton::SetCharacterSlot(int slot) {
  const ui::WindowContext* c = Context();
  const uint8_t* record = slot >= 0 && c && jobIcon_
                              ? reinterpret_cast<const uint8_t*>(c->mode.SendModeMsg(LoginModeMsg::CharacterBySlot, slot))
                              : nullptr;
  SetCharacterSlotRecord(slot, record);
}

// Takes the record from the caller, so that Build can hand in its copy instead of the login mode's
// current one. The record is read only during the call and its pointer is not kept. Job 7, for
// example, shows icon_job_7.bmp; a negative slot or an unreadable record hides the icon.
void UISlotBmpButton::SetCharacterSlotRecord(int slot, const uint8_t* record) {
  characterSlot_ = slot;
  if (!jobIcon_) return;
  const ui::WindowContext* c = Context();
  CharacterSlotRecord r;
  if (slot < 0 || !c || !r.Read(record)) {
    jobIcon_->SetShow(false);
    return;
  }
  char name[128];
  std::snprintf(name, sizeof name, "유저인터페이스\\UIRenewal\\JobIcon\\mini\\icon_job_%d.bmp", int(r.job));
  jobIcon_->SetBitmap(name);
  jobIcon_->Resize(std::max(jobIcon_->GetWidth(), 1), std::max(jobIcon_->GetHeight(), 1));
  jobIcon_->SetShow(true);
  jobIcon_->Invalidate();
}

void UISlotBmpButton::OnProcess() {
  const int shown = SelectionFrame();
  // Each frame lasts five calls: counts 0 to 39 give frames 0 to 7, and at 40 the count starts
  // again from 0. Build depends on this period of 40.
  if (++tick_ / 5 > 7) tick_ = 0;
  // Drawn again when the frame shown changes, one step in five.
  if (selected_ && kind_ == 1 && SelectionFrame() != shown) Invalidate();
}

// Paints in layers: the button's picture, the selection frame, the hint for an account with no
// character, then the marks and the deletion time. The hint comes before the return for a negative
// slot because it belongs to an empty slot, while everything after that return needs a record.
void UISlotBmpButton::OnDraw() {
  UIBitmapButton::OnDraw();
  if (!disabled && selected_) {
    char name[64];
    if (kind_ == 0) std::snprintf(name, sizeof name, "img_slot2_select.bmp");
    else std::snprintf(name, sizeof name, "img_slot_select%d.bmp", std::min(tick_ / 5, 7));
    // Without the frame picture a plain box still shows which slot is selected.
    if (const CBitmapRes* frame = ui_art::Bitmap(*this, kArt + name)) DrawBitmap(0, 0, frame, true);
    else DrawBox(0, 0, width_, height_, 0x00C8FF);
  }
  // The hint on the first slot while the account has no character.
  if (slotIndex_ == 0 && facts_ && facts_->HighestSlot() < 0) {
    if (const CBitmapRes* balloon = ui_art::Bitmap(*this, kArt + "balloon.bmp"))
      DrawBitmap(width_ / 2 - 46, 26, balloon, true);
    std::vector<std::string> lines;
    SplitTextIntoLines(MsgText(2797), lines, 20, TextCodePage(), SIZE_MAX, TextCharsetMarks());
    for (size_t i = 0; i < lines.size(); ++i) {
      const int w = GetTextWidth(lines[i], 0, 0, 11, false, false);
      DrawText(33 + (92 - w) / 2, 34 + 13 * int(i), lines[i], 0, 0, 11, 0xFFFFFF, false, false);
    }
  }
  if (characterSlot_ < 0) return;
  const ui::WindowContext* c = Context();
  CharacterSlotRecord r;
  if (!c || !r.Read(reinterpret_cast<const uint8_t*>(c->mode.SendModeMsg(LoginModeMsg::CharacterBySlot, characterSlot_)))) return;
  if (r.renames > 0 || r.slotChanges > 0)
    if (const CBitmapRes* mark = ui_art::Bitmap(*this, "유저인터페이스\\Add_Ons.bmp")) DrawBitmap(19, 25, mark, true);
  if (r.deleteTime != 0) {
    // The colour changes in the very second the time is reached. RefreshSlots and the window's
    // OnDraw use the same comparison to show button 206, so the two agree.
    const uint32_t colour = r.deleteTime <= UnixNow() ? 0xFF0000 : 0x0000FF;
    const time_t when = r.deleteTime;
    // The stored time is in seconds since 1970 and is shown in the machine's time zone. tm_mon
    // counts from 0, so the date below adds 1.
    std::tm local{};
    localtime_r(&when, &local);
    // The date and the time as the message table writes them.
    const std::string date = FormatDataText(MsgText(3104), "dd", local.tm_mon + 1, local.tm_mday);
    const std::string clock = FormatDataText(MsgText(3349), "ddd", local.tm_hour, local.tm_min, local.tm_sec);
    DrawText(79 - GetTextWidth(date, 0, 0, 11, false, false) / 2, 40, date, 0, 0, 11, colour, false, false);
    DrawText(79 - GetTextWidth(clock, 0, 0, 11, false, false) / 2, 52, clock, 0, 0, 11, colour, false, false);
  }
}

// Select goes first and Command second, and the order matters: the window's HandleMsg takes Select
// with 0 as position 0, and the command that follows sets the position from this button's own
// index.
void UISlotBmpButton::OnLBtnDown(int x, int y) {
  UIBitmapButton::OnLBtnDown(x, y);
  if (parent_) {
    parent_->SendMsg(this, WindowMsg::Select, 0);
    parent_->SendMsg(this, WindowMsg::Command, id_);
  }
}

// Chooses the slot as a single click does, then sends 179, the start command. If the first step
// opened the character maker for an empty slot, HandleMsg ignores the 179 because that window is
// now open.
void UISlotBmpButton::OnLBtnDblClk(int x, int y) {
  OnLBtnDown(x, y);
  if (parent_) parent_->SendMsg(this, WindowMsg::Command, 179);
}

void UISlotBmpButton::OnRBtnDown(int, int) {
  // The 221 travels as the second argument and reaches OnSlotClick as its kind, which is how a
  // right click is told from a left one.
  if (parent_) parent_->SendMsg(this, WindowMsg::Command, id_, 221);
}

// Receives the window's instructions: Select marks or unmarks the slot, SelectSlotLook sets its
// kind. Kind 0 is an empty slot in which a character may be made, and OnSlotClick tests for it;
// kind 1 is used for the rest. Other messages go to the base class.
intptr_t UISlotBmpButton::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message == WindowMsg::Select) {
    selected_ = a1 != 0;
    Invalidate();
    return 0;
  }
  if (message == WindowMsg::SelectSlotLook) {
    if (a1 == 0 || a1 == 1) {
      // Only looks 0 to 2 depend on the kind. Look 3, the lock picture set in Build, stays as it
      // is.
      const char* stem = a1 == 0 ? "img_slot2" : "img_slot";
      static const char* const kLooks[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
      // A look that already has its picture keeps it (the slots are made
      // with the empty slot's looks, and each refresh names them again).
      for (int look = 0; look < 3; ++look) {
        const std::string name = kArt + stem + kLooks[look];
        if (BitmapName(look) != name) SetBitmapName(name, look);
      }
    }
    kind_ = static_cast<int>(a1);
    Invalidate();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- UINewSelectCharWnd ----

UINewSelectCharWnd::UINewSelectCharWnd(ui::LoginRoadFacts* facts) : facts_(facts) {
  if (facts_) counts_ = facts_->SlotCounts();
  totalSlots_ = counts_.normal + counts_.premium + counts_.billing;
  const int highest = facts_ ? facts_->HighestSlot() : -1;
  // Characters can stand beyond the granted slots, so the highest one in use counts too. With 12
  // granted slots and a character in slot 16, 17 are needed, which at fifteen per page gives two
  // pages. With no slots at all there is still one page.
  const int needed = std::max(totalSlots_, highest + 1);
  pageCount_ = std::max(1, (needed + kSlotsPerPage - 1) / kSlotsPerPage);
  slotCount_ = pageCount_ * kSlotsPerPage;
  // Every slot counts as empty until OnCreate finds a readable record for it.
  empty_.assign(size_t(slotCount_), 1);
  act_.assign(size_t(slotCount_), 0);
}

int32_t UINewSelectCharWnd::AccountSex() const {
  const ui::WindowContext* c = Context();
  return c ? c->state.GetSex() : 0;
}

// Points into the copy taken by OnCreate, or gives null for a slot outside it or without a record.
// The pointer holds only until the buffer is assigned again.
const uint8_t* UINewSelectCharWnd::MadeRecord(int slot) const {
  if (slot < 0 || size_t(slot) >= madeHas_.size() || !madeHas_[size_t(slot)]) return nullptr;
  return madeRecords_.data() + size_t(slot) * CharacterSlotRecord::kSize;
}

// Reads a slot's record from the copy during Build and from the login mode at other times, so
// later changes are seen. On false the contents of out must not be used. Sex 99 is replaced by the
// account's sex in out alone; the source record is not touched here.
bool UINewSelectCharWnd::Record(int slot, CharacterSlotRecord* out) const {
  const ui::WindowContext* c = Context();
  if (!c || slot < 0) return false;
  // While it is built: the records as they were when it was made.
  const uint8_t* raw = building_ ? MadeRecord(slot)
                                 : reinterpret_cast<const uint8_t*>(c->mode.SendModeMsg(LoginModeMsg::CharacterBySlot, slot));
  if (!out->Read(raw)) return false;
  if (out->sex == 99) out->sex = static_cast<uint8_t>(AccountSex());
  return true;
}

// The zero-based number over all pages: with fifteen slots per page, position 4 on page 1 is slot
// 19.
int UINewSelectCharWnd::SelectedSlotNumber() const { return page_ * kSlotsPerPage + current_; }

UIButton* UINewSelectCharWnd::Button(int id) const {
  EnsureBuilt();
  auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

const std::string& UINewSelectCharWnd::PageText() const {
  EnsureBuilt();
  // The result is a reference, so the empty text must outlive the call; a static string does.
  static const std::string kNone;
  return pageLabel_ ? pageLabel_->Text() : kNone;
}

void UINewSelectCharWnd::SendPacket(const std::vector<uint8_t>& bytes) {
  if (const ui::WindowContext* c = Context()) c->commands.Send(bytes.data(), bytes.size());
}

// Settles the selection and takes in the records, but makes no child window; that waits for Build.
// Every slot is asked once, which fills the empty marks, the actions, the slot-to-id map and the
// copy. The selection is passed to the login side before the records are read.
void UINewSelectCharWnd::OnCreate(int width, int) {
  created_ = NowMs();
  // The remembered slot.
  int stored = 0;
  if (const ui::WindowContext* c = Context())
    if (platform::SettingsStore* store = c->state.Settings()) {
      CRegistryKey key(*store);
      int32_t value = 0;
      if (key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey()) && key.QueryValue("CURSLOT", REG_DWORD, &value, 4))
        stored = value;
    }
  // Splits the stored number: 19 becomes page 1, position 4 at fifteen per page. Division rounds
  // toward zero, so -1 would give page 0 and position -1, hence the correction to 0. A page that
  // no longer exists falls back to the first, while the position on it is kept.
  page_ = stored / kSlotsPerPage;
  current_ = stored % kSlotsPerPage;
  if (current_ < 0) current_ = 0;
  if (page_ < 0 || page_ >= pageCount_) page_ = 0;
  if (facts_) facts_->SetSelectedSlot(SelectedSlotNumber());

  // The records of every slot, and a copy of each as it is now, which the
  // window is built from.
  madeWidth_ = width;
  // One flat buffer holds all copies: slot s starts at s times the record size, and madeHas_ tells
  // a slot without a record from one filled with zeros.
  madeRecords_.assign(size_t(slotCount_) * CharacterSlotRecord::kSize, 0);
  madeHas_.assign(size_t(slotCount_), 0);
  const ui::WindowContext* c = Context();
  bool mismatch = false;
  for (int s = 0; s < slotCount_; ++s) {
    uint8_t* raw = c ? reinterpret_cast<uint8_t*>(c->mode.SendModeMsg(LoginModeMsg::CharacterBySlot, s)) : nullptr;
    CharacterSlotRecord r;
    if (!mismatch && r.Read(raw)) {
      if (r.sex == 99) {
        // Written into the login mode's own record, so whoever reads that record later finds the
        // real sex instead of 99.
        raw[174] = static_cast<uint8_t>(AccountSex());
        r.sex = raw[174];
      }
      if (IsJobSexMismatch(r.job, r.sex)) {
        // A character whose job does not suit its sex ends the program; the
        // slots after it are not read.
        char number[16];
        std::snprintf(number, sizeof number, "%d", s);
        std::string text = FillFirst(MsgText(2420), number);
        text = FillFirst(text, "40001");
        if (UIWindowMgr* m = Manager()) m->ShowMessageBox(text, 0, true, false, 0, kCaption, 280, 120, 0);
        std::fprintf(stderr, "character selection: slot %d, job %d does not suit sex %d\n", s, r.job, r.sex);
        if (c) c->mode.SendModeMsg(LoginModeMsg::Quit);
        mismatch = true;
      } else {
        // The id is filed under the slot that was asked for, while the empty mark and the action
        // go by the slot number inside the record. That number is an unsigned byte, up to 255, so
        // it is checked against the slot count before it is used as an index.
        slotToCharacter_[s] = r.id;
        if (r.slot < slotCount_) {
          empty_[r.slot] = 0;
          act_[r.slot] = r.deleteTime >= 1 ? 16 : 0;
        }
      }
    }
    if (raw) {
      // Copied only after the sex has been filled in, so the copy no longer holds 99 for a record
      // that was read above.
      std::memcpy(madeRecords_.data() + size_t(s) * CharacterSlotRecord::kSize, raw, CharacterSlotRecord::kSize);
      madeHas_[size_t(s)] = 1;
    }
  }
  firstDefaultId = 179;
}

// Makes the child windows from the copy taken in OnCreate. RefreshSlots uses the slot buttons and
// the info labels without checking them, so it has to come after both exist.
void UINewSelectCharWnd::Build() {
  // Set before anything is made, because SetArrowLooks and RefreshSlots below call Button, which
  // asks EnsureBuilt again.
  built_ = true;
  // Until this is cleared at the end, Record reads the copy instead of asking the login mode.
  building_ = true;
  for (int i = 0; i < kSlotsPerPage; ++i) {
    auto* b = NewChild<UISlotBmpButton>(i, facts_);
    b->SetBitmapName(kArt + "img_slot2_normal.bmp", 0);
    b->SetBitmapName(kArt + "img_slot2_over.bmp", 1);
    b->SetBitmapName(kArt + "img_slot2_press.bmp", 2);
    b->SetBitmapName(kArt + "img_slot_lock.bmp", 3);
    b->Create(161, 197);
    // Five slots to a row: index 7 is column 2 of row 1 and stands at x 2 * 157 + 10 = 324, y 195
    // + 21 = 216.
    b->Move(i % 5 * 157 + 10, i / 5 * 195 + 21);
    // All slot buttons share one id, so a click arrives as command 199 and OnSlotClick finds the
    // slot from the sender.
    b->SetId(199);
    b->SetCharacterSlotRecord(page_ * kSlotsPerPage + i, MadeRecord(page_ * kSlotsPerPage + i));
    b->SendMsg(this, WindowMsg::Select, i == current_);
    AddChild(b);
    slots_[size_t(i)] = b;
  }
  auto* panel = NewChild<UIStaticBitmap>();
  panel->SetBitmap(kArt + "img_info.bmp");
  // If the picture gives no size, the panel takes 190 by 500.
  panel->Create(panel->GetWidth() > 0 ? panel->GetWidth() : 190, panel->GetHeight() > 0 ? panel->GetHeight() : 500);
  panel->Move(809, 26);
  AddChild(panel);

  // Names the three pictures, then sizes the button from them, so the pictures have to be set
  // before Create. Entering the button in buttons_ is what lets Button find it by id.
  auto bitmapButton = [&](UIBitmapButton* b, int id, const std::string& stem, const char* const looks[3], int x,
                          int y) {
    for (int look = 0; look < 3; ++look) b->SetBitmapName(stem + looks[look], look);
    b->Create(b->bitmapWidth, b->bitmapHeight);
    b->Move(x, y);
    b->SetId(id);
    AddChild(b);
    buttons_[id] = b;
    return b;
  };
  static const char* const kBt[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  static const char* const kOld[3] = {".bmp", "_a.bmp", "_b.bmp"};
  bitmapButton(NewChild<UIBitmapButton>(), 180, kArt + "bt_close2", kBt, madeWidth_ - 52, 5);
  auto textButton = [&](int id, const std::string& stem, int y, int message) {
    auto* b = NewChild<UIBmpTextButton>();
    bitmapButton(b, id, kArt + stem, kBt, 830, y);
    b->text = MsgText(message);
    for (int look = 0; look < 3; ++look) b->AddCaptionLayout(look, 12, 0x313131, false, true, -1000, -1000);
    return b;
  };
  // Buttons 281 and 206 stand in one place, and so do 402 and 403. The three hidden here are 281,
  // 403 and 206; RefreshSlots brings up 403 while a deletion is waiting, and 206 once its time has
  // come.
  textButton(281, "bt_info", 351, 3344)->SetShow(false);
  UIBmpTextButton* del = textButton(402, "bt_info", 322, 3339);
  // The fourth look is the grey form that RefreshSlots selects when there is no character to
  // delete or its deletion is already waiting.
  del->SetBitmapName(kArt + "bt_info_normal.bmp", 3);
  del->AddCaptionLayout(3, 12, 0x909090, false, false, -1000, -1000);
  textButton(403, "bt_info", 322, 3340)->SetShow(false);
  auto* start = NewChild<UIBmpTextButton>();
  static const char* const kStart[3] = {"_off.bmp", "_over.bmp", "_press.bmp"};
  bitmapButton(start, 179, kArt + "bt_gameStart", kStart, 816, 407);
  start->SetBitmapName(kArt + "bt_gameStart_off.bmp", 3);
  start->text = MsgText(3341);
  for (int look = 0; look < 3; ++look) start->AddCaptionLayout(look, 18, 0xFFFFFF, true, true, -1000, 57);
  start->AddCaptionLayout(3, 18, 0x7F74DC, true, false, -1000, 57);
  textButton(206, "bt_info", 351, 3342)->SetShow(false);
  // Buttons 411 and 412 also share a place and start disabled; ShowButton and HideButton switch
  // them.
  bitmapButton(NewChild<UIBitmapButton>(), 411, "유저인터페이스\\btn_make", kOld, 200, 334)->SetEnable(false);
  bitmapButton(NewChild<UIBitmapButton>(), 412, "유저인터페이스\\btn_del", kOld, 200, 334)->SetEnable(false);
  static const char* const kArrow[3] = {"_on.bmp", "_over.bmp", "_press.bmp"};
  bitmapButton(NewChild<UIBitmapButton>(), 311, kArt + "bt_left", kArrow, 830, 558);
  bitmapButton(NewChild<UIBitmapButton>(), 312, kArt + "bt_right", kArrow, 939, 558);
  SetArrowLooks();

  auto* hint = NewChild<UIStaticText>();
  const std::string hintText = MsgText(3343);
  // The text is measured first so that it can be centred on x 896: a width of 100 puts the label
  // at 846. At least 1 is used, so an empty text still gives a valid size.
  const int hintWidth = std::max(1, GetTextWidth(hintText, 0, 0, 12, true, false));
  hint->Create(hintWidth, 16);
  hint->Move(896 - hintWidth / 2, 538);
  hint->SetTextColor(87, 102, 145);
  hint->SetText(hintText, false);
  AddChild(hint);
  pageLabel_ = NewChild<UIStaticText>();
  pageLabel_->SetFont(0, 18, true, false);
  pageLabel_->SetTextColor(255, 255, 255);
  char pageText[32];
  std::snprintf(pageText, sizeof pageText, "%d / %d", page_ + 1, pageCount_);
  const int pageWidth = std::max(1, GetTextWidth(pageText, 0, 0, 18, true, false));
  pageLabel_->Create(pageWidth + 4, 20);
  pageLabel_->Move(896 - pageWidth / 2, 564);
  pageLabel_->SetText(pageText, false);
  AddChild(pageLabel_);
  for (int i = 0; i < 12; ++i) {
    auto* l = NewChild<UIStaticText>();
    l->Create(107, 15);
    l->SetFont(0, 11, false, false);
    // Labels 0 to 10 run downward from y 133 in steps of 17, so the last of them is at 303. Label
    // 11, the map name, sits one line above the first at 116.
    l->Move(868, i < 11 ? 133 + 17 * i : 116);
    AddChild(l);
    info_[size_t(i)] = l;
  }

  for (int i = 0; i < kSlotsPerPage; ++i) {
    auto* l = NewChild<UIStaticText>();
    l->Create(100, 20);
    l->SetFont(0, 11, true, false);
    l->SetTextColor(55, 65, 119);
    l->Move(i % 5 * 157 + 88, i / 5 * 195 + 21);
    AddChild(l);
    names_[size_t(i)] = l;
    CharacterSlotRecord r;
    const int a = page_ * kSlotsPerPage + i;
    if (!IsEmptySlot(a) && Record(a, &r)) SetName(i, r.name);
  }
  for (int i = 0; i < kSlotsPerPage; ++i) {
    const int a = page_ * kSlotsPerPage + i;
    // Slots marked empty get -1 here, replacing the number given when the button was made, so
    // their buttons draw no marks or deletion time.
    slots_[size_t(i)]->SetCharacterSlotRecord(IsEmptySlot(a) ? -1 : a, IsEmptySlot(a) ? nullptr : MadeRecord(a));
  }
  RefreshSlots();

  // The selected slot's animation as far as it ran before.
  if (current_ >= 0 && current_ < kSlotsPerPage)
    for (int i = 0; i < ticksBeforeBuilt_ % 40; ++i) slots_[size_t(current_)]->OnProcess();
  // Replaying the count modulo 40 is enough, since the animation repeats after 40 calls: 95
  // earlier ticks leave 15, which is frame 3.
  ticksBeforeBuilt_ = 0;
  building_ = false;
}

// Centres the name under its slot by moving the label with the text's width: in column 1 a name 40
// wide starts at 157 - 20 + 88 = 225. It must be called again whenever the name changes.
void UINewSelectCharWnd::SetName(int i, const std::string& name) {
  UIStaticText* l = names_[size_t(i)];
  if (!l) return;
  l->SetFitText(name);
  const int w = GetTextWidth(name, 0, 0, 12, false, false);
  l->Move(i % 5 * 157 - w / 2 + 88, i / 5 * 195 + 189);
}

// Sets the kind and the disabled flag together. The flag lasts until the window's next OnDraw,
// which works it out again from the slot limits.
void UINewSelectCharWnd::SetSlotLook(int i, int kind, bool disabled) {
  UISlotBmpButton* b = slots_[size_t(i)];
  b->SendMsg(this, WindowMsg::SelectSlotLook, kind);
  b->disabled = disabled ? 1 : 0;
}

// Brings everything that depends on the selected slot up to date: the panel, the start button, the
// kind of each slot on the page and the deletion buttons. Callers change the page or the position
// first and then call this.
void UINewSelectCharWnd::RefreshSlots() {
  const int pos = SelectedSlotNumber();
  if (pos >= slotCount_) return;
  CharacterSlotRecord r;
  const bool has = !IsEmptySlot(pos) && Record(pos, &r);
  char text[64];
  // Cleared first, so that selecting an empty slot does not leave the previous character's values
  // standing.
  for (UIStaticText* l : info_) l->SetFitText("");
  if (has) {
    info_[0]->SetFitText(facts_ ? facts_->JobName(r.job, r.sex) : std::to_string(r.job));
    std::snprintf(text, sizeof text, "%d", r.baseLevel);
    info_[1]->SetFitText(text);
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(r.baseExp));
    info_[2]->SetFitText(text);
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(r.hp));
    info_[3]->SetFitText(text);
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(r.sp));
    info_[4]->SetFitText(text);
    for (int i = 0; i < 6; ++i) {
      std::snprintf(text, sizeof text, "%d", r.stats[size_t(i)]);
      info_[size_t(5 + i)]->SetFitText(text);
    }
    const ui::WindowContext* c = Context();
    info_[11]->SetFitText(c ? c->state.GetMapDisplayName(r.map) : r.map);
  }
  if (UIButton* start = Button(179)) start->SetLook(has ? 0 : 3);
  for (int j = 0; j < kSlotsPerPage; ++j) {
    const int a = page_ * kSlotsPerPage + j;
    if (a >= slotCount_) continue;
    // Kind 0 needs an empty slot below both limits. With 12 usable and 9 creatable, empty slot 8
    // gets kind 0 and empty slot 10 gets kind 1, so a click on slot 10 does not open the character
    // maker.
    const bool look0 = a < counts_.usable && IsEmptySlot(a) && a < counts_.creatable;
    slots_[size_t(j)]->SendMsg(this, WindowMsg::SelectSlotLook, look0 ? 0 : 1);
  }
  UIButton* del = Button(402);
  UIButton* cancel = Button(403);
  UIButton* now = Button(206);
  // Three cases: no character leaves only the grey delete button; a character without a deletion
  // time can be deleted; with a deletion time, cancel is shown, and button 206 joins it only when
  // that time has been reached.
  if (del && cancel && now) {
    if (!has) {
      del->SetLook(3);
      cancel->SetShow(false);
      now->SetShow(false);
    } else if (r.deleteTime < 1) {
      del->SetLook(0);
      cancel->SetShow(false);
      now->SetShow(false);
    } else {
      del->SetLook(3);
      cancel->SetShow(true);
      now->SetShow(r.deleteTime <= UnixNow());
    }
  }
  InvalidateAll();
}

// Stores the number over all pages, the form OnCreate splits again. Without a settings store, or
// if the key cannot be made, nothing is written and the selection itself still holds.
void UINewSelectCharWnd::WriteCurrentSlot() {
  const ui::WindowContext* c = Context();
  platform::SettingsStore* store = c ? c->state.Settings() : nullptr;
  if (!store) return;
  CRegistryKey key(*store);
  if (!key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey())) return;
  const int32_t value = SelectedSlotNumber();
  key.SetValue("CURSLOT", REG_DWORD, &value, 4);
}

// Tells every button of the page whether it is the selected one, so the old mark goes as the new
// one appears, and passes the new number to the login side.
void UINewSelectCharWnd::MarkSelected() {
  for (int i = 0; i < kSlotsPerPage; ++i) slots_[size_t(i)]->SendMsg(this, WindowMsg::Select, i == current_);
  if (facts_) facts_->SetSelectedSlot(SelectedSlotNumber());
}

void UINewSelectCharWnd::OnProcess() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  // A left release anywhere (the menu's own entries took theirs in the input
  // step before this) closes the slot menu.
  if (facts_ && facts_->LeftButtonState() == 3 && m->GetWindow(WindowId::Menu)) m->DeleteWindow(WindowId::Menu);
  // Raised on every call, so the notice also stays above windows brought up after it.
  if (UIWindow* notice = m->GetWindow(WindowId::Notice)) m->BringToTop(notice);
  // The selected slot's animation runs with this window's frames (the slot
  // asks to be drawn again when its frame changes); counted until the slot
  // is made.
  if (!built_) {
    ++ticksBeforeBuilt_;
    return;
  }
  if (current_ >= 0 && current_ < kSlotsPerPage) slots_[size_t(current_)]->OnProcess();
}

namespace {

// Appends the value's eight bytes as they lie in memory. The snapshots are only compared with each
// other inside the running program, so byte order does not matter.
void AppendInt(std::string& out, int64_t value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }

// Each window of the tree below `window` where it is, its size, look and
// whether it is shown: a child moved, resized, hidden or shown leaves the
// parent's picture stale. True when one of them waits to be drawn.
bool AppendTree(std::string& out, const UIWindow& window) {
  bool dirty = false;
  // The number of children comes first, so that trees of different shape do not run together into
  // the same bytes.
  AppendInt(out, int64_t(window.GetChildren().size()));
  for (const UIWindow* child : window.GetChildren()) {
    AppendInt(out, int64_t(child->GetSerial()));
    // Packs two values into one: x in the upper half, y in the lower. The cast of y to unsigned
    // keeps a negative y from filling the upper half with ones and wiping out x.
    AppendInt(out, int64_t(child->GetX()) << 32 | uint32_t(child->GetY()));
    AppendInt(out, int64_t(child->GetWidth()) << 32 | uint32_t(child->GetHeight()));
    AppendInt(out, int64_t(child->GetState()) << 32 | uint32_t(child->IsShown()));
    if (auto* button = dynamic_cast<const UIButton*>(child)) AppendInt(out, button->IsDisabled());
    // A hidden child is recorded as hidden, but what lies below it cannot be seen and neither adds
    // bytes nor asks for a redraw.
    if (!child->IsShown()) continue;
    dirty = child->IsDirty() || dirty;
    // The call stands left of the || on purpose: the other way round, a dirty child found earlier
    // would skip it and leave this subtree out of the snapshot.
    dirty = AppendTree(out, *child) || dirty;
  }
  return dirty;
}

}  // namespace

// What the picture shows beyond the window's own fields: its tree of
// windows, the records of the page's slots (the login mode changes them in
// place) and whether each one's deletion time has come (the time is drawn
// red from then on), and whether the account has a character (the hint of
// the first slot). True when a window of the tree waits to be drawn.
bool UINewSelectCharWnd::ShownState(std::string& out) const {
  out.clear();
  AppendInt(out, int64_t(page_) << 32 | uint32_t(current_));
  AppendInt(out, facts_ && facts_->HighestSlot() < 0);
  const ui::WindowContext* c = Context();
  const int32_t now = UnixNow();
  for (int j = 0; j < kSlotsPerPage; ++j) {
    const int a = page_ * kSlotsPerPage + j;
    const auto* raw = c && a < slotCount_
                          ? reinterpret_cast<const uint8_t*>(c->mode.SendModeMsg(LoginModeMsg::CharacterBySlot, a))
                          : nullptr;
    CharacterSlotRecord r;
    if (!raw || !r.Read(raw)) {
      // A slot without a readable record leaves a mark of its own, so a character that appears or
      // disappears changes the snapshot.
      AppendInt(out, -1);
      continue;
    }
    // The whole record goes in, so a change to any of its bytes leads to a redraw, even one in a
    // field that is not drawn.
    out.append(reinterpret_cast<const char*>(raw), CharacterSlotRecord::kSize);
    AppendInt(out, r.deleteTime != 0 && r.deleteTime <= now);
  }
  return AppendTree(out, *this);
}

// Queues the characters on each call but redraws the window's picture only when needed. ShownState
// has to run before the comparison because it fills shownNow_. Whether a drawing is due is noted
// before the base class draws, and only then is the snapshot renewed.
bool UINewSelectCharWnd::Render(bool force) {
  EnsureBuilt();
  DrawCharacters();
  if (ShownState(shownNow_) || shownNow_ != shown_) UIFrameWnd::Invalidate();
  const bool drawn = IsDirty() || force;
  const bool result = UIFrameWnd::Render(force);
  // What the picture now shows (its drawing sets the slots' looks).
  if (drawn) ShownState(shown_);
  return result;
}

// The characters stand over the window's picture as sprite quads, queued
// anew each frame: their motions run with the clock.
void UINewSelectCharWnd::DrawCharacters() {
  if (!facts_) return;
  for (int j = 0; j < kSlotsPerPage; ++j) {
    const int a = page_ * kSlotsPerPage + j;
    if (a >= slotCount_) continue;
    CharacterSlotRecord r;
    if (!IsEmptySlot(a) && Record(a, &r)) {
      ui::WindowCharacterLook look;
      look.sex = r.sex;
      look.job = r.job;
      look.bodyStyle = r.bodyStyle;
      look.head = r.hairStyle;
      look.headgearLower = r.headLower;
      look.headgearUpper = r.headUpper;
      look.headgearMiddle = r.headMiddle;
      look.garment = r.garment;
      look.bodyPalette = r.bodyColour;
      look.headPalette = r.hairColour;
      // 16 while the character's deletion is waiting, otherwise 0. OnDraw updates the value after
      // the characters were queued, so a change shows from the next frame on.
      look.action = act_[size_t(a)];
      look.motion = 0;
      // All characters get the same start time, the moment this window was created.
      look.startTime = created_;
      const int i = a % kSlotsPerPage;
      facts_->DrawCharacter(*this, look, i % 5 * 157 + 90, i / 5 * 195 + 158, 1);
    }
  }
}

void UINewSelectCharWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  for (int j = 0; j < kSlotsPerPage; ++j) {
    const int a = page_ * kSlotsPerPage + j;
    if (a >= slotCount_) continue;
    // The service marks of premium and billing slots: the first row has
    // them every 163 px from x 136; the lower rows at the top of their own slot.
    const int markX = j < 5 ? 136 + 163 * j : j % 5 * 157 + 136, markY = j / 5 * 195 + 50;
    // Slots are numbered normal first, then premium, then billing: with 9, 3 and 3 the premium
    // slots are 9 to 11 and the billing slots 12 to 14.
    const bool premium = counts_.premium > 0 && a >= counts_.normal && a < counts_.normal + counts_.premium;
    const bool billing = counts_.billing > 0 && a >= counts_.normal + counts_.premium && a < totalSlots_;
    if (premium || billing) {
      DrawText(markX, markY, premium ? "Premium " : "Billing ", 0, 1, 15, 0x0000FF, false, false);
      DrawText(markX + 6, markY + 13, "Service", 0, 1, 15, 0x0000FF, false, false);
    }
    CharacterSlotRecord r;
    const bool has = !IsEmptySlot(a) && Record(a, &r);
    UISlotBmpButton* b = slots_[size_t(j)];
    // A slot with a character is not disabled, wherever it lies. Of the empty ones, those below
    // both limits stay open: with 12 usable and 9 creatable, empty slot 5 is open, while empty
    // slots 10 and 13 are off.
    const bool off = a < counts_.usable ? IsEmptySlot(a) && a >= counts_.creatable : IsEmptySlot(a);
    b->disabled = off ? 1 : 0;
    b->SetShow(true);
    if (has) act_[size_t(a)] = r.deleteTime != 0 ? 16 : 0;
  }
  CharacterSlotRecord selected;
  const int pos = SelectedSlotNumber();
  // Lets button 206 appear while the window just stands open: ShownState records when a deletion
  // time passes, which causes the drawing that leads here.
  if (!IsEmptySlot(pos) && Record(pos, &selected) && selected.deleteTime > 0)
    if (UIButton* now = Button(206)) now->SetShow(selected.deleteTime <= UnixNow());
}

// Selects the clicked slot, then either opens the character maker (left click on a kind 0 slot) or
// the slot menu (221). Clicks are dropped while a message box is open or busy_ is set.
void UINewSelectCharWnd::OnSlotClick(UIWindow* sender, int kind) {
  UIWindowMgr* m = Manager();
  if (!m || m->CurrentMessageBox() || busy_) return;
  auto* button = dynamic_cast<UISlotBmpButton*>(sender);
  if (!button) return;
  current_ = button->SlotIndex();
  MarkSelected();
  const int pos = SelectedSlotNumber();
  if (kind != 221) {
    if (IsEmptySlot(pos) && button->Kind() == 0) OnSlotChosen(current_);
    // OnSlotChosen may have replaced this window with the character maker; the refresh and the
    // stored slot are then skipped.
    if (!Manager() || quitting_) return;
  } else if (facts_) {
    CharacterSlotRecord r;
    const bool has = !IsEmptySlot(pos) && Record(pos, &r);
    bool opened = false;
    auto add = [&](char entry) {
      // The second argument is false for the first entry and true for later ones, so the receiver
      // can tell a new menu from an addition to it.
      facts_->ShowSlotMenu(entry, opened);
      opened = true;
    };
    // moveSource_ is -1 until command 427 or one of 429 to 431 marks a slot. The '.' entry appears
    // only with such a source and on a different slot; the '-' entry needs a character with slot
    // changes left.
    if (moveSource_ != pos && (pos < totalSlots_ || has)) {
      if (moveSource_ != -1) add('.');
      if (has && r.slotChanges > 0) add('-');
    }
    if (has && r.renames > 0) add('/');
  }
  RefreshSlots();
  WriteCurrentSlot();
  Invalidate();
}

void UINewSelectCharWnd::OnSlotChosen(int slot) {
  if (slot != current_) {
    // As a left click on that slot: marked, shown and remembered.
    current_ = slot;
    MarkSelected();
    RefreshSlots();
    WriteCurrentSlot();
  }
  const int pos = SelectedSlotNumber();
  if (IsEmptySlot(pos) && pos < counts_.usable) {
    UIWindowMgr* m = Manager();
    // Only if the character maker was really made does this window go, so a failure leaves the
    // selection usable. The deletion is posted because this method and its callers are still
    // running on the object.
    if (m && m->MakeWindow(WindowId::NewMakeCharacter)) {
      quitting_ = true;
      m->PostDeleteWindow(this);
    }
  }
}

// Starts the game with the selected character. An empty slot leads to the character maker instead,
// and a character whose deletion is waiting does nothing.
void UINewSelectCharWnd::Enter() {
  CharacterSlotRecord r;
  const int pos = SelectedSlotNumber();
  if (IsEmptySlot(pos) || !Record(pos, &r)) {
    OnSlotChosen(current_);
    return;
  }
  if (r.deleteTime > 0) return;
  if (facts_) facts_->SetCharacter(r.name, r.sex);
  // Stays set once the character is sent, so further slot clicks and arrow keys are ignored; only
  // a blocked character clears it again below.
  busy_ = 1;
  const std::string blocked = facts_ ? facts_->BlockedDate(r.id) : std::string();
  if (!blocked.empty()) {
    if (UIWindowMgr* m = Manager()) m->ShowMessageBox(FillFirst(MsgText(823), blocked), 0, true, false, 0, kCaption, 280, 120, 0);
    busy_ = 0;
    return;
  }
  if (const ui::WindowContext* c = Context()) {
    c->sound.PlayWave("버튼소리.wav");
    c->mode.SendModeMsg(LoginModeMsg::ButtonCommand, static_cast<int>(LoginCommand::PlayCharacter));
  }
  if (auto* start = dynamic_cast<UIBitmapButton*>(Button(179)))
    for (int look = 0; look < 3; ++look) start->SetBitmapName(kArt + "bt_gameStart_on.bmp", look);
}

// The settings are saved before the question, so they are kept even if the player then stays.
// Answer 182 confirms. With the login window shown the connection is dropped and this window is
// left to the login mode; otherwise the program quits.
void UINewSelectCharWnd::Close() {
  UIWindowMgr* m = Manager();
  const ui::WindowContext* c = Context();
  if (!m || !c) return;
  // Saved whichever way the player leaves: back to the login window too.
  if (facts_) facts_->SaveAccountSettings();
  if (facts_ && facts_->LoginWindowShown()) {
    if (m->ShowMessageBox(MsgText(3432), 2, true, false, 0, kCaption, 280, 120, 0) == 182) c->mode.SendModeMsg(LoginModeMsg::Disconnect);
    return;
  }
  if (m->ShowMessageBox(MsgText(17), 2, true, false, 0, kCaption, 280, 120, 0) == 182) {
    c->mode.SendModeMsg(LoginModeMsg::Quit);
    m->PostDeleteWindow(this);
  }
}

// Runs the deletion itself, for button 206 and for the DeleteCharacter message. The steps may each
// end it: no character, a blocked date, a refused question, or an address box closed with anything
// but 179.
void UINewSelectCharWnd::Delete() {
  CharacterSlotRecord r;
  const int pos = SelectedSlotNumber();
  UIWindowMgr* m = Manager();
  if (!m || IsEmptySlot(pos) || !Record(pos, &r)) return;
  const std::string blocked = facts_ ? facts_->BlockedDate(r.id) : std::string();
  if (!blocked.empty()) {
    m->ShowMessageBox(FillFirst(MsgText(823), blocked), 0, true, false, 0, kCaption, 280, 120, 0);
    return;
  }
  if (m->ShowMessageBox(MsgText(19), 2, false, false, 0, kCaption, 280, 120, 0) != 182) return;
  busy_ = 1;
  if (m->ShowEmailAddressBox() == 179) {
    if (const ui::WindowContext* c = Context()) c->mode.SendModeMsg(LoginModeMsg::ButtonCommand, static_cast<int>(LoginCommand::DeleteCharacter));
    m->PostDeleteWindow(this);
  }
  // The window was only posted for deletion above, so its members can still be written here.
  busy_ = 0;
}

// At the first or last page all three looks of that arrow get the same off picture. The button
// still takes clicks; ChangePage turns them away.
void UINewSelectCharWnd::SetArrowLooks() {
  auto* left = dynamic_cast<UIBitmapButton*>(Button(311));
  auto* right = dynamic_cast<UIBitmapButton*>(Button(312));
  static const char* const kOn[3] = {"_on.bmp", "_over.bmp", "_press.bmp"};
  for (int look = 0; look < 3; ++look) {
    if (left) left->SetBitmapName(kArt + "bt_left" + (page_ > 0 ? kOn[look] : "_off.bmp"), look);
    if (right) right->SetBitmapName(kArt + "bt_right" + (page_ + 1 < pageCount_ ? kOn[look] : "_off.bmp"), look);
  }
}

// Moves by delta pages and keeps the position on the page, so the selection moves too: position 3
// goes from slot 3 to slot 18 at fifteen per page. The same button stays marked. The stored slot
// is not written here; OnKey does that itself afterwards.
void UINewSelectCharWnd::ChangePage(int delta) {
  const int next = page_ + delta;
  if (next < 0 || next >= pageCount_) return;
  page_ = next;
  SetArrowLooks();
  char text[32];
  std::snprintf(text, sizeof text, "%d / %d", page_ + 1, pageCount_);
  if (pageLabel_) pageLabel_->SetText(text, false);
  for (int j = 0; j < kSlotsPerPage; ++j) {
    const int a = page_ * kSlotsPerPage + j;
    CharacterSlotRecord r;
    if (IsEmptySlot(a) || !Record(a, &r)) {
      slots_[size_t(j)]->SetCharacterSlot(-1);
      names_[size_t(j)]->SetFitText("");
      // Kind 0 is set for every empty slot at first; RefreshSlots at the end changes it to 1 for
      // those where no character may be made.
      SetSlotLook(j, 0, a >= counts_.usable);
    } else {
      SetSlotLook(j, 1, false);
      slots_[size_t(j)]->SetCharacterSlot(a);
      SetName(j, r.name);
    }
  }
  if (facts_) facts_->SetSelectedSlot(SelectedSlotNumber());
  InvalidateAll();
  RefreshSlots();
}

void UINewSelectCharWnd::OnKey(WindowMsg message) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  // The slot menu closes on any of these messages, even if the key is then ignored.
  if (m->GetWindow(WindowId::Menu)) m->DeleteWindow(WindowId::Menu);
  if (m->CurrentMessageBox() || busy_) return;
  int slot = current_;
  switch (message) {
    case WindowMsg::LineLeft:
    case WindowMsg::LineUp: {
      slot -= message == WindowMsg::LineLeft ? 1 : 5;
      if (slot < 0) {
        if (page_ == 0) {
          if (message == WindowMsg::LineLeft) current_ = 0;
          return;
        }
        ChangePage(-1);
        // Going left from position 0 lands on 14, the last of the previous page. Going up keeps
        // the column: position 2 gives 2 - 5 = -3, and -3 + 15 = 12, in the bottom row.
        slot = message == WindowMsg::LineLeft ? 14 : slot + kSlotsPerPage;
      }
      break;
    }
    case WindowMsg::LineRight:
    case WindowMsg::LineDown: {
      slot += message == WindowMsg::LineRight ? 1 : 5;
      // Checked against the granted slots before any page change, so the keys stop there even if
      // the page goes on. With 20 granted slots, right from slot 19 does nothing.
      if (page_ * kSlotsPerPage + slot >= totalSlots_) return;
      if (slot >= kSlotsPerPage) {
        if (page_ + 1 >= pageCount_) return;
        ChangePage(1);
        slot -= kSlotsPerPage;
      }
      break;
    }
    default: return;
  }
  // ChangePage has already refreshed the window for the old position, so marking and refreshing
  // are done again with the new one.
  current_ = slot;
  MarkSelected();
  RefreshSlots();
  WriteCurrentSlot();
}

void UINewSelectCharWnd::ShowButton(int id) {
  // Of all the buttons only these two can be switched from outside; other ids are ignored.
  if (id != 411 && id != 412) return;
  if (UIButton* b = Button(id)) b->SetEnable(true);
}

void UINewSelectCharWnd::HideButton(int id) {
  if (id != 411 && id != 412) return;
  if (UIButton* b = Button(id)) b->SetEnable(false);
}

intptr_t UINewSelectCharWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  EnsureBuilt();
  UIWindowMgr* m = Manager();
  // While one of these windows is open, every message is swallowed, including those the base class
  // would handle.
  if (m && (m->GetWindow(WindowId::SecondPasswordEdit) || m->GetWindow(WindowId::SecondPasswordInput) || m->GetWindow(WindowId::NewMakeCharacter))) return 0;
  const ui::WindowContext* c = Context();
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case 179: Enter(); return 0;
        case 180: Close(); return 0;
        case 198: OnSlotChosen(static_cast<int>(a2)); return 0;
        case 199: OnSlotClick(sender, static_cast<int>(a2)); return 0;
        case 206: Delete(); return 0;
        case 279:
        case 281: {
          char buffer[260] = {};
          if (c) c->mode.SendModeMsg(LoginModeMsg::WritePlayTime, reinterpret_cast<intptr_t>(buffer));
          // The login mode writes the text through the address passed as an integer; ending the
          // buffer here bounds the text whatever was written.
          buffer[259] = 0;
          if (m) m->ShowMessageBox(buffer, 0, true, false, 0, kCaption, 280, 120, 0);
          return 0;
        }
        case 311: ChangePage(-1); return 0;
        case 312: ChangePage(1); return 0;
        case 346: {
          CharacterSlotRecord r;
          if (!m || IsEmptySlot(SelectedSlotNumber()) || !Record(SelectedSlotNumber(), &r)) return 0;
          // A rename window that is still open is closed first, so that the new one is set up with
          // the character selected now.
          m->DeleteWindow(WindowId::ChangeName);
          if (UIWindow* rename = m->MakeWindow(WindowId::ChangeName))
            rename->SendMsg(this, WindowMsg::SetupRecord,
                            c ? c->mode.SendModeMsg(LoginModeMsg::CharacterBySlot, SelectedSlotNumber()) : 0);
          return 0;
        }
        case 347: {
          uint32_t id = 0;
          std::string name;
          CharacterSlotRecord r;
          const int pos = SelectedSlotNumber();
          // The result is used only if its id is that of the selected character; the selection may
          // have moved since the request.
          if (!facts_ || !facts_->RenameResult(&id, &name) || !c || IsEmptySlot(pos) || !Record(pos, &r) || r.id != id)
            return 0;
          if (auto* raw = reinterpret_cast<uint8_t*>(c->mode.SendModeMsg(LoginModeMsg::CharacterBySlot, pos))) {
            // Clears the whole field first, so a shorter name leaves no end of the old one behind.
            // A name of 24 bytes fills the field without a closing zero.
            std::memset(raw + 108, 0, 24);
            std::memcpy(raw + 108, name.data(), std::min<size_t>(name.size(), 24));
          }
          SetName(current_, name.substr(0, 24));
          return 0;
        }
        case 402: {
          CharacterSlotRecord r;
          if (IsEmptySlot(SelectedSlotNumber()) || !Record(SelectedSlotNumber(), &r)) return 0;
          // Only the request goes out; the record and the buttons are not changed here.
          SendPacket(requests::RequestCharacterDeletion(r.id));
          return 0;
        }
        case 403: {
          auto it = slotToCharacter_.find(SelectedSlotNumber());
          const uint32_t id = it == slotToCharacter_.end() ? 0 : it->second;
          SendPacket(requests::RequestCancelCharacterDeletion(id));
          return 0;
        }
        case 411:
          if (m && m->MakeWindow(WindowId::SecondPasswordEdit)) {
            if (UIWindow* w = m->GetWindow(WindowId::SecondPasswordEdit)) {
              w->SendMsg(this, WindowMsg::Command, 287);
              w->SendMsg(this, WindowMsg::Command, 179, 1);
            }
          }
          return 0;
        case 412:
          if (m) m->MakeWindow(WindowId::SecondPasswordEdit);
          return 0;
        case 413: {
          const uint32_t account = c ? c->state.Character().accountId : 0;
          SendPacket(requests::RequestSecondPasswordCheck(account));
          return 0;
        }
        case 427: moveSource_ = SelectedSlotNumber(); return 0;
        case 428: {
          const int source = moveSource_;
          // The marked source is cleared before the question, so a refusal ends the move as well.
          moveSource_ = -1;
          if (!m || m->ShowMessageBox(MsgText(2016), 2, false, false, 0, kCaption, 280, 120, 0) != 182) return 0;
          CharacterSlotRecord r;
          if (source < 0 || IsEmptySlot(source) || !Record(source, &r)) return 0;
          const int target = SelectedSlotNumber();
          const uint16_t changes = static_cast<uint16_t>(r.slotChanges);
          SendPacket(requests::RequestCharacterMove(uint16_t(source), uint16_t(target), changes));
          return 0;
        }
        case 429:
        case 430:
        case 431:
          // 429 to 431 stand for the first three positions of the page: 430 clicks position 1. The
          // click moves the selection, and the slot selected after it becomes the source of the
          // move.
          slots_[size_t(a1 - 429)]->OnLBtnDown(0, 0);
          moveSource_ = SelectedSlotNumber();
          return 0;
        default: return 0;
      }
    case WindowMsg::Select:
      // Sets only the position, without marks or refresh; a value outside the page is ignored.
      if (a1 >= 0 && a1 < kSlotsPerPage) current_ = static_cast<int>(a1);
      return 0;
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
    case WindowMsg::LineLeft:
    case WindowMsg::LineRight:
      OnKey(message);
      return 0;
    case WindowMsg::DeleteCharacter:
      Delete();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// Registers how the window is made. The facts pointer is kept inside the stored function, so the
// object must live as long as windows can be made from it.
void RegisterSelectCharWindow(WindowRegistry& registry, ui::LoginRoadFacts* facts) {
  registry.Register(UINewSelectCharWnd::kWindowId,
                    WindowRow{[facts](UIWindowMgr& manager, int id) -> UIWindow* {
                                // Used when the background picture has no readable size; otherwise
                                // the window takes the size of the picture.
                                int w = 1024, h = 768;
                                const ui::WindowContext& c = manager.Context();
                                const std::string background = kArt + "bg_back1.tga";
                                int bw = 0, bh = 0;
                                if (c.resources.GetBitmapSize(c.resources.GetUIPath(background), &bw, &bh) && bw > 0 &&
                                    bh > 0)
                                  w = bw, h = bh;
                                // Centred on the screen: 1024 by 768 on 1920 by 1080 gives x 448,
                                // y 156.
                                const int x = (c.screen.Width() - w) / 2, y = (c.screen.Height() - h) / 2;
                                // The translucent backdrop goes under the window and with it.
                                UIRPImageWnd* backdrop =
                                    IsWindowOpen(manager, id) || bw <= 0
                                        ? nullptr
                                        : AddBackgroundPicture(manager, background, 5, w, h, x, y);
                                UIWindow* made = manager.RunStandardRow(
                                    id, [facts] { return new UINewSelectCharWnd(facts); }, w, h, x, y, -1);
                                // The backdrop is made first so that it lies below, and only then
                                // can it be tied to the window's serial. If no window came about,
                                // it is removed again and does not stay behind alone.
                                if (backdrop) {
                                  if (made) backdrop->FollowOwner(made->GetSerial());
                                  else manager.PostDeleteWindow(backdrop);
                                }
                                // The last character's active states and skill delays do not
                                // carry over to the next one chosen here.
                                if (made && facts) facts->ClearCharacterLists();
                                return made;
                              },
                              false});
}
