/*
 * Draws the clan record as one page of pictures and texts. The record is read through the data
 * port on each use; of its contents just the emblem's bitmap name is kept, loaded by LoadEmblem on
 * creation and on Refresh. OnDraw paints the frame, then the boxes and pictures, and last the
 * texts that Lines builds. A null port or record is allowed and gives default values.
 */
#include "ui/guild/UIClanInfoWnd.h"

#include <cstdio>

#include "script/ChampionMonster.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/guild/GuildExtraPorts.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

// "clan_system\<stem>NN.bmp" of the interface folder.
std::string ClanArt(const char* stem, int number) {
  char name[48];
  std::snprintf(name, sizeof name, "clan_system\\%s%02d.bmp", stem, number);
  return ui_art::Ui(name);
}

const std::string& FallbackIllustration() {
  static const std::string name = ui_art::Ui("illust\\펫_포포링.bmp");
  return name;
}

std::string Pair(const char* label, const std::string& value) { return std::string(label) + " : " + value; }

}  // namespace

const CClanInfoMgr* UIClanInfoManageWnd::Clan() const { return data_ ? data_->Clan() : nullptr; }

// The clans are numbered from 1; their art follows the number.
int UIClanInfoManageWnd::EmblemNumber() const {
  // 0 stands for no clan, and the drawing code tests for it before it uses the number for art.
  const CClanInfoMgr* clan = Clan();
  return clan ? clan->clanId : 0;
}

void UIClanInfoManageWnd::OnCreate(int, int) {
  // The label doubles as a mark that the children exist, so a second call adds neither it nor the
  // close button again.
  if (!tabLabel_) {
    tabLabel_ = NewChild<UIStaticText>();
    tabLabel_->Create(62, 15);
    tabLabel_->Move(3, 22);
    tabLabel_->SetFitText(MsgText(2355));
    AddChild(tabLabel_);
    MakeCloseButton("Ctrl+G");
  }
  // The clan packet carries no level: a player in a clan is shown level 1.
  if (CClanInfoMgr* clan = data_ ? data_->Clan() : nullptr; clan && clan->inClan == 1) clan->clanLevel = 1;
  LoadEmblem();
}

void UIClanInfoManageWnd::LoadEmblem() {
  const CClanInfoMgr* clan = Clan();
  if (!clan || clan->inClan != 1) return;
  emblemName_ = ClanArt("clan_emblem", EmblemNumber());
  // A clan number without an emblem bitmap falls back to emblem 1.
  if (!ui_art::Bitmap(*this, emblemName_)) emblemName_ = ClanArt("clan_emblem", 1);
}

// Writes *x on both paths, so x must not be null. The place depends on the number alone: 8 for a
// clan, 50 for number 0.
std::string UIClanInfoManageWnd::IllustrationName(int* x) const {
  const int number = EmblemNumber();
  *x = number != 0 ? 8 : 50;
  if (number == 0) return FallbackIllustration();
  const std::string name = ClanArt("clan_illust", number);
  return ui_art::Bitmap(*this, name) ? name : FallbackIllustration();
}

std::string UIClanInfoManageWnd::ManagedMapFile(const std::string& file) {
  std::string out = file;
  // Just the first match is replaced, so abc.gat becomes abc.rsw; a name of four characters or
  // fewer comes back unchanged, as does one without .gat.
  if (out.size() > 4) {
    const size_t at = out.find(".gat");
    if (at != std::string::npos) out.replace(at, 4, ".rsw");
  }
  return out;
}

std::vector<UIClanInfoManageWnd::Line> UIClanInfoManageWnd::Lines() const {
  // A default record stands in when there is none, so the labels and headings are still listed.
  static const CClanInfoMgr kNoClan;
  const CClanInfoMgr& clan = Clan() ? *Clan() : kNoClan;
  const ui::WindowContext* context = Context();
  const std::string map = ManagedMapFile(clan.territory);
  std::vector<Line> lines = {
      {8, 49, Pair(MsgText(2357), clan.name)},
      {8, 65, Pair(MsgText(2356), std::to_string(clan.clanLevel))},
      {8, 81, Pair(MsgText(2362), clan.masterName)},
      {8, 97, std::string(MsgText(2363)) + " : "},
      {138, 97, "   " + std::to_string(clan.memberCount)},
      {8, 113, Pair(MsgText(2364), context ? context->state.GetMapDisplayName(map) : map)},
      {200, 65, MsgText(2358)},
      {200, 139, MsgText(2359)},
      {200, 213, MsgText(2360)},
  };
  // Up to three clans of each relation, in list order, under their heading.
  for (int relation = 0; relation < 2; ++relation) {
    size_t row = 0;
    for (const CLAN_RELATION& related : clan.relations) {
      // The row goes up on a match alone, so clans of the other relation use up no place. Rows are
      // 16 apart: the third clan of relation 0 lands at 157 + 32 = 189, that of relation 1 at 231
      // + 32 = 263.
      if (related.kind != relation || row == kRelationRows) continue;
      lines.push_back({204, (relation == 0 ? 157 : 231) + 16 * static_cast<int>(row), related.name});
      ++row;
    }
  }
  return lines;
}

void UIClanInfoManageWnd::DrawFrame() {
  FillRect(0, 17, width_, 24, ui_art::ColorChip(*this, 10, 2));
  FillRect(1, 18, 64, 23, ui_art::ColorChip(*this, 2, 2));
  DrawTitleBar(false, "");
  FillRect(0, 41, width_, height_ - 41, ui_art::ColorChip(*this, 14, 6));
  FillRect(1, 41, width_ - 2, height_ - 41, ui_art::ColorChip(*this, 2, 2));
  DrawButtonBar(2);
}

void UIClanInfoManageWnd::OnDraw() {
  DrawFrame();
  // The boxes and pictures first: the texts go over them.
  FillRect(279, 64, 26, 26, ui_art::ColorChip(*this, 6, 2));
  for (int top : {155, 229}) FillRect(200, top, 168, 48, ui_art::ColorChip(*this, 14, 6));
  DrawBitmap(128, 95, ui_art::Bitmap(*this, ui_art::Basic("grp_online.bmp")), true);
  int illustrationX = 0;
  const std::string illustration = IllustrationName(&illustrationX);
  DrawBitmap(illustrationX, 145, ui_art::Bitmap(*this, illustration), true);
  // LoadEmblem leaves emblemName_ as it was when there is no clan, so the number is checked as
  // well as the name.
  if (EmblemNumber() != 0 && !emblemName_.empty()) DrawBitmap(280, 65, ui_art::Bitmap(*this, emblemName_), true);
  for (const Line& line : Lines()) DrawText(line.x, line.y, line.text, -1, 0, 12, 0, false, false);
}

void UIClanInfoManageWnd::StoreLayout() {
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

intptr_t UIClanInfoManageWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kClose)
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      return 0;
    case WindowMsg::Layout:
      // The pointer is kept and StoreLayout writes through it later, so the record must live as
      // long as this window may store its layout. A null record leaves the window where it is.
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (layout_) {
        layout_->Validate();
        Move(layout_->Get("X"), layout_->Get("Y"));
      }
      return 0;
    case WindowMsg::Refresh:
      LoadEmblem();
      InvalidateAll();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterClanWindow(WindowRegistry& registry, ui::GuildExtraData* data) {
  // The lambda copies the pointer, so the port must outlive the registered class and the windows
  // made from it.
  registry.RegisterClass("UIClanInfoManageWnd", [data](int) -> UIWindow* { return new UIClanInfoManageWnd(data); });
}
