/*
 * Builds the pet, homunculus and mercenary windows and the monster report, and turns their buttons
 * into game-mode messages and data calls. The three companion windows fetch a new view of the unit
 * when they draw, so they keep little beyond their controls, some cached values and a pending
 * confirmation box. The answer to that box arrives later as command 483, and until then the pet
 * and homunculus windows drop nearly every other message. The monster report instead draws its own
 * copy of the last record it received. The helpers at the top build controls and hold the rename
 * checks that pet and homunculus share.
 */
#include "ui/info/UICompanionWnds.h"

#include <cstdio>
#include <ctime>

#include "resource/BitmapRes.h"
#include "script/SafeFormat.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIGauges.h"
#include "ui/controls/UIStatics.h"
#include "ui/dialogs/UINormalMB.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;
const char* const kMessageCaption = "메시지";

using ui_art::Ui;

// A bitmap button of three looks, added to the frame.
UIBitmapButton* ArtButton(UIFrameWnd& frame, int id, int x, int y, const std::string& normal,
                          const std::string& over, const std::string& pressed, const char* tip) {
  // The bitmap names are set before Create, because the button takes its size from the bitmap's
  // width and height.
  auto* button = frame.NewChild<UIBitmapButton>();
  button->SetBitmapName(normal, 0);
  button->SetBitmapName(over, 1);
  button->SetBitmapName(pressed, 2);
  button->Create(button->bitmapWidth, button->bitmapHeight);
  button->Move(x, y);
  button->SetId(id);
  if (tip) button->SetToolTip(tip);
  frame.AddChild(button);
  return button;
}

// "btn_x" + ".bmp", "_a.bmp", "_b.bmp" under the UI folder.
UIBitmapButton* SuffixButton(UIFrameWnd& frame, int id, int x, int y, const std::string& stem) {
  return ArtButton(frame, id, x, y, Ui(stem + ".bmp"), Ui(stem + "_a.bmp"), Ui(stem + "_b.bmp"), nullptr);
}

// The field accepts more than the 23 bytes that RenameSteps allows, so an overlong name can be
// typed and is then answered with a message.
UIEditCtrl2* NameField(UIFrameWnd& frame, int x, int y, const std::string& name) {
  auto* field = frame.NewChild<UIEditCtrl2>();
  field->Create(80, 16);
  field->Move(x, y);
  field->maxLength = 50;
  field->SetBackColor(232, 232, 232);
  field->SetText(name);
  frame.AddChild(field);
  return field;
}

// Returns the concrete bar type, so the caller can go on to attach the value sources that only
// that type has.
template <class Bar>
Bar* MakeBar(UIFrameWnd& frame, int x, int y, int width, int height) {
  auto* bar = frame.NewChild<Bar>();
  bar->Create(width, height);
  bar->Move(x, y);
  frame.AddChild(bar);
  return bar;
}

// One tag is enough, opening or closing, so half a link is caught as well.
bool HasItemLink(const std::string& text) {
  return text.find("<ITEML>") != std::string::npos || text.find("</ITEML>") != std::string::npos;
}

void ShowBox(UIWindow& window, const std::string& text, int buttons) {
  if (UIWindowMgr* manager = window.Manager())
    manager->ShowMessageBox(text, buttons, true, false, 0, kMessageCaption, 280, 120, 0);
}

// Returns the user's answer directly, unlike the OpenNormalMB boxes, whose answer comes back as a
// command. Without a manager the result is kAnswerCancel, which the dismissal commands do not take
// as consent because they test for kAnswerYes.
int Ask(UIWindow& window, const std::string& text) {
  UIWindowMgr* manager = window.Manager();
  return manager ? manager->ShowMessageBox(text, 2, true, false, 0, kMessageCaption, 280, 120, 0) : kAnswerCancel;
}

void Label(UIWindow& window, int x, int y, int message) {
  window.DrawText(x, y, window.MsgText(message), -1, 0, 12, 0, false, false);
}

// The format must consume exactly one long long, since the value goes to snprintf as that type.
void Number(UIWindow& window, int x, int y, long long value, bool rightAligned, const char* format = "%lld") {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  if (rightAligned)
    window.DrawTextRightAligned(x, y, text, -1, 0, 12, 0, false);
  else
    window.DrawText(x, y, text, -1, 0, 12, 0, false, false);
}

// Two 32-bit numbers need at most 11 + 3 + 11 = 25 characters, so the buffer holds any pair.
std::string PairText(int32_t current, int32_t maximum) {
  char text[48];
  std::snprintf(text, sizeof text, "%d / %d", current, maximum);
  return text;
}

