/*
 * Paints one party member's row as a small window that can be dragged, and reports where it is let
 * go. The gauge child holds the HP and SP values, which OnDraw reads back to print as numbers. On
 * release the row number goes to the messenger window, which handles the drop.
 */
#include "ui/party/UIDragMiniPartyWnd.h"

#include <cstdio>
#include <string>

#include "state/ClientState.h"
#include "ui/controls/UIGauges.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/messenger/UIMessengerGroupWnd.h"
#include "ui/party/PartyMemberActions.h"

namespace {

// The messenger's party-row layouts of its two size modes.
struct RowLayout {
  int iconX, iconY;
};
constexpr RowLayout kRowLayouts[2] = {{2, 4}, {1, 0}};

const std::string kPartyArt = "renewalparty\\";

}  // namespace

// Any size mode other than 1 becomes 0, so sizeMode_ is always a valid index into the two row
// layouts.
UIDragMiniPartyWnd::UIDragMiniPartyWnd(ui::MessengerFacts& facts, const MemberInfo& member, int row, int sizeMode)
    : facts_(facts), member_(member), row_(row), sizeMode_(sizeMode == 1 ? 1 : 0) {}

void UIDragMiniPartyWnd::OnCreate(int, int) {
  // A second call keeps the existing gauge and its values.
  if (gauge_) return;
  gauge_ = NewChild<UIPcGage>();
  gauge_->Create(62, 5);
  gauge_->Move(54, 25);
  AddChild(gauge_);
}

void UIDragMiniPartyWnd::MoveGauge(int x, int y) {
  if (gauge_) gauge_->Move(x, y);
}

void UIDragMiniPartyWnd::SetHp(int32_t value, int32_t maximum) {
  if (gauge_) gauge_->SetHp(value, maximum);
}

void UIDragMiniPartyWnd::SetSp(int32_t value, int32_t maximum) {
  if (gauge_) gauge_->SetSp(value, maximum);
}

void UIDragMiniPartyWnd::RemoveGauge() {
  if (!gauge_) return;
  RemoveChild(gauge_, true);
  // The null pointer is what makes the setters and OnDraw skip the gauge from here on.
  gauge_ = nullptr;
}

void UIDragMiniPartyWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  if (!member_.present) return;
  const ui::WindowContext* context = Context();
  const RowLayout& layout = kRowLayouts[sizeMode_];
  const bool self = context && member_.charName == context->state.GetCharName();
  char icon[96];
  // For the player's own row, PlayerDead counts as well as the member record.
  if (member_.dead == 1 || (self && facts_.PlayerDead()))
    std::snprintf(icon, sizeof icon, "UIRenewal\\JobIcon\\mini2\\icon_job_death.bmp");
  else
    std::snprintf(icon, sizeof icon, "UIRenewal\\JobIcon\\mini2\\icon_job_%d.bmp", member_.job);
  DrawBitmap(layout.iconX, layout.iconY, ui_art::Bitmap(*this, ui_art::Ui(icon)), true);
  if (member_.state == 0)
    DrawBitmap(layout.iconX + 5, sizeMode_ == 0 ? 1 : 0,
               ui_art::Bitmap(*this, ui_art::Ui(kPartyArt + "ico_partyCrown.bmp")), true);
  char level[24];
  std::snprintf(level, sizeof level, "Lv.%d", member_.level);
  DrawText(33, 3, level, 0, 0, 11, 0x493A37, false, false);
  const std::string map = context ? party::MapText(context->state, member_.mapName) : member_.mapName;
  const std::string rest = " " + member_.charName + "(" + map + ")";
  // The level starts at x = 33, so adding 36 leaves 3 pixels after its measured width: a width of
  // 30 puts the name at 66.
  const int after = GetTextWidth(level, 0, 0, 12, false, false) + 36;
  DrawText(after, 3, MakeShortDisplayText(width_ - 67, rest, 0, 11, false), 0, 0, 11, 0xB07F72, false, false);
  // Without a gauge, the status icon at the end is left out along with the numbers.
  if (!gauge_) return;
  char points[32];
  std::snprintf(points, sizeof points, "%d/%d", gauge_->hp, gauge_->hpMax);
  DrawText(102, int(float(height_) * 0.5f), points, 0, 0, 9, 0xCCB4B4, false, false);
  std::snprintf(points, sizeof points, "%d/%d", gauge_->sp, gauge_->spMax);
  DrawText(102, int(float(height_) * 0.735f), points, 0, 0, 9, 0xCCB4B4, false, false);
  // Offline is tested first and so wins over the player's own icon.
  const char* state = member_.offline ? "icon_party_off.bmp" : self ? "icon_party_me.bmp" : "icon_party_on.bmp";
  DrawBitmap(int(float(width_) * 0.8f), int(float(height_) * 0.65f),
             ui_art::Bitmap(*this, ui_art::Ui(kPartyArt + state)), true);
}

void UIDragMiniPartyWnd::OnLBtnUp(int x, int y) {
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // The drop point is turned into screen coordinates: a window at (300, 200) released at (10, 5)
  // reports (310, 205). With no messenger window open, the dragged window is just closed.
  if (auto* messenger = dynamic_cast<UIMessengerGroupWnd*>(manager->GetWindow(WindowId::MessengerGroup)))
    messenger->DropMember(ax + x, ay + y, row_);
  else
    manager->CloseDragMiniPartyWnd();
}
