/*
 * Lets the player put together a new character and submits it. The choices live in a 175-byte
 * record: StartNewCharacterRecord fills in the defaults, the Choose methods rewrite single fields,
 * and OnDraw turns the record into a preview each time. The hair buttons hold their own race and
 * sex, so a change has to be pushed to each of them and their pictures reloaded.
 * SubmitNewCharacter checks the name, writes it into the record and reports to the login mode. The
 * functions that start, show and submit a record take it as a parameter and don't depend on the
 * window class.
 */
#include "ui/login/UIMakeCharWnd.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "shell/ClientInfo.h"
#include "state/ChatParser.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIPictureControls.h"
#include "ui/controls/UIRadioButtons.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

const std::string kArt = "유저인터페이스\\make_character_ver2\\";
const char* const kCaption = "메시지";

// Decides which style limit ChooseStyle applies. The job 4218 that ChooseRace stores falls inside
// the first range.
bool IsDoramJob(int job) { return (job >= 4217 && job <= 4221) || job == 4308 || job == 4315; }

}  // namespace

// ---- UIHairBitmap ----

void UIHairBitmap::OnLBtnDown(int x, int y) {
  // The picture covers its button, so it passes mouse events on to let the button react.
  // Coordinates go through unchanged, which fits because the picture is never moved from its place
  // in the button.
  if (parent_) parent_->OnLBtnDown(x, y);
}
void UIHairBitmap::OnLBtnDblClk(int x, int y) {
  if (parent_) parent_->OnLBtnDblClk(x, y);
}
void UIHairBitmap::OnMouseMove(int x, int y) {
  if (parent_) parent_->OnMouseMove(x, y);
}
void UIHairBitmap::OnMouseHover(int x, int y) {
  if (parent_) parent_->OnMouseHover(x, y);
}
void UIHairBitmap::OnMouseOut(int x, int y) {
  if (parent_) parent_->OnMouseOut(x, y);
}
void UIHairBitmap::OnSetCursor(int x, int y) {
  if (parent_) parent_->OnSetCursor(x, y);
}
void UIHairBitmap::OnLBtnUp(int x, int y) {
  if (parent_) parent_->OnLBtnUp(x, y);
}

// ---- UIHairStyleButton ----

void UIHairStyleButton::OnCreate(int, int) {
  picture_ = NewChild<UIHairBitmap>();
  picture_->Create(36, 37);
  AddChild(picture_);
  // Loads the first picture through the same case that later reloads it, so picture_ has to exist
  // by now.
  SendMsg(this, WindowMsg::SelectRow);
}