// The status column of both companion windows.
void StatusColumn(UIWindow& window, const ui::CompanionView& unit) {
  // Rows are 18 pixels apart: the seven values run from y = 24 to y = 132, and the delay at y =
  // 150 continues the same spacing as an eighth row.
  for (int i = 0; i < 7; ++i) Number(window, 79, 24 + 18 * i, unit.status[i], true);
  Number(window, 79, 150, companion::CompanionDelayValue(unit.delay), true);
}

// The shared rename steps of the pet and the homunculus (name messages:
// too long, question). True when the name was taken.
bool RenameSteps(UIFrameWnd& window, UIEditCtrl2* field, const std::string& stored, int tooLong, int question,
                 ui::CompanionData& data) {
  const std::string name = field->GetText();
  // The length is counted in bytes, so 23 is the longest accepted, and a name in a multibyte
  // encoding reaches the limit with fewer characters. This refusal and the item link one leave the
  // typed text in the field to be corrected.
  if (name.size() >= 24) {
    ShowBox(window, window.MsgText(tooLong), 0);
    return false;
  }
  if (HasItemLink(name)) {
    ShowBox(window, window.MsgText(2812), 0);
    return false;
  }
  // Answering no puts the stored name back into the field, as the forbidden word check below does
  // too. That check runs after the question, so a confirmed name can still be refused.
  if (Ask(window, FormatDataText(window.MsgText(question), "s", name.c_str())) == kAnswerNo) {
    field->SetText(stored);
    return false;
  }
  if (data.HasForbiddenWord(name)) {
    ShowBox(window, window.MsgText(2948), 0);
    field->SetText(stored);
    return false;
  }
  return true;
}

// The window ids the companion windows close and open.
constexpr int kTradeWindow = WindowId::Exchange;

}  // namespace

void CheckCompanionLayout(WndInfo* info, int screenWidth, int screenHeight, int defaultHeight) {
  if (!info) return;
  // The whole rectangle has to lie on the screen. On a screen 1024 wide, a window 280 wide passes
  // at x = 744 and fails at x = 745. A rectangle that fails is replaced entirely, position and
  // size, rather than shifted or clipped.
  const bool inside = info->width > 0 && info->height > 0 && info->x >= 0 && info->y >= 0 &&
                      info->x <= screenWidth - info->width && info->y <= screenHeight - info->height;
  if (!inside) *info = WndInfo{150, 100, 280, defaultHeight};
}

// --- what the companion windows share ---

UICompanionFrame::~UICompanionFrame() {
  // The box was opened with this window as its owner, so one that is still pending must go when
  // the window does.
  if (confirm_ && Manager()) Manager()->PostDeleteWindow(confirm_);
}

// Does nothing until TakeLayout has received a record, as there is nowhere to write before that.
void UICompanionFrame::StoreLayout() {
  if (layout_) layout_->SetRect(WndInfo{x_, y_, width_, height_});
}

// The record arrives as a pointer inside a message argument. The window keeps it without owning
// it, so the record must stay valid for as long as StoreLayout may be called. A zero argument
// leaves the window where it is.
void UICompanionFrame::TakeLayout(intptr_t record, int defaultHeight) {
  layout_ = reinterpret_cast<LayoutRecord*>(record);
  if (!layout_) return;
  WndInfo rect = layout_->Rect();
  CheckCompanionLayout(&rect, Context()->screen.Width(), Context()->screen.Height(), defaultHeight);
  // The checked rectangle is written back first, so the record no longer holds a position off the
  // screen. Only the position is applied to the window here.
  layout_->SetRect(rect);
  Move(rect.x, rect.y);
}

// --- pet ---

void UIPetInfoWnd::OnCreate(int width, int height) {
  (void)height;
  firstDefaultId = 196;
  MakeCloseButton("", width);
  ui::PetView pet = data_.Pet();
  // An unnamed pet takes its job name. It is stored as well as shown, because Rename and later
  // reads go back to the data object and not to this local view.
  if (pet.name.empty()) {
    pet.name = data_.JobName(pet.classId);
    data_.SetPetName(pet.name);
  }
  name_ = NameField(*this, 135, 24, pet.name);
  ArtButton(*this, 179, 230, 21, Ui("btn_rewrite.bmp"), Ui("btn_rewrite_a.bmp"), Ui("btn_rewrite_b.bmp"), nullptr);
  // This invisible area and the arrow button below share id 263, so a click on either one opens
  // the menu.
  auto* area = NewChild<UINoneVisibleButton>();
  area->Create(120, 18);
  area->Move(150, 44);
  area->SetId(263);
  AddChild(area);
  UIBitmapButton* command =
      ArtButton(*this, 263, 0, 44, Ui("basic_interface\\txtbox_btn_a.bmp"), Ui("basic_interface\\txtbox_btn_b.bmp"),
                Ui("basic_interface\\txtbox_btn_c.bmp"), "Pet Command");
  // The final x depends on the width of the loaded bitmap: the right edge stays at 270, level with
  // the invisible area, so a button 20 pixels wide lands at 250.
  command->Move(270 - command->GetWidth(), 44);
  bar_ = MakeBar<UIPetInfoBarGraph>(*this, 145, 105, 120, 9);
  // This is a starting text; UpdateIntimacy replaces it when the current band has another message.
  // That call comes after the bar is made, because it also sets the bar's percentage.
  intimacyText_ = MsgText(676);
  UpdateIntimacy();
}

