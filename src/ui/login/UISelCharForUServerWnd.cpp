#include "ui/login/UISelCharForUServerWnd.h"

#include <algorithm>

#include "requests/login/LoginRequests.h"
#include "resource/BitmapRes.h"
#include "shell/LoginModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/npc/UISystemWnds.h"

static_assert(UISelCharForUServerWnd::kMaxTicked == int(requests::kKeptCharacters));

namespace {

constexpr const char* kCaption = "메시지";

}  // namespace

// The balloon is a top window of the manager: the manager deletes it with the
// other windows, or the window does when it closes itself.
UISelCharForUServerWnd::~UISelCharForUServerWnd() = default;

uint8_t* UISelCharForUServerWnd::RecordOf(int slot) const {
  const ui::WindowContext* c = Context();
  return c ? reinterpret_cast<uint8_t*>(c->mode.SendModeMsg(LoginModeMsg::CharacterBySlot, slot)) : nullptr;
}

// Every figure wears the account's sex, whatever a record's own sex byte says.
int32_t UISelCharForUServerWnd::AccountSex() const {
  const ui::WindowContext* c = Context();
  return c ? c->state.GetSex() : 0;
}

void UISelCharForUServerWnd::OnCreate(int width, int height) {
  // The window has room for two rows of nine: a longer list is cut there.
  count_ = std::clamp(choice_ ? choice_->CharacterCount() : 0, 0, kMaxCharacters);
  perRow_ = count_ > 12 ? 9 : 6;
  start_ = NowMs();
  UIBitmapButton* ok = AddStemButton(*this, kOk, "btn_ok");
  ok->Move(width - 46, height - 24);
  firstDefaultId = kOk;
  for (int s = 0; s < count_; ++s) {
    auto* box = NewChild<UICheckBox>();
    box->Create(10, 10);
    const std::string ticked = ui_art::Ui("checkbox_1.bmp");
    box->SetBitmaps(ticked, ui_art::Ui("checkbox_0.bmp"));
    // The box keeps its ten rows and reaches three pixels past its art, so
    // a click just right of the picture still ticks it.
    const CBitmapRes* art = ui_art::Bitmap(*box, ticked);
    box->Resize((art ? art->GetWidth() : 0) + 3, 10);
    box->Move(-100, -100);
    AddChild(box);
    boxes_[size_t(s)] = box;
    hidden_[size_t(s)] = true;
  }
  const int32_t sex = AccountSex();
  for (int s = 0; s < count_; ++s) {
    uint8_t* raw = RecordOf(s);
    CharacterSlotRecord r;
    if (!r.Read(raw)) continue;
    const int column = s % perRow_, row = s / perRow_;
    boxes_[size_t(s)]->Move(column * 81 + 63, row * 149 + 77);
    hidden_[size_t(s)] = false;
    // The head number the head path settles on goes back into the login
    // mode's record.
    if (!road_) continue;
    const int32_t head = road_->HeadStyle(r.job, sex, r.hairStyle);
    if (head != r.hairStyle) {
      const auto settled = static_cast<uint16_t>(head);
      raw[86] = static_cast<uint8_t>(settled & 0xFF);
      raw[87] = static_cast<uint8_t>(settled >> 8);
    }
  }
}

void UISelCharForUServerWnd::OnDraw() {
  const char* background = count_ > 12 ? "login_interface\\selCharForIntergration2.bmp"
                                       : "login_interface\\selCharForIntergration.bmp";
  if (const CBitmapRes* bg = ui_art::Bitmap(*this, ui_art::Ui(background)))
    DrawBitmap(0, 0, bg, false);
  else
    ClearDC(0xF0F0F0);
  if (!road_) return;
  const int32_t sex = AccountSex();
  for (int s = 0; s < count_; ++s) {
    if (hidden_[size_t(s)]) continue;
    CharacterSlotRecord r;
    if (!r.Read(RecordOf(s))) continue;
    ui::WindowCharacterLook look;
    look.sex = sex;
    look.job = r.job;
    look.bodyStyle = r.bodyStyle;
    look.head = r.hairStyle;
    look.headgearLower = r.headLower;
    look.headgearUpper = r.headUpper;
    look.headgearMiddle = r.headMiddle;
    look.garment = r.garment;
    // A costume job without a body style wears clothes colour 1 at least.
    look.bodyPalette = r.bodyStyle <= 0 && r.job >= 4001 && r.job <= 4007 ? std::max<int>(r.bodyColour, 1) : r.bodyColour;
    look.headPalette = r.hairColour;
    look.startTime = start_;
    look.fixedLayers = true;
    road_->DrawCharacter(*this, look, s % perRow_ * 81 + 68, s / perRow_ * 149 + 191, 1);
  }
}

void UISelCharForUServerWnd::OnMouseMove(int x, int y) {
  ShowCharInfoBalloon(x, y, -1);
  UIFrameWnd::OnMouseMove(x, y);
}