intptr_t UIHairStyleButton::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  switch (message) {
    case WindowMsg::Select: {
      const uint8_t now = a1 != 0;
      // Bitmaps are renamed only on a real change, so ChooseStyle can send Select to every button
      // without needless reloading.
      if (now != selected_) {
        selected_ = now;
        if (selected_) {
          // A chosen button uses one bitmap for all three looks, so hovering or pressing does not
          // change it.
          for (int look = 0; look < 3; ++look) SetBitmapName(kArt + "bt_hairStyle_select.bmp", look);
        } else {
          SetBitmapName(kArt + "bt_hairStyle_normal.bmp", 0);
          SetBitmapName(kArt + "bt_hairStyle_over.bmp", 1);
          SetBitmapName(kArt + "bt_hairStyle_select.bmp", 2);
        }
        Invalidate();
      }
      return 0;
    }
    case WindowMsg::SelectRow: {
      if (!picture_) return 0;
      const int limit = race_ == 0 ? UINewMakeCharWnd::kHumanStyles : UINewMakeCharWnd::kDoramStyles;
      // Indexes past the race's number of styles get a disabled picture, and ChooseStyle refuses
      // the same indexes. The picture is enabled again when a later race has enough styles.
      if (index_ >= limit) {
        picture_->SetEnable(false);
        Invalidate();
        return 0;
      }
      picture_->SetEnable(true);
      const char* stem = race_ == 0 ? (sex_ == 1 ? "img_hairStyle" : "img_hairStyle_girl")
                                    : (sex_ == 1 ? "img_hairStyle_doramBoy" : "img_hairStyle_doramGirl");
      char name[128];
      // File numbers start at 1 while indexes start at 0: index 4 for race 0 and sex 1 gives
      // "img_hairStyle05.bmp".
      std::snprintf(name, sizeof name, "%s%02d.bmp", stem, index_ + 1);
      for (int look = 0; look < 3; ++look) picture_->SetBitmapName(kArt + name, look);
      picture_->SetBitmapName(kArt + "img_hairStyle_none.bmp", 3);
      Invalidate();
      return 0;
    }
    default: return UIBitmapButton::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- UINewMakeCharWnd ----

void UINewMakeCharWnd::SetI16(size_t at, int v) {
  // Stores the low byte first: 4218 is 0x107A, so 0x7A goes to at and 0x10 to at + 1. The caller
  // must keep at + 1 inside the record.
  record_[at] = uint8_t(v);
  record_[at + 1] = uint8_t(v >> 8);
}

// The cast to int16_t brings back the sign, so bytes 0xFF and 0xFF read as -1 and not 65535.
int UINewMakeCharWnd::HairStyle() const { return int16_t(record_[86] | record_[87] << 8); }
int UINewMakeCharWnd::HairColour() const { return int16_t(record_[104] | record_[105] << 8); }

void UINewMakeCharWnd::OnCreate(int, int) {
  created_ = NowMs();
  const ui::WindowContext* c = Context();
  StartNewCharacterRecord(record_, c, facts_);
  // Needs the record filled in first, since job, sex and style are all read from it before the
  // style is replaced.
  if (facts_) SetI16(86, facts_->HeadStyle(int16_t(record_[84] | record_[85] << 8), record_[174], HairStyle()));

  auto button = [&](UIBitmapButton* b, int id, const std::string& stem, const char* const looks[3], int x, int y) {
    for (int look = 0; look < 3; ++look) b->SetBitmapName(kArt + stem + looks[look], look);
    // The minimum of 1 keeps a control from being created with no size when its bitmap reports
    // none.
    b->Create(std::max<int>(b->bitmapWidth, 1), std::max<int>(b->bitmapHeight, 1));
    b->Move(x, y);
    b->SetId(id);
    AddChild(b);
    return b;
  };
  static const char* const kBt[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  static const char* const kSex[3] = {"_off.bmp", "_over.bmp", "_press.bmp"};
  button(NewChild<UIBitmapButton>(), 180, "bt_close", kBt, 768, 9);
  // Each triple is id, x and message. The second button shares id 180 with the close button above,
  // so both leave through the same case.
  for (auto [id, x, message] : {std::array<int, 3>{179, 616, 3345}, std::array<int, 3>{180, 25, 3351}}) {
    auto* b = NewChild<UIBmpTextButton>();
    button(b, id, "bt_make", kBt, x, 379);
    b->text = MsgText(message);
    for (int look = 0; look < 3; ++look) b->AddCaptionLayout(look, 14, 0x313131, true, true, -1000, -1000);
  }
  name_ = NewChild<UIEditCtrl2>();
  name_->Create(130, 20);
  name_->Move(435, 268);
  // Leaves the last byte of the record's 24-byte name field free for a zero; SubmitNewCharacter
  // enforces the same limit.
  name_->maxLength = 23;
  AddChild(name_);
  for (int race = 0; race < 2; ++race) {
    auto* b = NewChild<UIDescriptRace>(race, facts_);
    const bool offered = race == 0 || DoramOffered();
    const std::string stem = race == 0 ? "img_human" : "img_doram";
    // A race that isn't offered shows one picture in every look, and HandleMsg ignores its clicks.
    const std::string off = offered ? stem + "_off.bmp" : "img_doram_comingSoon.bmp";
    const std::string on = offered ? stem + "_on.bmp" : "img_doram_comingSoon.bmp";
    b->SetBitmapName(kArt + off, 0);
    b->SetBitmapName(kArt + on, 1);
    b->SetBitmapName(kArt + on, 2);
    b->Create(std::max<int>(b->bitmapWidth, 1), std::max<int>(b->bitmapHeight, 1));
    b->Move(21, race == 0 ? 36 : 202);
    // Both race buttons carry id 199, so HandleMsg tells them apart by the sender pointer, as it
    // does for the two sex buttons under 520.
    b->SetId(199);
    AddChild(b);
    races_[size_t(race)] = b;
  }
  male_ = button(NewChild<UIBitmapButton>(), 520, "bt_male", kSex, 437, 59);
  male_->value = 1;
  female_ = button(NewChild<UIBitmapButton>(), 520, "bt_female", kSex, 500, 59);
  female_->value = 0;
  SetSexLooks();
  button(NewChild<UIBitmapButton>(), 222, "bt_leftTurn", kBt, 426, 179)->SetToolTip(MsgText(2174));
  button(NewChild<UIBitmapButton>(), 221, "bt_rightTurn", kBt, 551, 179)->SetToolTip(MsgText(2175));
  auto label = [&](int y, int message) {
    auto* l = NewChild<UIStaticText>();
    l->Create(100, 15);
    l->Move(609, y);
    l->SetTextColor(64, 64, 64);
    l->SetFont(0, 11, true, false);
    l->SetText(MsgText(message), false);
    AddChild(l);
  };
  label(46, 3346);
  for (int i = 0; i < 24; ++i) {
    auto* b = NewChild<UIHairStyleButton>(i, record_[174]);
    b->SetBitmapName(kArt + "bt_hairStyle_normal.bmp", 0);
    b->SetBitmapName(kArt + "bt_hairStyle_over.bmp", 1);
    b->SetBitmapName(kArt + "bt_hairStyle_select.bmp", 2);
    b->SetId(519);
    b->value = i;
    b->Create(36, 37);
    // Four to a row: index 6 is column 2 of row 1, so it lands at x 682, y 96.
    b->Move(i % 4 * 38 + 606, i / 4 * 37 + 59);
    AddChild(b);
    styles_[size_t(i)] = b;
  }
  styles_[0]->SendMsg(this, WindowMsg::Select, 1);
  label(287, 3347);
  for (int i = 0; i < 9; ++i) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "color%02d", i + 1);
    auto* b = NewChild<UIBmpRadioBtn>();
    b->Create(1, 1);
    static const char* const kColour[3] = {"_off.bmp", "_over.bmp", "_on.bmp"};
    for (int look = 0; look < 3; ++look) b->SetBitmap(kArt + stem + kColour[look], look);
    // Five to a row: index 4 sits at x 727, y 306, and index 5 drops to the next row at x 619, y
    // 330.
    b->Move(i * 27 - (i / 5) * 135 + 619, (i / 5) * 24 + 306);
    b->value = 490;
    AddChild(b);
    colours_[size_t(i)] = b;
  }
  // Has to follow the loop, because it messages all nine colour buttons without a null check.
  ChooseColour(0);
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(name_);
  firstDefaultId = 179;
}