void UIPetInfoWnd::ShowName(const std::string& name) {
  if (name_) name_->SetText(name);
}

void UIPetInfoWnd::UpdateIntimacy() {
  const ui::PetView pet = data_.Pet();
  const companion::IntimacyBand band = companion::PetIntimacyBand(pet.intimacy, pet.displayJob);
  if (bar_) bar_->SetPercent(int32_t(companion::IntimacyPercent(band, pet.intimacy)));
  const std::string text = MsgText(band.message);
  // The bar follows every call, but the window is redrawn only when the intimacy text changes, so
  // small changes within one band do not repaint it.
  if (text != intimacyText_) {
    intimacyText_ = text;
    Invalidate();
  }
}

void UIPetInfoWnd::OnDraw() {
  ClearDC(0xFF000000 | ui_art::ColorChip(*this, 2, 2));
  const int top = DrawTitleBar(false, "");
  DrawBodyBack(top);
  if (const CBitmapRes* left = ui_art::Bitmap(*this, Ui("sysboxs_ld.bmp"))) DrawBitmap(0, height_ - left->GetHeight(), left, true);
  if (const CBitmapRes* right = ui_art::Bitmap(*this, Ui("sysboxs_rd.bmp")))
    DrawBitmap(width_ - right->GetWidth(), height_ - right->GetHeight(), right, true);
  Label(*this, 5, 2, 584);
  Label(*this, 100, 24, 407);
  Label(*this, 100, 44, 408);
  Label(*this, 100, 69, 585);
  Label(*this, 100, 89, 586);
  const ui::PetView pet = data_.Pet();
  Number(*this, 135, 44, pet.level, false);
  DrawText(145, 69, MsgText(companion::PetHungerMessage(pet.hunger)), -1, 0, 12, 0, false, false);
  DrawText(145, 89, intimacyText_, -1, 0, 12, 0, false, false);
  // Class ids from 1001 to 3998 and from 20021 to 31999 get the picture, the command strip and the
  // last two labels. Any other id, 4000 for instance, ends the drawing here with the name, level,
  // hunger and intimacy rows already done.
  const bool known = (pet.classId >= 1001 && pet.classId <= 3998) || (pet.classId >= 20021 && pet.classId <= 31999);
  if (!known) return;
  const std::string picture = data_.PetPicture(pet.classId, pet.accessory);
  if (!picture.empty())
    if (const CBitmapRes* bitmap = ui_art::Bitmap(*this, picture, false)) DrawBitmap(5, 21, bitmap, true);
  FillRect(160, 44, 110, 18, 0xFFFAE6E6);
  DrawTextCentered(206 - 55, 48, "< Command >", 110, 0, 12, 0, false);
  Label(*this, 100, 119, 597);
  Label(*this, 100, 139, pet.accessory ? 598 : 600);
}

// The command numbers are those RunCommand switches on. The third value is used by the evolution
// rows only, where it names the target, so each target gets a row of its own.
std::vector<PetMenuEntry> UIPetInfoWnd::MenuEntries() {
  std::vector<PetMenuEntry> entries = {{MsgText(592), 462, 0},
                                       {MsgText(593), 463, 0},
                                       {MsgText(595), 464, 0},
                                       {MsgText(594), 465, 0}};
  const int32_t egg = evolution_.EggItemId();
  std::vector<int32_t> targets;
  if (evolution_.Targets(egg, &targets))
    for (int32_t target : targets)
      entries.push_back({FormatDataText(MsgText(2568), "s", evolution_.TargetName(target).c_str()), 466, target});
  // The row appears only when this egg's pet supports automatic feeding; RunCommand decides
  // whether choosing it turns the feature on or off.
  if (evolution_.IsAutoFeedingPet(egg)) entries.push_back({MsgText(2577), 467, 0});
  return entries;
}