void UISelCharForUServerWnd::ShowCharInfoBalloon(int x, int y, int32_t colour) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (!balloon_) {
    balloon_ = new UICharInfoBalloonText;
    m->Adopt(balloon_);
    balloon_->Create(140, 200);
    m->AddWindow(balloon_);
  }
  balloon_->Move(-400, -400);
  lines_.clear();
  const bool over = x >= 27 && x < GetWidth() - 26 && ((y >= 95 && y <= 210) || (y >= 250 && y <= 364));
  // The column is clamped to the row: a wide window never reaches into the next row's slots.
  const int column = std::min((x - 27) / 81, perRow_ - 1);
  const int slot = over ? (y - 95) / 135 * perRow_ + column : -1;
  CharacterSlotRecord r;
  // The login mode finds the record by its slot byte: slots need not be filled in order.
  if (slot < 0 || !r.Read(RecordOf(slot))) {
    m->PostDeleteWindow(balloon_);
    balloon_ = nullptr;
    return;
  }
  // The job is named with the player's own sex (-1), as the list shows it.
  const std::string job = road_ ? road_->JobName(r.job, -1) : std::to_string(r.job);
  const std::pair<const char*, std::string> rows[] = {
      {"Name", r.name},
      {"Job", job},
      {"Lv. ", std::to_string(r.baseLevel)},
      {"EXP", std::to_string(static_cast<int32_t>(r.baseExp))},
      {"HP", std::to_string(r.hp)},
      {"SP", std::to_string(r.sp)},
      {"STR", std::to_string(r.stats[0])},
      {"AGI", std::to_string(r.stats[1])},
      {"VIT", std::to_string(r.stats[2])},
      {"INT", std::to_string(r.stats[3])},
      {"DEX", std::to_string(r.stats[4])},
      {"LUK", std::to_string(r.stats[5])},
  };
  for (const auto& [label, value] : rows) {
    lines_.push_back(label);
    lines_.push_back(value);
  }
  balloon_->SetLines(lines_);
  // The colour comes as 0x00BBGGRR: red and blue change places.
  const uint32_t given = static_cast<uint32_t>(colour);
  balloon_->textColour = (given & 0xFF) << 16 | (given & 0xFF00) | (given >> 16 & 0xFF);
  balloon_->shadowColour = 0;
  balloon_->Resize(std::max(140, GetTextWidth(r.name, 0, 0, 12, false, false) + 60), 200);
  balloon_->SetFillColor(0x88000000);
  int sx = 0, sy = 0;
  GetAbsolutePos(&sx, &sy);
  // At most three pixels stick out past any screen edge.
  const int bx = std::clamp(sx + x + 20, -3, std::max(-3, m->ScreenWidth() - balloon_->GetWidth() + 3));
  const int by = std::clamp(sy + y, -3, std::max(-3, m->ScreenHeight() - balloon_->GetHeight() + 3));
  balloon_->Move(bx, by);
}

void UISelCharForUServerWnd::Confirm() {
  UIWindowMgr* m = Manager();
  // The characters not kept are deleted: Enter answers no.
  if (!m || m->ShowMessageBox(MsgText(1211), 2, false, false, 0, kCaption, 280, 120, 0) != kAnswerYes) return;
  std::vector<uint32_t> ids;
  for (int s = 0; s < count_ && ids.size() < size_t(kMaxTicked); ++s) {
    if (!tickedSlots_[size_t(s)]) continue;
    CharacterSlotRecord r;
    if (r.Read(RecordOf(s))) ids.push_back(r.id);
  }
  if (ids.empty()) {
    m->ShowMessageBox(MsgText(1217), 0, true, true, 0, kCaption, 280, 120, 0);
    return;
  }
  const ui::WindowContext* c = Context();
  const requests::Packet packet = requests::RequestKeepCharacters(c ? c->state.Character().accountId : 0, ids);
  if (c) c->commands.Send(packet.data(), packet.size());
  if (balloon_) m->PostDeleteWindow(balloon_);
  balloon_ = nullptr;
  m->PostDeleteWindow(this);
}

intptr_t UISelCharForUServerWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                           intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (a1 == kOk) {
    Confirm();
  } else if (a1 == kCheckBox) {
    const auto it = std::find(boxes_.begin(), boxes_.begin() + count_, sender);
    if (it == boxes_.begin() + count_) return 0;
    const size_t slot = size_t(it - boxes_.begin());
    const bool now = a2 != 0;
    if (now == tickedSlots_[slot]) return 0;
    tickedSlots_[slot] = now;
    ticked_ += now ? 1 : -1;
    if (ticked_ > kMaxTicked) {
      if (UIWindowMgr* m = Manager()) m->ShowMessageBox(MsgText(1212), 0, true, true, 0, kCaption, 280, 120, 0);
      boxes_[slot]->SetCheck(0);
    }
  }
  return 0;
}

void RegisterCharacterChoiceWindow(WindowRegistry& registry, ui::CharacterChoiceFacts* choice,
                                   ui::LoginRoadFacts* road) {
  registry.RegisterClass("UISelCharForUServerWnd",
                         [choice, road](int) { return new UISelCharForUServerWnd(choice, road); });
  // The window is sized by the list: 783 wide above twelve characters.
  registry.Register(WindowId::SelectCharacterForServer,
                    WindowRow{[choice, road](UIWindowMgr& m, int id) -> UIWindow* {
                                m.DeleteWindow(id);
                                const int count = choice ? choice->CharacterCount() : 0;
                                const int width = UISelCharForUServerWnd::WidthFor(count);
                                return m.RunStandardRow(
                                    id, [choice, road] { return new UISelCharForUServerWnd(choice, road); }, width,
                                    400, (m.ScreenWidth() - width) / 2, (m.ScreenHeight() - 400) / 2, -1);
                              },
                              true});
}