void UINewMakeCharWnd::SetSexLooks() {
  // Only look 0 changes; the hover and press bitmaps stay as OnCreate set them.
  if (male_) male_->SetBitmapName(kArt + (record_[174] == 1 ? "bt_male_on.bmp" : "bt_male_off.bmp"), 0);
  if (female_) female_->SetBitmapName(kArt + (record_[174] == 0 ? "bt_female_on.bmp" : "bt_female_off.bmp"), 0);
}

void UINewMakeCharWnd::OnDraw() {
  if (const CBitmapRes* bg = ui_art::Bitmap(*this, kArt + "bg_makeBg.bmp")) DrawBitmap(0, 0, bg, false);
  else ClearDC(0xE8E0D8);
  DrawText(44, 17, MsgText(3355), 0, 0, 12, 0x5F5F5F, true, false);
  if (!facts_) return;
  const ui::WindowCharacterLook look = NewCharacterLook(record_, act_, created_);
  // Painted into the window's surface, body and head only.
  facts_->DrawCharacter(*this, look, 500, 228, 0);
}

void UINewMakeCharWnd::ChooseStyle(int index) {
  // The limit follows the job in the record, not race_. Nothing changes for an index out of range;
  // otherwise the record stores index + 1, so index 4 becomes style 5.
  const int job = int16_t(record_[84] | record_[85] << 8);
  if (index >= (IsDoramJob(job) ? kDoramStyles : kHumanStyles) || index < 0) return;
  for (UIHairStyleButton* b : styles_) b->SendMsg(this, WindowMsg::Select, b->Index() == index);
  SetI16(86, index + 1);
}