void UIPetInfoWnd::OpenMenu() {
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  UIWindow* list = manager->MakeWindow(WindowId::ComboBoxID);
  if (!list) return;
  // The rows below pass bare pointers into these strings, so the vector has to stay alive while
  // the messages are sent.
  const std::vector<PetMenuEntry> entries = MenuEntries();
  for (const PetMenuEntry& entry : entries)
    list->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(entry.text.c_str()), entry.command, entry.value);
  list->SendMsg(this, WindowMsg::SelectRow, 0);
  // Each row is 16 pixels high: the four fixed entries give 64, and two evolution targets plus the
  // feeding row make it 112.
  list->Resize(110, 16 * int(entries.size()));
  // The list is given this window's id, not a pointer. The chosen row comes back as ChooseListRow,
  // with its command and value, and goes on to RunCommand.
  list->SendMsg(this, WindowMsg::SetTarget, kWindowId);
  int x = 0, y = 0;
  GetAbsolutePos(&x, &y);
  // The list is placed in absolute coordinates: with this window at (150, 100) it opens at (310,
  // 144), next to the command strip.
  list->Move(x + 160, y + 44);
}

void UIPetInfoWnd::RunCommand(int command, int value) {
  UIWindowMgr* manager = Manager();
  if (manager) manager->DeleteWindow(WindowId::ComboBoxID);
  ui::ModeAccess& mode = Context()->mode;
  switch (command) {
    case 462:
      // Nothing is sent to the game from this case. It opens a box, unless one is already pending,
      // and HandleMsg sends pet command 1 once the answer is yes.
      if (data_.MailWindowOpen()) {
        Context()->chat.PrintChatLine(MsgText(2985), kRed);
        break;
      }
      if (manager && !confirm_) confirm_ = OpenNormalMB(*manager, {this, MsgText(601), 2, true, ""});
      break;
    case 463: mode.SendModeMsg(GameModeMsg::PetCommand, 2); break;
    case 464: mode.SendModeMsg(GameModeMsg::PetCommand, 4); break;
    case 465: mode.SendModeMsg(GameModeMsg::PetCommand, 3); break;
    case 466:
      // Intimacy must be above 900: 900 is refused with a chat line and 901 goes on.
      if (data_.Pet().intimacy <= 900) {
        Context()->chat.PrintChatLine(MsgText(2576), kRed);
        break;
      }
      if (manager)
        if (UIWindow* evolve = manager->MakeWindow(WindowId::PetEvolution))
          evolve->SendMsg(this, WindowMsg::ShowEvolution, evolution_.EggItemId(), value);
      // Closing goes through the normal command path, so it is recorded like a click on the close
      // button. It is the last step because the command deletes this window, and no member may be
      // used after it.
      SendMsg(this, WindowMsg::Command, 196);
      break;
    // The command is a toggle: a stored value of 1 sends false, and any other value sends true.
    case 467: data_.SendPetAutoFeeding(data_.Pet().autoFeeding != 1); break;
    default: break;
  }
}

void UIPetInfoWnd::Rename() {
  const ui::PetView pet = data_.Pet();
  if (!RenameSteps(*this, name_, pet.name, 682, 2931, data_)) return;
  const std::string name = name_->GetText();
  // The message carries a pointer into the local string, which stays valid throughout the call.
  // The stored name is changed right after, without waiting for a reply.
  Context()->mode.SendModeMsg(GameModeMsg::RenamePet, reinterpret_cast<intptr_t>(name.c_str()));
  data_.SetPetName(name);
  Invalidate();
}

intptr_t UIPetInfoWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  // While a box is pending, only messages from the box itself and the answer command 483 get
  // through. Everything else is dropped, layout and close commands included, so a second action
  // cannot start before the answer.
  if (confirm_ && sender != confirm_ && !(message == WindowMsg::Command && a1 == 483)) return 0;
  switch (message) {
    // Answered here so that the base class does not act on the default command.
    case WindowMsg::DefaultCommand:
      return 0;
    case WindowMsg::Command:
      // Only rename and close are recorded for replays here, whereas the homunculus and mercenary
      // windows record every command they receive.
      if (a1 == 179 || a1 == 196) RecordReplayEvent(int32_t(a1), int32_t(a2), 0, 0);
      switch (a1) {
        case 179: Rename(); break;
        case 196:
          if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
          break;
        case 263: OpenMenu(); break;
        case 483:
          if (a2 == kAnswerYes) {
            // The trade window is looked for when the answer arrives, not when the question is
            // asked, since it may have opened in between.
            if (Manager() && Manager()->GetWindow(kTradeWindow))
              Context()->chat.PrintChatLine(MsgText(3550), kRed);
            else
              Context()->mode.SendModeMsg(GameModeMsg::PetCommand, 1);
          }
          // Clearing the pointer reopens the window to other messages, so it has to happen for a
          // no as well as for a yes.
          confirm_ = nullptr;
          break;
        default: break;
      }
      return 0;
    case WindowMsg::Layout:
      TakeLayout(a1, 200);
      return 0;
    case WindowMsg::ChooseListRow:
      RunCommand(int(a1), int(a2));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- homunculus ---

void UIHomunInfoWnd::OnCreate(int width, int height) {
  (void)height;
  firstDefaultId = 196;
  MakeCloseButton("", width);
  ui::CompanionView unit = data_.Homunculus();
  if (unit.name.empty()) {
    unit.name = data_.JobName(unit.classId);
    data_.SetHomunName(unit.name);
  }
  name_ = NameField(*this, 135, 22, unit.name);
  SuffixButton(*this, 286, 187, 44, "btn_del");
  SuffixButton(*this, 284, 232, 44, "btn_skill");
  SuffixButton(*this, 285, 210, 105, "btn_feed");
  SuffixButton(*this, 179, 232, 21, "btn_rewrite");
  firstBar_ = MakeBar<UIBarGraphHomun>(*this, 117, 73, 157, 9);
  // The bar calls these sources for its values, so changes in the data need no update from here.
  // They capture this, so the bar must not call them after the window is gone.
  firstBar_->SetValueSources([this] { return int64_t(data_.Homunculus().first[0]); },
                             [this] { return int64_t(data_.Homunculus().first[1]); });
  secondBar_ = MakeBar<UIBarGraphHomun>(*this, 117, 88, 157, 9);
  secondBar_->SetValueSources([this] { return int64_t(data_.Homunculus().second[0]); },
                              [this] { return int64_t(data_.Homunculus().second[1]); });
  // The experience is set now and then only by the homunculus's packets.
  experienceBar_ = MakeBar<UIINT64BarGraph>(*this, 101, 119, 102, 6);
  experienceBar_->SetValue(unit.experience[0], unit.experience[1]);
  experienceBar_->noWarning = 1;
  hungerBar_ = MakeBar<UIBarGraph4>(*this, 101, 145, 102, 6);
  // The bar is given the addresses of the two hunger_ members and reads them later. They must
  // remain members of the window, and OnProcess must keep copying the current values into them.
  hungerBar_->SetValueSource(&hunger_[0], &hunger_[1]);
  hungerBar_->noWarning = 0;
  MakeCheckBox(208, 12, 12, "", 210, 142, unit.autoFeeding != 0, nullptr);
  // Fills the hunger values once now, so the bar does not have to wait for the first regular call.
  OnProcess();
}

void UIHomunInfoWnd::OnProcess() {
  const ui::CompanionView unit = data_.Homunculus();
  hunger_[0] = unit.hunger[0];
  hunger_[1] = unit.hunger[1];
}

void UIHomunInfoWnd::ShowExperience(int64_t experience, int64_t needed) {
  if (experienceBar_) experienceBar_->SetValue(experience, needed);
}

void UIHomunInfoWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  if (const CBitmapRes* back = ui_art::Bitmap(*this, Ui("basic_interface\\homuninfo_bg.bmp"))) DrawBitmap(0, 0, back, false);
  FillRoundBox(0, height_ - 40, width_, 40, 0xFFFFFF);
  Label(*this, 5, 2, 936);
  Label(*this, 100, 24, 407);
  Label(*this, 100, 47, 408);
  Label(*this, 100, 105, 1019);
  Label(*this, 100, 131, 585);
  Label(*this, 100, 159, 586);
  DrawText(140, 159, ":", -1, 0, 12, 0, false, false);
  const ui::CompanionView unit = data_.Homunculus();
  StatusColumn(*this, unit);
  Number(*this, 135, 47, unit.level, false);
  // A class id of -1 ends the drawing after the labels, the status column and the level; the
  // remaining values are left out.
  if (unit.classId == -1) return;
  Number(*this, 205, 104, unit.experience[1], true);
  DrawTextRightAligned(200, 130, PairText(unit.hunger[0], 100), -1, 0, 12, 0, false);
  DrawText(150, 159, MsgText(companion::HomunIntimacyMessage(unit.intimacy)), -1, 0, 12, 0, false, false);
  // The wrapping width runs from the text's own x to the window's right edge, so a window 280 wide
  // leaves 55 pixels.
  DrawWrappedText(225, 136, MsgText(3279), width_ - 225, 0, 0, 0, 12, 0, false);
  DrawWrappedText(8, 180, MsgText(3284), width_ - 16, 0, 0, 0, 12, kRed, false);
}

void UIHomunInfoWnd::Rename() {
  const ui::CompanionView unit = data_.Homunculus();
  if (!RenameSteps(*this, name_, unit.name, 938, 2977, data_)) return;
  const std::string name = name_->GetText();
  Context()->mode.SendModeMsg(GameModeMsg::RenameHomunculus, reinterpret_cast<intptr_t>(name.c_str()));
  data_.SetHomunName(name);
  Invalidate();
}