void UINewMakeCharWnd::ChooseColour(int index) {
  if (index < 0 || index > 8) return;
  for (int i = 0; i < 9; ++i) colours_[size_t(i)]->SendMsg(this, WindowMsg::Select, i == index);
  SetI16(104, index);
}

void UINewMakeCharWnd::ChooseSex(int sex) {
  if (sex == record_[174]) return;
  record_[174] = uint8_t(sex);
  SetSexLooks();
  for (UIHairStyleButton* b : styles_) {
    // The sex has to be set before SelectRow, which uses it to choose the picture's file name. The
    // chosen style number is kept.
    b->SetSex(sex);
    b->SendMsg(this, WindowMsg::SelectRow);
  }
}

void UINewMakeCharWnd::ChooseRace(int race) {
  if (race < 0 || race > 1) return;
  for (int k = 0; k < 2; ++k) {
    races_[size_t(k)]->SendMsg(this, WindowMsg::Select, k == race);
    races_[size_t(k)]->Invalidate();
  }
  race_ = race;
  // The two races have their own style limits, so a change of race goes back to style 1 and marks
  // button 0 to match.
  SetI16(86, 1);
  for (UIHairStyleButton* b : styles_) {
    b->SendMsg(this, WindowMsg::Select, b->Index() == 0);
    b->SetRace(race);
    b->SendMsg(this, WindowMsg::SelectRow);
  }
  // Storing the job is what makes ChooseStyle switch to the other limit, so it belongs with the
  // race change.
  SetI16(84, race == 0 ? 0 : 4218);
}

void UINewMakeCharWnd::OnProcess() {
  Invalidate();
  // The mask keeps the index at 0 or 1, because the Select case in HandleMsg stores race_ without
  // a range check; a value of 3 would pick entry 1.
  if (UIDescriptRace* chosen = races_[size_t(race_ & 1)]) chosen->Invalidate();
}

ui::WindowCharacterLook NewCharacterLook(const std::array<uint8_t, 175>& record, int action, uint32_t startTime) {
  ui::WindowCharacterLook look;
  look.sex = record[174];
  look.job = int16_t(record[84] | record[85] << 8);
  look.head = int16_t(record[86] | record[87] << 8);
  look.headPalette = int16_t(record[104] | record[105] << 8);
  look.action = action;
  look.startTime = startTime;
  look.layerOffsets = true;
  return look;
}

void StartNewCharacterRecord(std::array<uint8_t, 175>& record, const ui::WindowContext* context,
                             ui::LoginRoadFacts* facts) {
  auto set16 = [&record](size_t at, int v) {
    record[at] = uint8_t(v);
    record[at + 1] = uint8_t(v >> 8);
  };
  // Used as they stand when there is no context or the mode answers null: six fives for bytes 132
  // to 137 and style 1 from the last slot. A pointer that is returned must lead to at least eight
  // 32-bit values.
  int32_t inputs[8] = {5, 5, 5, 5, 5, 5, 0, 1};
  if (context)
    if (const auto* given = reinterpret_cast<const int32_t*>(context->mode.SendModeMsg(LoginModeMsg::MakeInputs)))
      std::memcpy(inputs, given, sizeof inputs);
  for (size_t i = 0; i < 6; ++i) record[132 + i] = uint8_t(inputs[i]);
  set16(86, inputs[7]);
  set16(104, 0);
  set16(106, 0);
  for (size_t at : {50u, 58u, 66u, 74u}) record[at] = 100;
  set16(92, 1);
  set16(94, 1);
  set16(84, 0);
  record[138] = uint8_t(facts ? facts->SelectedSlot() : 0);
  record[174] = uint8_t(context ? context->state.GetSex() : 0);
  // For sex 1, style 13 is replaced by 14. The test comes last because it needs both the style and
  // the sex already in the record.
  if (record[174] == 1 && int16_t(record[86] | record[87] << 8) == 13) set16(86, 14);
}

// Shared by two creation windows, with older choosing the order of checks. When older is set, link
// tags are looked for first and clear the field, and a short name still reaches the messages at
// the end; otherwise a short name returns at once.
void SubmitNewCharacter(UIWindow& window, UIEditCtrl& nameField, std::array<uint8_t, 175>& record,
                        ui::LoginRoadFacts* facts, bool older) {
  UIWindowMgr* m = window.Manager();
  const ui::WindowContext* c = window.Context();
  if (!m || !c) return;
  const std::string name = nameField.GetText();
  auto box = [&](int message) { m->ShowMessageBox(window.MsgText(message), 0, true, false, 0, kCaption, 280, 120, 0); };
  const bool linkTag = name.find("<ITEML>") != std::string::npos || name.find("</ITEML>") != std::string::npos;
  if (older && linkTag) {
    box(2812);
    nameField.SetText("");
    return;
  }
  bool tooShort = false;
  // The length counts bytes, so two double-byte characters already make 4.
  if (name.size() < 4) {
    box(21);
    if (!older) return;
    tooShort = true;
  }
  if (!tooShort && linkTag) return box(2812);
  // Stays true unless the language type is 1, so other clients may use bytes of 0x80 and above.
  bool ascii = true;
  if (window.LanguageType() == 1)
    ascii = std::none_of(name.begin(), name.end(), [](char ch) { return (uint8_t(ch) & 0x80) != 0; });
  // Without facts the word filter is skipped, but control characters are still refused.
  const bool clean = (!facts || facts->IsCleanName(name)) && !HasControlCharacter(name);
  const bool edge = CClientState::HasEdgeSpace(name);
  if (!tooShort && clean && ascii && !edge) {
    if (name.size() >= 24) {
      box(531);
      nameField.SetText("");
      return;
    }
    // Clearing all 24 bytes first removes the rest of a longer earlier name and ends the new one,
    // as at most 23 bytes are copied.
    std::memset(&record[108], 0, 24);
    std::memcpy(&record[108], name.data(), name.size());
    // Comes after the copy, so the record handed over already contains the name.
    if (facts) facts->SetPendingRecord(record.data());
    std::string lower = name;
    // The cast matters because tolower is undefined for negative char values, which bytes of 0x80
    // and above can be.
    for (char& ch : lower) ch = char(std::tolower(uint8_t(ch)));
    // "[gm" counts at positions 0 to 2: "ab[GM]" is caught and "abc[GM]" is not. A failed find
    // gives npos, which is far above 3. A hit returns before any mode message is sent.
    const bool reserved = name.find("모르바네") != std::string::npos || lower.find("morvane") != std::string::npos ||
                          lower.find("[gm") < 3;
    if (reserved) return;
    c->mode.SendModeMsg(LoginModeMsg::ShowMakeCharacter);
    // Must be a deferred deletion, since record can belong to this window and is still read below.
    m->PostDeleteWindow(&window);
  } else if (!tooShort) {
    // These tests are independent, so one name can bring up several boxes in turn.
    if (!clean) box(20);
    if (!ascii) box(190);
    if (edge) box(199);
  }
  // Reached after a refusal here as well as after success, so the mode gets the typed name and
  // choices either way. Both pointers lead to local data and are good only during the call.
  c->mode.SendModeMsg(LoginModeMsg::SetNewCharacterName, reinterpret_cast<intptr_t>(name.c_str()));
  int32_t inputs[8];
  // Slots 0 to 5 and slot 7 sit where StartNewCharacterRecord reads them back.
  for (size_t i = 0; i < 6; ++i) inputs[i] = record[132 + i];
  inputs[6] = int16_t(record[104] | record[105] << 8);
  inputs[7] = int16_t(record[86] | record[87] << 8);
  c->mode.SendModeMsg(LoginModeMsg::SetMakeInputs, reinterpret_cast<intptr_t>(inputs));
}