intptr_t UIHomunInfoWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  // The same gate as in the pet window: only the pending box and its answer get through.
  if (confirm_ && sender != confirm_ && !(message == WindowMsg::Command && a1 == 483)) return 0;
  UIWindowMgr* manager = Manager();
  switch (message) {
    case WindowMsg::DefaultCommand:
      return 0;
    case WindowMsg::Layout:
      TakeLayout(a1, 180);
      return 0;
    case WindowMsg::Command:
      // Recorded before the switch, so a command without a case of its own is recorded too.
      RecordReplayEvent(int32_t(a1), int32_t(a2), 0, 0);
      switch (a1) {
        case 179: Rename(); break;
        case 196:
          if (manager) manager->DeleteWindow(kWindowId);
          break;
        case 208: data_.SendHomunAutoFeeding(a2 >= 1); break;
        case 284:
          // DeleteWindow's result doubles as the test for an open list: if one was closed the
          // click is done, otherwise a new one is made.
          if (manager && !manager->DeleteWindow(WindowId::HomunculusSkillList)) manager->MakeWindow(WindowId::HomunculusSkillList);
          break;
        case 285:
          if (manager && !confirm_) confirm_ = OpenNormalMB(*manager, {this, MsgText(601), 2, true, ""});
          break;
        case 286:
          // This question is answered on the spot through Ask, so it never sets confirm_. On yes
          // the game is told first, then the local data is cleared, then the windows that show it
          // are closed.
          if (Ask(*this, MsgText(955)) == kAnswerYes) {
            Context()->mode.SendModeMsg(GameModeMsg::HomunculusCommand, 2);
            data_.ClearHomunculus();
            if (manager) {
              manager->DeleteWindow(WindowId::HomunculusSkillList);
              manager->DeleteWindow(kWindowId);  // this window goes last
            }
          }
          break;
        case 483:
          if (a2 == kAnswerYes) {
            if (manager && manager->GetWindow(kTradeWindow))
              Context()->chat.PrintChatLine(MsgText(3551), kRed);
            else
              Context()->mode.SendModeMsg(GameModeMsg::HomunculusCommand, 1);
          }
          // The deletion is posted before the pointer is dropped, because the destructor can only
          // reach a box that confirm_ still names.
          if (manager && confirm_) manager->PostDeleteWindow(confirm_);
          confirm_ = nullptr;
          break;
        default: break;
      }
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- mercenary ---

void UIMerInfoWnd::OnCreate(int width, int height) {
  (void)height;
  firstDefaultId = 196;
  MakeCloseButton("", width);
  SuffixButton(*this, 345, 187, 44, "btn_fired");
  SuffixButton(*this, 344, 232, 44, "btn_skill");
  bars_[0] = MakeBar<UIBarGraphPlayer>(*this, 117, 73, 85, 9);
  bars_[0]->SetValueSources([this] { return int64_t(data_.Mercenary().first[0]); },
                            [this] { return int64_t(data_.Mercenary().first[1]); });
  bars_[1] = MakeBar<UIBarGraphPlayer>(*this, 117, 88, 85, 9);
  bars_[1]->SetValueSources([this] { return int64_t(data_.Mercenary().second[0]); },
                            [this] { return int64_t(data_.Mercenary().second[1]); });
}

// Nothing needs copying on a tick, because both bars fetch their values through the sources set in
// OnCreate.
void UIMerInfoWnd::OnProcess() {}

void UIMerInfoWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  if (const CBitmapRes* back = ui_art::Bitmap(*this, Ui("basic_interface\\homuninfo_bg.bmp"))) DrawBitmap(0, 0, back, false);
  const ui::CompanionView unit = data_.Mercenary();
  Label(*this, 5, 2, companion::MercTitleMessage(unit.classId));
  Label(*this, 100, 24, 407);
  Label(*this, 100, 47, 408);
  Label(*this, 100, 111, 1184);
  Label(*this, 100, 135, 1185);
  Label(*this, 100, 159, 1186);
  Label(*this, 230, 133, 1187);
  StatusColumn(*this, unit);
  // The name is drawn twice, grey one pixel to the right and then black on top, which gives it a
  // shadow. The order matters, since the second drawing covers the first.
  DrawText(136, 24, unit.name, -1, 0, 12, 0x646464, false, false);
  DrawText(135, 24, unit.name, -1, 0, 12, 0, false, false);
  Number(*this, 135, 47, unit.level, false);
  if (unit.classId == -1) return;
  DrawText(218, 70, PairText(unit.first[0], unit.first[1]), -1, 0, 12, 0, false, false);
  DrawText(218, 85, PairText(unit.second[0], unit.second[1]), -1, 0, 12, 0, false, false);
  // The contract's end in local time, the message text as the format (strftime).
  const std::time_t end = static_cast<std::time_t>(unit.contractEnd);
  std::tm local{};
  char text[128] = {};
  // The buffer starts zeroed, so an end time that cannot be converted to local time draws as an
  // empty text.
  if (localtime_r(&end, &local)) std::strftime(text, sizeof text, MsgText(1260), &local);
  DrawText(155, 111, text, -1, 0, 12, kRed, false, false);
  Number(*this, 170, 133, unit.counters[0], false);
  Number(*this, 170, 157, unit.counters[1], false);
  Number(*this, 245, 157, unit.counters[2], false);
}