void UINewMakeCharWnd::Submit() {
  if (name_) SubmitNewCharacter(*this, *name_, record_, facts_, false);
}

intptr_t UINewMakeCharWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      Submit();
      return 0;
    case WindowMsg::Command:
      switch (a1) {
        case 179:
          // A double click on a race button is no submission.
          if (sender && (sender == races_[0] || (sender == races_[1] && DoramOffered()))) return 0;
          Submit();
          return 0;
        case 199:
          // The Doram button answers only while the Doram race is offered.
          if (sender == races_[0]) ChooseRace(0);
          else if (sender == races_[1] && DoramOffered()) ChooseRace(1);
          return 0;
        case 180:
          if (UIWindowMgr* m = Manager()) m->PostDeleteWindow(this);
          if (const ui::WindowContext* c = Context()) c->mode.SendModeMsg(LoginModeMsg::ButtonCommand, static_cast<int>(LoginCommand::CharacterSelect));
          return 0;
        case 210:
          // The colour buttons were given the value 490; a Command 210 with another value is
          // ignored.
          if (a2 != 490) return 0;
          for (int i = 0; i < 9; ++i)
            if (sender == colours_[size_t(i)]) ChooseColour(i);
          return 0;
        case 221:
          // The two turn buttons step act_ through 0 to 7 and wrap at both ends: 0 goes to 7 here,
          // and 7 goes to 0 in the next case. The preview reads it as the action.
          if (--act_ < 0) act_ = 7;
          return 0;
        case 222:
          if (++act_ >= 8) act_ = 0;
          return 0;
        case 519:
          // A sender of another type gives null and is ignored.
          if (auto* b = dynamic_cast<UIHairStyleButton*>(sender)) ChooseStyle(b->Index());
          return 0;
        case 520:
          if (sender == male_) ChooseSex(1);
          else if (sender == female_) ChooseSex(0);
          return 0;
        default: return 0;
      }
    case WindowMsg::Select:
      // Sets race_ alone; the record and the buttons change only through ChooseRace.
      race_ = static_cast<int>(a1);
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterMakeCharWindow(WindowRegistry& registry, ui::LoginRoadFacts* facts) {
  registry.Register(UINewMakeCharWnd::kWindowId,
                    WindowRow{[facts](UIWindowMgr& manager, int id) -> UIWindow* {
                                const ui::WindowContext& c = manager.Context();
                                // On a 1024 by 768 screen the window lands at x 115, y 103 and the
                                // backdrop at x -4, y 0.
                                const int sw = c.screen.Width(), sh = c.screen.Height();
                                // The translucent backdrop goes under the window and with it.
                                UIRPImageWnd* backdrop =
                                    IsWindowOpen(manager, id) ? nullptr
                                                          : AddBackgroundPicture(manager, kArt + "bg_back2.tga", 1,
                                                                                 1028, 768, (sw - 1028) / 2 - 2,
                                                                                 (sh - 768) / 2);
                                UIWindow* made = manager.RunStandardRow(
                                    id, [facts] { return new UINewMakeCharWnd(facts); }, 794, 422, (sw - 794) / 2,
                                    (sh - 422) / 2 - 70, -1);
                                if (backdrop) {
                                  // The backdrop is made before the window, so it is tied to the
                                  // window's serial once that is known, or removed if no window
                                  // was made.
                                  if (made) backdrop->FollowOwner(made->GetSerial());
                                  else manager.PostDeleteWindow(backdrop);
                                }
                                return made;
                              },
                              false});
}