intptr_t UIMerInfoWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  UIWindowMgr* manager = Manager();
  // There is no gate for a pending box here, because this window asks its one question through Ask
  // and never opens a box that answers later.
  switch (message) {
    case WindowMsg::DefaultCommand:
      return 0;
    case WindowMsg::Layout:
      TakeLayout(a1, 180);
      return 0;
    case WindowMsg::Command:
      RecordReplayEvent(int32_t(a1), int32_t(a2), 0, 0);
      switch (a1) {
        // The mercenary has no name field, so the id used for renaming in the other two windows
        // only causes a redraw here.
        case 179: Invalidate(); break;
        case 196:
          if (manager) manager->DeleteWindow(kWindowId);
          break;
        case 344:
          if (manager && !manager->DeleteWindow(WindowId::MercenarySkillList)) manager->MakeWindow(WindowId::MercenarySkillList);
          break;
        case 345:
          if (Ask(*this, MsgText(1370)) == kAnswerYes) {
            Context()->mode.SendModeMsg(GameModeMsg::MercenaryCommand, 2);
            data_.ClearMercenary();
            if (manager) {
              manager->DeleteWindow(WindowId::MercenarySkillList);
              manager->DeleteWindow(kWindowId);
            }
          }
          break;
        default: break;
      }
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- monster report ---

bool MonsterRecord::Read(const uint8_t* data, size_t length, MonsterRecord* out) {
  // The 29 bytes are the fields up to offset 19 plus nine single-byte rates at 20 to 28. The first
  // two bytes are not read. On failure the output is left untouched.
  if (!data || length < 29 || !out) return false;
  // Joins two bytes, low byte first, whatever the alignment or the host's byte order: 0x34 0x12
  // becomes 0x1234, and 0xFF 0xFF becomes -1.
  const auto i16 = [data](size_t at) { return int16_t(uint16_t(data[at] | data[at + 1] << 8)); };
  out->classId = i16(2);
  out->level = i16(4);
  out->size = i16(6);
  // Each byte is widened to uint32_t before the shift; as a plain int, a top byte of 0x80 or more
  // shifted by 24 would not fit.
  out->hp = int32_t(uint32_t(data[8]) | uint32_t(data[9]) << 8 | uint32_t(data[10]) << 16 | uint32_t(data[11]) << 24);
  out->value12 = i16(12);
  out->race = i16(14);
  out->value16 = i16(16);
  out->element = i16(18);
  for (size_t i = 0; i < 9; ++i) out->rates[i] = data[20 + i];
  return true;
}

void UIMonsterInfoWnd::OnCreate(int width, int height) {
  // The target is taken once, at creation, so the window goes on naming the same actor if another
  // report is requested later.
  actorId_ = data_.ReportTarget();
  ArtButton(*this, 179, width - 46, height - 24, Ui("btn_ok.bmp"), Ui("btn_ok_a.bmp"), Ui("btn_ok_b.bmp"), nullptr);
  firstDefaultId = 179;
}

// Cuts the name at the first '#', so "Wolf#2" shows as "Wolf"; a name without one is returned
// whole.
std::string UIMonsterInfoWnd::MonsterName() {
  std::string name = data_.ActorName(actorId_);
  const size_t hash = name.find('#');
  if (hash != std::string::npos) name.resize(hash);
  return name;
}

void UIMonsterInfoWnd::OnDraw() {
  ClearDC(0xFF000000 | ui_art::ColorChip(*this, 2, 2));
  const int top = DrawTitleBar(false, "");
  DrawBodyBack(top);
  DrawButtonBar(2);
  DrawText(17, 3, MsgText(406), -1, 0, 12, 0xFFFFFF, false, false);
  DrawText(16, 2, MsgText(406), -1, 0, 12, 0, false, false);
  const auto text = [this](int x, int y, const std::string& value) { DrawText(x, y, value, -1, 0, 12, 0, false, false); };
  // Zero stands for no message here and gives an empty text, so message number 0 is never looked
  // up.
  const auto message = [this](int number) { return number ? std::string(MsgText(number)) : std::string(); };
  text(120, 30, MsgText(407));
  // The 95 pixel limit belongs with the test for 96 in OnMouseHover, which offers the full name
  // when it is too wide for this space. Change both together.
  text(160, 30, MakeShortDisplayText(95, MonsterName(), 0, 12, false));
  text(120, 50, MsgText(408));
  text(160, 50, std::to_string(record_.level));
  text(120, 70, MsgText(409));
  text(160, 70, std::to_string(record_.hp));
  text(120, 90, MsgText(3910));
  text(160, 90, std::to_string(record_.value12));
  text(260, 30, MsgText(410));
  text(300, 30, message(companion::MonsterSizeMessage(record_.size)));
  text(260, 50, MsgText(411));
  text(300, 50, message(companion::MonsterRaceMessage(record_.race)));
  text(260, 70, MsgText(413));
  text(300, 70, message(companion::MonsterElementMessage(record_.element)));
  text(260, 90, MsgText(412));
  text(300, 90, std::to_string(record_.value16));
  const uint32_t border = ui_art::ColorChip(*this, 22, 2);
  const uint32_t inside = ui_art::ColorChip(*this, 2, 2);
  for (int i = 0; i < 9; ++i) {
    // The nine boxes fill three columns from top to bottom: i = 5 is column 1, row 2, which gives
    // x = 200 and y = 146.
    const int x = 120 + 80 * (i / 3), y = 110 + 18 * (i % 3);
    FillRect(x, y, 70, 16, 0xFF000000 | border);
    FillRect(x + 1, y + 1, 68, 14, 0xFF000000 | inside);
    // The nine labels are consecutive messages from 3898 to 3906, in the same order as the rates
    // in the record.
    const std::string label = std::string(MsgText(3898 + i)) + ":" + std::to_string(record_.rates[i]);
    // Centres the label in its box of 70: a text 40 pixels wide starts 15 pixels in.
    DrawText(x + (70 - GetTextWidth(label, -1, 0, 12, false, false)) / 2, y + 2, label, -1, 0, 12, border, false, false);
  }
  const std::string job = data_.JobName(record_.classId);
  char spr[128], act[128];
  std::snprintf(spr, sizeof spr, "몬스터\\%s.spr", job.c_str());
  std::snprintf(act, sizeof act, "몬스터\\%s.act", job.c_str());
  ui::UiResources& resources = Context()->resources;
  // Both the sprite and its action file must exist before either is loaded; otherwise the report
  // is shown without a picture.
  if (resources.Exists(spr) && resources.Exists(act))
    DrawActSprite(resources.GetSprite(spr), resources.GetAction(act), 2, 19, 116, 152, 0, true, nullptr, nullptr, 2);
}

void UIMonsterInfoWnd::OnMouseHover(int x, int y) {
  // The area matches the name's line: x from 161 to 259 and y from 31 to 41, in window
  // coordinates. They are turned into absolute ones for the balloon below.
  if (!(160 < x && x < 260 && 30 < y && y <= 41)) return;
  const std::string name = MonsterName();
  if (GetTextWidth(name, -1, 0, 12, false, false) < 96) return;
  int sx = 0, sy = 0;
  GetAbsolutePos(&sx, &sy);
  Context()->mode.ShowBalloonText(name, sx + x, sy + y, -1, false, false);
}

intptr_t UIMonsterInfoWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  switch (message) {
    case WindowMsg::MonsterRecord:
      // The packet's bytes and their count: the window reads its own copy of
      // the fields (the bytes lie where they were received, unaligned).
      if (MonsterRecord record; MonsterRecord::Read(reinterpret_cast<const uint8_t*>(a1), size_t(a2), &record))
        record_ = record;
      // A record that is missing or too short leaves the previous one in place, and the redraw is
      // requested either way.
      Invalidate();
      return 0;
    case WindowMsg::Command:
      // The deletion is posted because this handler is still running on the object that is to be
      // deleted.
      if (a1 == 179 && Manager()) Manager()->PostDeleteWindow(this);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// The lambdas keep bare pointers and dereference them whenever a window is made. Both objects must
// therefore exist by then and outlive the windows, which work on them by reference.
void RegisterCompanionWindows(WindowRegistry& registry, ui::CompanionData* data, ui::PetEvolution* evolution) {
  registry.RegisterClass("UIPetInfoWnd", [data, evolution](int) -> UIWindow* { return new UIPetInfoWnd(*data, *evolution); });
  registry.RegisterClass("UIHomunInfoWnd", [data](int) -> UIWindow* { return new UIHomunInfoWnd(*data); });
  registry.RegisterClass("UIMerInfoWnd", [data](int) -> UIWindow* { return new UIMerInfoWnd(*data); });
  registry.RegisterClass("UIMonsterInfoWnd", [data](int) -> UIWindow* { return new UIMonsterInfoWnd(*data); });
}
