/*
 * Draws and operates two windows of slots that hold a skill or an item: a shortcut bar of one to
 * four rows of nine, and a pair of quick slots. Both read their slots from the shared skills
 * record when a Rebuild message runs Refresh; the bar keeps pointers into the record, the quick
 * slots keep corrected copies. A drop writes the record through the state functions, reports the
 * changed slots to the running mode and sends Rebuild. OnDraw notes where it put skill icons, and
 * the cooldown overlays are made from those notes, queued, and handed to the renderer in
 * DrawAfterQuads. Clicks, hovers and uses look the skill or item up afresh through the data
 * object.
 */
#include "ui/skills/UIShortcutWnds.h"

#include <algorithm>
#include <cstdio>

#include "resource/BitmapRes.h"
#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/SpritePaths.h"
#include "state/queries/IdPredicates.h"
#include "state/skills/SkillDelays.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/skills/UISkillSmallWnds.h"

namespace ui {

namespace {

constexpr uint32_t kHoverColour = 0xB4FFB4;
constexpr uint32_t kRowNumberColour = 0x2F4A4A;
// The skill whose double clicks count in client variable 4.
constexpr int kDoubleClickCountedSkill = 2036;
// Half the side of a 24 pixel icon: an overlay is built around its centre with this reach, and
// QueueSlot adds the same amount to get from the icon's corner to its centre.
constexpr int kOverlayHalf = 12;
constexpr uint32_t kOverlayFlags = 0x201;

std::string Art(const char* file) { return std::string(ui_art::kUiFolder) + file; }
const std::string kFallbackIcon = Art("item\\am_berserkpitcher.bmp");

UIBitmapButton* LookButton(UIFrameWnd& frame, int id, const std::vector<std::string>& looks) {
  return AddLookButton(frame, id, looks);
}

// Height of one bar row for placing the description window. The bar's right click rounds with it:
// y 40 gives 40 / 33 * 33 = 33, the top of the second row.
constexpr int kRowStep = 33;

// The skill description window (46) for a slot's skill: a second right click
// on the same skill closes it. It opens beside the clicked row: above it when
// the window sits in the lower half of the screen, else below it, and never
// past the screen's right edge.
void DescribeSkill(UIWindow& from, int32_t skillId, int x, int rowTop) {
  UIWindowMgr* m = from.Manager();
  const ui::WindowContext* context = from.Context();
  // The window is obtained before its skill is compared, so the second click on the same skill
  // finds it already holding that id and deletes it; for another skill the same window is just
  // given the new id.
  UIWindow* about = m && context ? m->MakeWindow(WindowId::SkillDescribe) : nullptr;
  if (!about) return;
  if (auto* shown = dynamic_cast<UISkillDescribeWnd*>(about); shown && shown->SkillId() == skillId) {
    m->DeleteWindow(WindowId::SkillDescribe);
    return;
  }
  about->SendMsg(&from, WindowMsg::DescribeSkill, skillId);
  int ax = 0, ay = 0;
  from.GetAbsolutePos(&ax, &ay);
  const int screenWidth = context->screen.Width(), screenHeight = context->screen.Height();
  // Pushes the window left when it would cross the right edge: at ax + x = 600 on a screen 800
  // wide, a window 280 wide goes to 520. The choice of above or below rests on the top of the
  // clicked window, not on the clicked row.
  const int px = std::min(ax + x, screenWidth - about->GetWidth());
  const int py = ay > screenHeight / 2 ? ay + rowTop - about->GetHeight() : ay + rowTop + kRowStep;
  about->Move(px, py);
}

// The item description window (12) for a slot's item.
void DescribeItem(UIWindow& from, const ITEM_INSTANCE& item) {
  ShowItemDescription(from, item);
}

// Item 12802 asks (message 2373) before it is used from the bar; a box
// (type 18) asks whether to open it (message 1226), and not at all while
// the player's items are banned (a negative manner value).
constexpr int32_t kAskedItem = 12802;
constexpr int kAskedItemQuestion = 2373;
constexpr int kOpenBoxQuestion = 1226;

// Without a manager the answer is cancel, which OpenBox treats like any answer other than yes:
// nothing is sent.
int Ask(UIWindow& window, const std::string& question) {
  UIWindowMgr* manager = window.Manager();
  return manager ? manager->AskYesNo(question) : kAnswerCancel;
}

void OpenBox(UIWindow& window, ShortcutData& data, const ITEM_INSTANCE& item) {
  const WindowContext* context = window.Context();
  if (!context || context->state.Status().manner < 0) return;
  // The short string lists the argument types the data text may take, here one string; the tips
  // below use "ssd" for two strings and a number. The arguments must match it in order and type.
  const std::string question =
      FormatDataText(data.MsgString(kOpenBoxQuestion).c_str(), "s", data.DisplayName(item).c_str());
  if (Ask(window, question) == kAnswerYes) context->mode.SendModeMsg(GameModeMsg::UseItem, item.index);
}

// A slot's skill is shown and usable at the slot's level only when learned to it.
bool Usable(const ShortcutSkill& skill, const ShortcutSlot& slot) {
  // With level 5 learned, a slot set to 3 or 5 passes and one set to 7 does not. A slot at level 0
  // is refused whatever is learned. The bar asks this before it draws, drags, uses or shows the
  // skill's tip.
  return skill.valid && skill.learnedLevel != 0 && slot.value != 0 && skill.learnedLevel >= slot.value;
}

// The overlays an entry draws over a window's icons: one per icon of a skill
// the entry covers and that has none yet.
void AddMissingOverlays(SkillDelay& entry, std::vector<CCooltimer>& overlays,
                        const std::vector<ShortcutIconPos>& icons) {
  // An overlay is known by its slot position alone, so a second call for the same icons adds
  // nothing. One delay may cover several icons, and each of them gets its own overlay.
  for (const ShortcutIconPos& p : icons) {
    if (!state::DelayCoversSkill(entry.skillId, p.skillId)) continue;
    const bool has = std::any_of(overlays.begin(), overlays.end(),
                                 [&](const CCooltimer& o) { return o.Position() == p.position; });
    // The overlay takes the delay's own start and full length, not the time left: for a delay from
    // 1000 to 6000 an icon that appears at 4000 gets start 1000 and length 5000, so it agrees with
    // overlays made earlier.
    if (!has) overlays.emplace_back(p.position, p.x, p.y, entry.endTime - entry.startTime, entry.startTime, 0, 0);
  }
}

// Drops the overlay of a position from the first entry that has one.
void DropFirstOverlayAt(std::list<SkillDelay>& delays, int position, bool quick) {
  // Stops at the first hit, so at most one overlay goes per call. The flag picks between the two
  // overlay lists of an entry, because the bar and the quick slots number their positions
  // independently.
  for (SkillDelay& entry : delays) {
    auto& overlays = quick ? entry.quickSlotOverlays : entry.shortcutOverlays;
    auto it = std::find_if(overlays.begin(), overlays.end(), [&](const CCooltimer& o) { return o.Position() == position; });
    if (it != overlays.end()) {
      overlays.erase(it);
      return;
    }
  }
}

// The difference is taken as a signed number so that the test survives the wrap of the 32 bit
// clock: end 0x10 and now 0xFFFFFFF0 give 32, still running. An end equal to now gives 0, which
// counts as ended.
bool Running(const SkillDelay& entry, uint32_t now) { return int32_t(entry.endTime - now) > 0; }

// Removes the delays that ended (their overlays go with them).
void DropEnded(std::list<SkillDelay>& delays, uint32_t now) {
  delays.remove_if([&](const SkillDelay& e) { return !Running(e, now); });
}

// Drops the ended delays, gives the running ones their missing overlays over
// a window's icons (the bar's or the quick slots') and queues them for drawing.
void QueueCooldowns(UIWindow& window, ShortcutData& data, CooltimerQueue& queue, bool quick, int yLimit) {
  // The order matters: ended delays go first so that they get no new overlays, then missing
  // overlays are added, then the lot is queued. The icon positions must come from the drawing just
  // done, so both windows call this at the end of OnDraw. The delay list is shared, so either
  // window drops ended delays for both.
  state::SkillsRecord& skills = data.Skills();
  const uint32_t now = data.Now();
  DropEnded(skills.skillDelays, now);
  int ax = 0, ay = 0;
  window.GetAbsolutePos(&ax, &ay);
  const ui::WindowContext* context = window.Context();
  CTexture* texture = context ? context->screen.SharedTexture() : nullptr;
  for (SkillDelay& entry : skills.skillDelays) {
    std::vector<CCooltimer>& overlays = quick ? entry.quickSlotOverlays : entry.shortcutOverlays;
    AddMissingOverlays(entry, overlays, quick ? skills.quickSlotIconPositions : skills.shortcutIconPositions);
    for (CCooltimer& overlay : overlays) queue.QueueSlot(overlay, yLimit, ax, ay, now, texture);
  }
}

// Tells the running mode of every slot that changed (each goes to the server).
void ReportChangedSlots(const UIWindow& window, const std::vector<state::ChangedSlot>& changed) {
  const ui::WindowContext* context = window.Context();
  if (!context) return;
  for (const state::ChangedSlot& c : changed) context->mode.SendModeMsg(GameModeMsg::UpdateShortcutSlot, c.index, c.bar);
}

// Builds the tip from one of four formats: cost in points or percent, with or without Ap. When ap
// is 0 the shorter format leaves the last two arguments unused, which printf allows. For the bar,
// key F1, skill Heal, level 3, sp 13 and ap 0 give "F1 Heal Use Lv 3 (Sp : 13)". The quick slots
// leave the key out. Text beyond the buffer is cut off.
std::string SkillTip(const std::string& key, const ShortcutSkill& skill, int level, bool bar) {
  char text[512];
  const char* sep = bar ? ", Ap : " : ", Ap: ";
  if (skill.percentSp)
    std::snprintf(text, sizeof text, skill.ap ? "%s%sUse Lv %d (Sp : %d%%%s%d)" : "%s%sUse Lv %d (Sp : %d%%)",
                  bar ? (key + " ").c_str() : "", (skill.name + " ").c_str(), level, skill.sp, sep, skill.ap);
  else
    std::snprintf(text, sizeof text, skill.ap ? "%s%sUse Lv %d (Sp : %d%s%d)" : "%s%sUse Lv %d (Sp : %d)",
                  bar ? (key + " ").c_str() : "", (skill.name + " ").c_str(), level, skill.sp, sep, skill.ap);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// The overlay queue

bool CooltimerQueue::QueueSlot(CCooltimer& overlay, int yLimit, int ox, int oy, uint32_t now, CTexture* texture) {
  // An overlay that cannot be built for this moment, or that lies at or below the limit, takes no
  // record. A limit of 0 stands for 6, which lets through the quick slots' icons at y 5.
  if (!overlay.Build(0.0f, 0.0f, kOverlayHalf, kOverlayHalf, now)) return false;
  const int limit = yLimit == 0 ? 6 : yLimit;
  if (overlay.Y() >= limit) return false;
  // Records are reused from one drawing to the next: Flush only resets the count, so the store
  // grows just when more overlays are queued than ever before.
  if (used_ == records_.size()) records_.emplace_back();
  Record& r = records_[used_++];
  r.vertices = overlay.Vertices();
  // The vertices are built around 0, 0 and must be moved to the icon's centre on the screen. For
  // an icon at x 45 in a window at 100 the shift is 45 + 12 + 100 = 157.
  const float dx = float(overlay.X() + kOverlayHalf + ox), dy = float(overlay.Y() + kOverlayHalf + oy);
  for (TLVertex& v : r.vertices) v.x += dx, v.y += dy;
  r.prim.Init();
  // The primitive points at the vertices kept in its own record, not at the overlay's, so the
  // record must stay unchanged while the primitive is in use.
  r.prim.vertices = r.vertices.data();
  r.prim.vertexCount = overlay.VertexCount();
  r.prim.texture = texture;
  r.prim.primitiveType = kPrimTriangleList;
  return true;
}

// Resetting the count is what empties the queue; without it the next drawing would add its
// overlays after the old ones and show both.
void CooltimerQueue::Flush(ScreenRenderer& screen) {
  for (size_t i = 0; i < used_; ++i) screen.AddPrim(&records_[i].prim, int(kOverlayFlags));
  used_ = 0;
}

// Decides by item type what a drop may put in a slot. The first group is taken as it is, the
// second only when the item has an equip location, which UseSlot also needs to send the equip
// request. Other types are refused.
bool ShortcutTakesItem(const ITEM_INSTANCE& item) {
  switch (item.type) {
    case 0: case 1: case 2: case 10: case 16: case 17: case 19:
      return true;
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15:
      return item.location != 0;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// The shortcut bar

int UIShortCutWnd::Bar() { return data_.InstantVar(10) == 1 ? 1 : 0; }

// The slot pointers start null and the closing Rebuild fills them from the record. The places
// given to plus and minus here hold until PlaceButtons, which works them out from the window's
// real size.
void UIShortCutWnd::OnCreate(int width, int) {
  if (UIBitmapButton* close = MakeCloseButton("F12", width)) close->Move(width - 10, 0);
  slots_.fill(nullptr);
  barSwitch_ = NewChild<UICheckBox>();
  barSwitch_->Create(10, 26);
  barSwitch_->SetBitmaps(Art("shortcut_2_bts.bmp"), Art("shortcut_1_bts.bmp"));
  barSwitch_->SetId(544);
  barSwitch_->Move(3, 4);
  barSwitch_->SetCheckQuiet(Bar() == 1 ? 1 : 0);
  const std::string tip = data_.MsgString(3596);
  barSwitch_->SetToolTip(tip.c_str());
  AddChild(barSwitch_);
  minus_ = LookButton(*this, 212,
                      {Art("Shortcut\\btn_minus_normal.bmp"), Art("Shortcut\\btn_minus_over.bmp"),
                       Art("Shortcut\\btn_minus_press.bmp")});
  minus_->Move(276, 0);
  minus_->SetEnable(false);
  minus_->SetShow(false);
  plus_ = LookButton(*this, 211,
                     {Art("Shortcut\\btn_plus_normal.bmp"), Art("Shortcut\\btn_plus_over.bmp"),
                      Art("Shortcut\\btn_plus_press.bmp"), Art("Shortcut\\btn_plus_disable.bmp")});
  plus_->Move(276, 19);
  SendMsg(this, WindowMsg::Rebuild);
}

// Sets both buttons from the bottom right corner, minus above plus with a gap of 4. For height 66
// and buttons 12 high, plus goes to y 52 and minus to 36. It reads the current size and row count,
// so it must run after a resize. Before the buttons exist it does nothing.
void UIShortCutWnd::PlaceButtons() {
  if (!minus_ || !plus_) return;
  plus_->Move(width_ - plus_->GetWidth() - 2, height_ - plus_->GetHeight() - 2);
  minus_->Move(width_ - minus_->GetWidth() - 2, height_ - minus_->GetHeight() - plus_->GetHeight() - 6);
  minus_->SetShow(rows_ > 1);
  minus_->SetEnable(rows_ > 1);
  // At four rows the plus button stays on show in its disabled look.
  plus_->SetEnable(true);
  plus_->disabled = rows_ >= 4 ? 1 : 0;
  Invalidate();
}

// Points the 36 shown positions at their places in the stored bar, through the bar's rotation. The
// pointers go straight into the record, so a level changed here is changed in the record too. They
// go stale when the bar is switched or turned, which is why those paths end in Rebuild.
void UIShortCutWnd::Refresh() {
  state::SkillsRecord& skills = data_.Skills();
  const int bar = Bar();
  auto* stored = state::ShortcutBar(skills, bar);
  for (int p = 0; p < int(kShortcutSlotCount); ++p) {
    ShortcutSlot& slot = (*stored)[size_t(state::ShortcutStorageIndex(p, skills.barRotation[size_t(bar)]))];
    slots_[size_t(p)] = &slot;
    if (slot.id == 0 || slot.kind == 0) continue;
    const ShortcutSkill skill = data_.Skill(slot.id, slot.value);
    // For a skill not flagged as the player's, the overlay at this position is thrown away. If the
    // delay still runs, the next drawing makes a new one from the icon's position.
    if (!skill.players)
      if (SkillDelay* entry = state::FindSkillDelay(skills, slot.id))
        std::erase_if(entry->shortcutOverlays, [&](const CCooltimer& o) { return o.Position() == p; });
    // A skill no skill table holds a level for (a mercenary's) is used at its record's level.
    if (skill.valid && skill.learnedLevel != 0 && skill.ownLevel == 0) slot.value = uint16_t(skill.learnedLevel);
  }
  Invalidate();
}

// Slots can change while the bar is hidden, so showing it reads them again before the window's
// edges are registered for snapping.
void UIShortCutWnd::SetShow(bool show) {
  UIFrameWnd::SetShow(show);
  if (show) {
    SendMsg(this, WindowMsg::Rebuild);
    if (UIWindowMgr* manager = Manager()) manager->GetWindowSnapInfo(this);
  } else if (UIWindowMgr* manager = Manager()) {
    // A hidden bar leaves no edges for other windows to snap to.
    manager->RemoveWindowSnapInfo(this);
  }
}

// The stored height carries the row count: the Layout message divides it by the row height to get
// the rows back. Until a layout record has been given there is nowhere to store.
void UIShortCutWnd::StoreLayout() {
  if (!layout_) return;
  layout_->SetRect(x_, y_, width_, height_);
}

// Returns the column and leaves the row in two places: shortcutPage, which the callers read right
// after, and hoveredRow_. A point outside the slot area returns before shortcutPage is written, so
// the old row stays there and must not be used when the result is -1.
int UIShortCutWnd::GetSlotAt(int x, int y) {
  hoveredRow_ = -1;
  if (y <= 3 || y >= rows_ * kRowHeight || x < 15 || x > 275) return -1;
  const int row = (y - 4) / kRowHeight;
  hoveredRow_ = row;
  data_.Skills().shortcutPage = uint8_t(row);
  // In the strip between two rows there is no hovered row, hence no highlight or tip, yet the
  // column is still returned and a click there counts for the row above the strip.
  if (y > row * kRowHeight + 30) hoveredRow_ = -1;
  // Columns repeat every 29 pixels from x 15, and the last two of them are a gap. x 70 is 55 / 29
  // = column 1 and within its end at 70; x 72 is also column 1 but past that end, so it gives -1.
  const int column = (x - 15) / 29;
  return x <= column * 29 + 41 ? column : -1;
}

// Tests the last mouse position again on every pass, so the highlight also goes out when the mouse
// has left the window. The redraw is asked for unconditionally because running cooldowns are
// queued from OnDraw and would otherwise stand still.
void UIShortCutWnd::OnProcess() {
  if (UIWindowMgr* manager = Manager()) {
    int ax = 0, ay = 0;
    GetAbsolutePos(&ax, &ay);
    hoveredColumn_ = GetSlotAt(manager->LastMouseX() - ax, manager->LastMouseY() - ay);
  }
  Invalidate();
}

void UIShortCutWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  const CBitmapRes* frame = ui_art::Bitmap(*this, Art("Shortcut\\shortcut_frame.bmp"));
  for (int r = 0; r < rows_; ++r) {
    if (frame)
      DrawBitmap(0, kRowHeight * r, frame, false);
    else
      FillRect(0, kRowHeight * r, width_, kRowHeight - 1, 0xE8E8E8);
  }
  state::SkillsRecord& skills = data_.Skills();
  if (hoveredRow_ != -1 && hoveredColumn_ != -1)
    FillRect(16 + 29 * hoveredColumn_, 5 + kRowHeight * skills.shortcutPage, 24, 24, kHoverColour);
  // Filled anew with just the skill icons drawn below. A skill that is not usable at its slot's
  // level is skipped before this list, so it gets no icon and no new overlay. DrawCooldowns reads
  // the list and therefore comes last.
  skills.shortcutIconPositions.clear();
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < 9; ++c) {
      // The same grid is used for the hit test, the highlight and the overlays placed by a drop; a
      // change to one needs the others changed with it.
      const int d = 9 * r + c, x = 16 + 29 * c, y = 4 + kRowHeight * r;
      const ShortcutSlot* slot = slots_[size_t(d)];
      if (!slot || slot->id == 0) continue;
      const std::string level = std::to_string(slot->kind != 0 ? int(slot->value) : 0);
      if (slot->kind != 0) {
        const ShortcutSkill skill = data_.Skill(slot->id, slot->value);
        if (!Usable(skill, *slot)) continue;
        std::string path;
        GetItemBmpPathByName(skill.resourceName, path);
        const CBitmapRes* icon = ui_art::Bitmap(*this, path, false);
        if (!icon) icon = ui_art::Bitmap(*this, kFallbackIcon, false);
        skills.shortcutIconPositions.push_back({slot->id, d, x, y});
        DrawBitmap(x, y, icon, true);
        DrawTextOutlinedRightAligned(x + 27, y + 17, level, -1, 0x000000, 0xFFFFFF, 0, 11, false);
      } else {
        // The slot holds an item id, not an inventory place, so the item is looked up at each
        // drawing. When none is found the slot is drawn empty but keeps its id, and shows the item
        // again once there is one.
        const ITEM_INSTANCE item = data_.FindItemById(slot->id);
        if (item.index == 0) continue;
        DrawItemIcon(x, y, item, false);
        DrawTextOutlinedRightAligned(x + 27, y + 17, std::to_string(item.count), -1, 0x000000, 0xFFFFFF, 0, 11, false);
        if (item.grade > 0) {
          char grade[96];
          std::snprintf(grade, sizeof grade, "%sgrade_enchant\\grade_icon%d.bmp", ui_art::kUiFolder, int(item.grade));
          DrawBitmap(x, y + 12, ui_art::Bitmap(*this, grade), true);
        }
      }
    }
  }
  for (int r = 0; r < rows_; ++r) DrawText(6, 13 + kRowHeight * r, std::to_string(r + 1), -1, 0, 11, kRowNumberColour, false, false);
  DrawCooldowns();
}

// The limit is the y of the first row not shown: with two rows, icons of the third row would start
// at 4 + 2 * kRowHeight, exactly the limit, so their overlays are held back.
void UIShortCutWnd::DrawCooldowns() { QueueCooldowns(*this, data_, overlays_, false, rows_ * kRowHeight + 4); }

void UIShortCutWnd::DrawAfterQuads() {
  if (const ui::WindowContext* context = Context()) overlays_.Flush(context->screen);
}

void UIShortCutWnd::Report(const std::vector<state::ChangedSlot>& changed) { ReportChangedSlots(*this, changed); }

// Handles three drops: a skill on a slot, a skill on the frame, and an item on a slot. Kind 7
// marks a drag begun in this bar, as OnLBtnDown sets it, and only then is sourceSlot a bar
// position. GetSlotAt must run before shortcutPage is read, since it writes the row there.
void UIShortCutWnd::OnDropObject(int x, int y, intptr_t object) {
  ShortcutHeld held;
  state::SkillsRecord& skills = data_.Skills();
  const int bar = Bar();
  auto levelChosen = [this](int32_t id) { return data_.LevelChosen(id); };
  if (data_.ReadHeld(object, &held)) {
    if (held.skill) {
      const int column = GetSlotAt(x, y);
      const int row = skills.shortcutPage;
      if (column == -1) {
        // Dropped on the frame: a skill taken from this bar leaves its slot.
        if (held.kind == 7 && held.sourceSlot >= 0 && held.sourceSlot < int(kShortcutSlotCount)) {
          // The overlay has to be erased by hand: drawing only adds missing overlays and queues
          // those an entry has, so one left behind would go on running over the emptied slot.
          if (SkillDelay* entry = state::FindSkillDelay(skills, held.id))
            std::erase_if(entry->shortcutOverlays, [&](const CCooltimer& o) { return o.Position() == held.sourceSlot; });
          Report(state::SetShortcutSlot(skills, 1, 0, 0, held.sourceSlot, bar, levelChosen));
          SendMsg(this, WindowMsg::Rebuild);
        }
      } else {
        const int target = column + 9 * row;
        const ShortcutSkill skill = data_.Skill(held.id, held.level);
        if (skill.valid || skill.learnedLevel != 0) {
          Report(state::SetShortcutSlot(skills, 1, held.id, uint16_t(held.level), target, bar, levelChosen));
          // The skill pushed out of the target must not leave its overlay behind. A skill dropped
          // back on its own slot keeps the one it has.
          if (target != held.sourceSlot) DropFirstOverlayAt(skills.skillDelays, target, false);
          SkillDelay* entry = state::FindSkillDelay(skills, held.id);
          if (entry && Running(*entry, data_.Now())) {
            const int slotY = 4 + kRowHeight * row;
            // An overlay of the source slot is looked for on the target's row. If the drag came
            // from this bar it is moved along; in other cases a new one is made from the delay's
            // times. The kind must be checked too, because a drag from quick slot 1 also carries
            // source slot 1.
            auto moved = std::find_if(entry->shortcutOverlays.begin(), entry->shortcutOverlays.end(),
                                      [&](const CCooltimer& o) { return o.Position() == held.sourceSlot && o.Y() == slotY; });
            if (held.kind == 7 && moved != entry->shortcutOverlays.end())
              moved->MoveTo(target, 16 + 29 * column, slotY);
            else
              entry->shortcutOverlays.emplace_back(target, 16 + 29 * column, slotY, entry->endTime - entry->startTime,
                                                   entry->startTime, 0, 0);
          }
        }
        SendMsg(this, WindowMsg::Rebuild);
      }
    } else if (held.kind != 6) {
      // For an item, held.id finds the inventory entry, while the slot stores the item id. The
      // slot thus follows the kind of item and not that one entry. Unidentified items are not
      // taken.
      const ITEM_INSTANCE item = data_.InventoryItem(held.id);
      const int column = GetSlotAt(x, y);
      if (item.index != 0 && item.identified != 0 && ShortcutTakesItem(item) && column != -1) {
        const int target = column + 9 * skills.shortcutPage;
        Report(state::SetShortcutSlot(skills, 0, item.GetItemId(), 0, target, bar, levelChosen));
        DropFirstOverlayAt(skills.skillDelays, target, false);
        SendMsg(this, WindowMsg::Rebuild);
      }
    }
  }
  // Sent after every drop, also when it was refused or could not be read, so that the mouse does
  // not keep holding the object.
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

// Presses on the border and the button strip go to the frame. While a replay plays back no drag
// starts. The drag carries kind 7 and the slot's position, which OnDropObject needs to clear or
// move the source.
void UIShortCutWnd::OnLBtnDown(int x, int y) {
  if (x >= 276 || x < 15 || y < 4) return UIFrameWnd::OnLBtnDown(x, y);
  if (const ui::WindowContext* context = Context(); context && context->replay.IsPlayingBack()) return;
  const int column = GetSlotAt(x, y);
  if (column == -1) return;
  const int t = column + 9 * data_.Skills().shortcutPage;
  const ShortcutSlot* slot = slots_[size_t(t)];
  if (!slot || slot->id == 0) return;
  if (slot->kind != 0) {
    const ShortcutSkill skill = data_.Skill(slot->id, slot->value);
    if (Usable(skill, *slot)) data_.BeginDragSkill(7, slot->id, skill.resourceName, slot->value, t);
  } else {
    const ITEM_INSTANCE item = data_.FindItemById(slot->id);
    if (item.index != 0) data_.BeginDragItem(7, item);
  }
}

// One particular skill raises client variable 4 by one; for anything else, an empty slot included,
// the pending request is sent. Either way the use itself goes through the UseSlot message, which
// does its own checks.
void UIShortCutWnd::OnLBtnDblClk(int x, int y) {
  const int column = GetSlotAt(x, y);
  if (column == -1) return;
  const int row = data_.Skills().shortcutPage;
  const ShortcutSlot* slot = slots_[size_t(column + 9 * row)];
  if (slot && slot->kind != 0 && slot->id == kDoubleClickCountedSkill)
    data_.SetInstantVar(4, data_.InstantVar(4) + 1);
  else
    data_.SendPendingRequest();
  SendMsg(this, WindowMsg::UseSlot, column, row);
}

void UIShortCutWnd::OnRBtnDown(int x, int y) {
  const int column = GetSlotAt(x, y);
  if (column == -1) return;
  const ShortcutSlot* slot = slots_[size_t(column + 9 * data_.Skills().shortcutPage)];
  if (!slot || slot->id == 0) return;
  if (slot->kind == 0) {
    const ITEM_INSTANCE item = data_.FindItemById(slot->id);
    if (item.index != 0) DescribeItem(*this, item);
    return;
  }
  const ShortcutSkill skill = data_.Skill(slot->id, slot->value);
  // Looser than the test for use: a slot at level 0 can still be described as long as the skill is
  // valid.
  if (skill.valid && skill.learnedLevel >= slot->value) DescribeSkill(*this, slot->id, x, y / kRowStep * kRowStep);
}

void UIShortCutWnd::OnMouseHover(int x, int y) {
  const int column = GetSlotAt(x, y);
  if (column != hoveredColumn_) {
    hoveredColumn_ = column;
    Invalidate();
  }
  if (hoveredColumn_ == -1 || hoveredRow_ == -1) return;
  const int t = hoveredColumn_ + 9 * hoveredRow_;
  // The two bars have their own key groups, 0 and 3. The key alone is the tip for an empty slot
  // and for one whose skill or item cannot be shown.
  const std::string key = data_.HotKeyText(Bar() == 1 ? 3 : 0, t);
  const ShortcutSlot* slot = slots_[size_t(t)];
  std::string text = key;
  if (slot && slot->id != 0) {
    if (slot->kind != 0) {
      const ShortcutSkill skill = data_.Skill(slot->id, slot->value);
      if (Usable(skill, *slot)) text = SkillTip(key, skill, slot->value, true);
    } else {
      const ITEM_INSTANCE item = data_.FindItemById(slot->id);
      if (item.index != 0 && item.count != 0) {
        text = FormatDataText(data_.MsgString(184).c_str(), "ssd", key.c_str(), data_.DisplayName(item).c_str(),
                              int(item.count));
      }
    }
  }
  if (text.empty()) return;
  // Snaps the tip to the column's left edge so that it does not slide along with the mouse: x 60
  // gives 45 / 29 * 29 + 15 = 44.
  ui_art::ShowTip(*this, text, (x - 15) / 29 * 29 + 15, -17);
}

// Turns a slot into a request by what it holds now. Skills need the slot's level to be learned.
// Items go by type: some are used, boxes ask first, and the rest are equipped when identified, not
// worn and given a location. While client variable 5 is above 0 nothing is used.
void UIShortCutWnd::UseSlot(int column, int row) {
  if (data_.InstantVar(5) > 0) return;
  // The shortcut keys reach past the 36 positions: those reach no slot.
  if (column < 0 || column > 8 || row < 0 || row > 3) return;
  const ShortcutSlot* slot = slots_[size_t(column + 9 * row)];
  if (!slot || slot->id == 0) return;
  const ui::WindowContext* context = Context();
  if (!context) return;
  if (slot->kind != 0) {
    const ShortcutSkill skill = data_.Skill(slot->id, slot->value);
    if (Usable(skill, *slot)) data_.UseSkill(slot->id, slot->value);
    return;
  }
  const ITEM_INSTANCE item = data_.FindItemById(slot->id);
  if (item.index == 0) return;
  switch (item.type) {
    case 0: case 1: case 2:
      if (item.GetItemId() == kAskedItem && Ask(*this, data_.MsgString(kAskedItemQuestion)) == kAnswerNo) return;
      context->mode.SendModeMsg(GameModeMsg::UseItem, item.index);
      return;
    case 18:
      OpenBox(*this, data_, item);
      return;
    case 10: case 16: case 17: case 19:
      if (item.wearState == 0x8000) context->mode.SendModeMsg(GameModeMsg::EquipUnchecked, item.index, item.location);
      return;
    default:
      if (item.location != 0 && item.wearState == 0 && item.identified != 0)
        context->mode.SendModeMsg(GameModeMsg::EquipItem, item.index, item.location);
      return;
  }
}

// Turns the rows up by n, so that row n comes to the top. Counts of 4 and more are taken modulo 4:
// 5 turns one row, while 4 or a negative count does nothing.
void UIShortCutWnd::TurnPages(intptr_t rows, intptr_t bar) {
  const int n = rows < 4 ? int(rows) : int(rows % 4);
  if (n <= 0) return;
  state::SkillsRecord& skills = data_.Skills();
  if (bar == 0 || bar == 1) skills.barRotation[size_t(bar)] = (skills.barRotation[size_t(bar)] + n) % 4;
  const uint32_t now = data_.Now();
  DropEnded(skills.skillDelays, now);
  for (SkillDelay& entry : skills.skillDelays)
    for (CCooltimer& o : entry.shortcutOverlays) {
      // The overlays must follow their slots, as Rebuild only sets the slot pointers again. Turned
      // by one row, position 2 becomes -7 and wraps to 29, the same column in the last row; its y
      // wraps by 132, four rows of 33. This comes before Rebuild, which erases some overlays by
      // their new position.
      int position = o.Position() - 9 * n, y = o.Y() - kRowHeight * n;
      if (position < 0) position += 36, y += 132;
      o.MoveTo(position, o.X(), y);
    }
  SendMsg(this, WindowMsg::Rebuild);
}

intptr_t UIShortCutWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  UIWindowMgr* manager = Manager();
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case 196:
          if (manager) manager->SetWindowShow(kWindowId, false);
          return 0;
        case 211:
          // On a hidden bar the plus command only shows it, with the row count unchanged.
          if (!IsShown()) {
            if (manager) manager->SetWindowShow(kWindowId, true);
            return 0;
          }
          // The plus command runs in a cycle: one to four rows, then hidden with the count back at
          // one, so the next press shows a single row.
          if (++rows_ > 4) {
            rows_ = 1;
            if (manager) manager->SetWindowShow(kWindowId, false);
          }
          SendMsg(this, WindowMsg::Resize);
          return 0;
        case 212:
          if (rows_ > 1) --rows_;
          SendMsg(this, WindowMsg::Resize);
          return 0;
        case 544: {
          const int next = Bar() == 0 ? 1 : 0;
          data_.SetInstantVar(10, next);
          if (barSwitch_) barSwitch_->SetCheckQuiet(next);
          // Overlay positions belong to the bar that was on show. They are all dropped, and the
          // next drawing makes new ones for the icons of the other bar.
          for (SkillDelay& entry : data_.Skills().skillDelays) entry.shortcutOverlays.clear();
          SendMsg(this, WindowMsg::Rebuild);
          return 0;
        }
        default:
          return 0;
      }
    case WindowMsg::Resize:
      // The resize is skipped when the height already fits, but the buttons are placed regardless,
      // since their look depends on the row count as well.
      if (height_ != rows_ * kRowHeight) Resize(kWidth, rows_ * kRowHeight);
      PlaceButtons();
      return 0;
    case WindowMsg::Rebuild:
      Refresh();
      return 0;
    case WindowMsg::Layout: {
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_) return 0;
      layout_->Validate();
      // A stored height of 0 gives one row and a height of ten rows gives four, so the row loops
      // stay within the 36 slots.
      rows_ = std::clamp(int(layout_->Get("H")) / kRowHeight, 1, 4);
      Resize(kWidth, rows_ * kRowHeight);
      PlaceButtons();
      SendMsg(this, WindowMsg::Rebuild);
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    }
    case WindowMsg::UseSlot:
      UseSlot(int(a1), int(a2));
      return 0;
    case WindowMsg::TurnPages:
      TurnPages(a1, a2);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---------------------------------------------------------------------------
// The quick slots

int UIQuikSlotWnd::GetSlotAt(int x, int y) const {
  if (y > 23 || y < 0 || (x > 58 && x < width_)) return -1;
  const int slot = (x - 4) / 29;  // truncates toward 0: x 0-3 is slot 0
  // Each slot ends 30 pixels past its 29 pixel step: x 40 is 36 / 29 = slot 1, while x 31 still
  // divides to slot 0 but lies past its end and gives -1.
  if (slot < 0 || slot > 1 || x > slot * 29 + 30) return -1;
  return slot;
}

// Works on copies, so what it corrects never reaches the record. A skill that is not learned or an
// item that is not found leaves an empty copy, and the stored slot comes back at a later Rebuild
// when it can be shown. A skill with no own level takes its learned level: stored 3 and learned 5
// is shown and used at 5.
void UIQuikSlotWnd::Refresh() {
  state::SkillsRecord& skills = data_.Skills();
  for (int q = 0; q < int(kQuickSlotCount); ++q) {
    ShortcutSlot& copy = copies_[size_t(q)];
    copy = ShortcutSlot{};
    const ShortcutSlot& stored = skills.quickSlots[size_t(q)];
    if (stored.id == 0) continue;
    if (stored.kind != 0) {
      const ShortcutSkill skill = data_.Skill(stored.id, stored.value);
      if (!skill.players)
        if (SkillDelay* entry = state::FindSkillDelay(skills, stored.id))
          std::erase_if(entry->quickSlotOverlays, [&](const CCooltimer& o) { return o.Position() == q; });
      if (skill.valid && skill.learnedLevel != 0)
        copy = ShortcutSlot{1, stored.id, skill.ownLevel != 0 ? stored.value : uint16_t(skill.learnedLevel)};
    } else if (data_.FindItemById(stored.id).index != 0) {
      copy = ShortcutSlot{0, stored.id, 0};
    }
  }
  Invalidate();
}

void UIQuikSlotWnd::StoreLayout() {
  if (!layout_) return;
  layout_->SetRect(x_, y_, width_, height_);
}

void UIQuikSlotWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawBodyBack(0, 0, Art("basic_interface\\quickslot.bmp"));
  if (hovered_ != -1) FillRect(5 + 29 * hovered_, 5, 24, 24, kHoverColour);
  state::SkillsRecord& skills = data_.Skills();
  skills.quickSlotIconPositions.clear();
  for (int i = 0; i < int(kQuickSlotCount); ++i) {
    const ShortcutSlot& slot = copies_[size_t(i)];
    if (slot.id == 0) continue;
    const int x = 5 + 29 * i, tx = 19 + 29 * i;
    if (slot.kind != 0) {
      const ShortcutSkill skill = data_.Skill(slot.id, slot.value);
      if (!skill.valid) continue;
      skills.quickSlotIconPositions.push_back({slot.id, i, x, 5});
      std::string path;
      GetItemBmpPathByName(skill.resourceName, path);
      DrawBitmap(x, 5, ui_art::Bitmap(*this, path, false), true);
      if (slot.value != 0) {
        const std::string level = std::to_string(slot.value);
        // Four white prints one pixel to each side make an outline. The black text has to be drawn
        // after them, or they would cover it.
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          DrawText(tx + dx, 20 + dy, level, -1, 0, 11, 0xFFFFFF, false, false);
        DrawText(tx, 20, level, -1, 0, 11, 0x000000, false, false);
      }
    } else {
      const ITEM_INSTANCE item = data_.FindItemById(slot.id);
      if (item.index == 0) continue;
      DrawItemIconWithCount(x, 5, item, false, false);
      if (item.grade > 0) {
        char grade[96];
        std::snprintf(grade, sizeof grade, "%sgrade_enchant\\grade_icon%d.bmp", ui_art::kUiFolder, int(item.grade));
        DrawBitmap(x, 17, ui_art::Bitmap(*this, grade), true);
      }
    }
  }
  // Runs after the icon positions above are complete. The 0 selects the queue's default limit, as
  // this window has a single row.
  QueueCooldowns(*this, data_, overlays_, true, 0);
}

void UIQuikSlotWnd::DrawAfterQuads() {
  if (const ui::WindowContext* context = Context()) overlays_.Flush(context->screen);
}

void UIQuikSlotWnd::Report(const std::vector<state::ChangedSlot>& changed) { ReportChangedSlots(*this, changed); }

void UIQuikSlotWnd::OnDropObject(int x, int y, intptr_t object) {
  ShortcutHeld held;
  state::SkillsRecord& skills = data_.Skills();
  auto levelChosen = [this](int32_t id) { return data_.LevelChosen(id); };
  if (data_.ReadHeld(object, &held)) {
    const int t = GetSlotAt(x, y);
    if (held.skill) {
      // The bar's drags carry a source slot too, numbered in its own range, so kind 16 must be
      // checked before the number is taken as a quick slot.
      const bool fromHere = held.kind == 16 && held.sourceSlot >= 0 && held.sourceSlot < int(kQuickSlotCount);
      if (t == -1) {
        // A skill dragged off the quick slots is cleared from its slot and its overlay erased; a
        // skill from elsewhere that misses both slots changes nothing.
        if (fromHere) {
          if (SkillDelay* entry = state::FindSkillDelay(skills, held.id))
            std::erase_if(entry->quickSlotOverlays, [&](const CCooltimer& o) { return o.Position() == held.sourceSlot; });
          Report(state::SetQuickSlot(skills, 1, 0, 0, held.sourceSlot, levelChosen));
          SendMsg(this, WindowMsg::Rebuild);
        }
      } else {
        const ShortcutSkill skill = data_.Skill(held.id, held.level);
        if (skill.valid && skill.learnedLevel != 0) {
          Report(state::SetQuickSlot(skills, 1, held.id, uint16_t(held.level), t, levelChosen));
          if (t != held.sourceSlot) DropFirstOverlayAt(skills.skillDelays, t, true);
          SkillDelay* entry = state::FindSkillDelay(skills, held.id);
          if (entry && Running(*entry, data_.Now())) {
            auto& overlays = entry->quickSlotOverlays;
            auto moved = std::find_if(overlays.begin(), overlays.end(), [&](const CCooltimer& o) {
              return fromHere && o.Position() == held.sourceSlot;
            });
            // Only an overlay that came from these slots is moved. For a skill from elsewhere none
            // is made here: the next drawing adds it once the icon has a position.
            if (moved != overlays.end()) moved->MoveTo(t, GetSlotX(t), moved->Y());
          }
        }
        SendMsg(this, WindowMsg::Rebuild);
      }
    } else if (held.kind != 6 && t != -1) {
      const ITEM_INSTANCE item = data_.InventoryItem(held.id);
      if (item.index != 0 && item.identified != 0 && ShortcutTakesItem(item)) {
        Report(state::SetQuickSlot(skills, 0, item.GetItemId(), 0, t, levelChosen));
        DropFirstOverlayAt(skills.skillDelays, t, true);
        SendMsg(this, WindowMsg::Rebuild);
      }
    }
  }
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

void UIQuikSlotWnd::OnLBtnDown(int x, int y) {
  if (x >= 60 && x < width_) return UIFrameWnd::OnLBtnDown(x, y);
  if (const ui::WindowContext* context = Context(); context && context->replay.IsPlayingBack()) return;
  const int t = GetSlotAt(x, y);
  if (t == -1) return;
  const ShortcutSlot& slot = copies_[size_t(t)];
  if (slot.id == 0) return;
  if (slot.kind != 0) {
    const ShortcutSkill skill = data_.Skill(slot.id, slot.value);
    if (skill.valid && skill.learnedLevel != 0) data_.BeginDragSkill(16, slot.id, skill.resourceName, slot.value, t);
  } else {
    const ITEM_INSTANCE item = data_.FindItemById(slot.id);
    if (item.index != 0) data_.BeginDragItem(16, item);
  }
}

void UIQuikSlotWnd::OnLBtnDblClk(int x, int y) {
  // Checked before the counting, so a double click held back by variable 5 neither raises variable
  // 4 nor sends the pending request.
  if (data_.InstantVar(5) > 0) return;
  const int t = GetSlotAt(x, y);
  if (t == -1) return;
  if (copies_[size_t(t)].kind != 0 && copies_[size_t(t)].id == kDoubleClickCountedSkill)
    data_.SetInstantVar(4, data_.InstantVar(4) + 1);
  else
    data_.SendPendingRequest();
  SendMsg(this, WindowMsg::UseSlot, t);
}

void UIQuikSlotWnd::OnRBtnDown(int x, int y) {
  const int t = GetSlotAt(x, y);
  if (t == -1 || copies_[size_t(t)].id == 0) return;
  const ShortcutSlot& slot = copies_[size_t(t)];
  // The row top is 0 because there is one row, so when the description opens below, it starts 33
  // pixels under the window's top.
  if (slot.kind != 0) return DescribeSkill(*this, slot.id, x, 0);
  const ITEM_INSTANCE item = data_.FindItemById(slot.id);
  if (item.index != 0) DescribeItem(*this, item);
}

void UIQuikSlotWnd::OnMouseHover(int x, int y) {
  const int t = GetSlotAt(x, y);
  if (t != hovered_) {
    hovered_ = t;
    Invalidate();
  }
  if (t == -1) return;
  const ShortcutSlot& slot = copies_[size_t(t)];
  if (slot.id == 0) return;
  std::string text;
  if (slot.kind != 0) {
    const ShortcutSkill skill = data_.Skill(slot.id, slot.value);
    if (skill.valid) text = SkillTip({}, skill, slot.value, false);
  } else {
    const ITEM_INSTANCE item = data_.FindItemById(slot.id);
    if (item.index != 0) {
      text = FormatDataText(data_.MsgString(183).c_str(), "sd", data_.DisplayName(item).c_str(), int(item.count));
    }
  }
  if (!text.empty()) ui_art::ShowTip(*this, text, 29 * t + 4, -17);
}

// The slot number comes with a message, so its range is checked before the copies are read. It
// works from the copy and so uses the level that is drawn, not the stored one.
void UIQuikSlotWnd::UseSlot(int slot) {
  if (slot < 0 || slot >= int(kQuickSlotCount)) return;
  const ShortcutSlot& copy = copies_[size_t(slot)];
  const ui::WindowContext* context = Context();
  if (copy.id == 0 || !context) return;
  if (copy.kind != 0) {
    const ShortcutSkill skill = data_.Skill(copy.id, copy.value);
    if (skill.valid && skill.learnedLevel != 0) data_.UseSkill(copy.id, copy.value);
    return;
  }
  const ITEM_INSTANCE item = data_.FindItemById(copy.id);
  if (item.index == 0) return;
  switch (item.type) {
    case 0: case 1: case 2:
      context->mode.SendModeMsg(GameModeMsg::UseItem, item.index);
      return;
    case 18:
      OpenBox(*this, data_, item);
      return;
    case 10: case 16: case 17: case 19:
      // Two requests, and their order counts: the unequip must go out before the new item is put
      // on.
      if (item.wearState == 0x8000) {
        context->mode.SendModeMsg(GameModeMsg::UnequipItem, 15);
        context->mode.SendModeMsg(GameModeMsg::EquipUnchecked, item.index, item.location);
      }
      return;
    default:
      if (item.location != 0 && item.wearState == 0 && item.identified != 0)
        context->mode.SendModeMsg(GameModeMsg::EquipItem, item.index, item.location);
      return;
  }
}

intptr_t UIQuikSlotWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  switch (message) {
    case WindowMsg::Rebuild:
      Refresh();
      return 0;
    // The slots are refreshed even when no record is given; the move needs one. Only the position
    // is taken from it, not the size.
    case WindowMsg::Layout:
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (layout_) layout_->Validate();
      Refresh();
      if (layout_) Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    case WindowMsg::UseSlot:
      UseSlot(int(a1));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

}  // namespace ui

// The factories keep the pointer and follow it when a window is made, so it must point at a live
// object by then. The new window is handed to the caller as a plain pointer, to be owned there.
void RegisterShortcutWindowClasses(WindowRegistry& registry, ui::ShortcutData* data) {
  registry.RegisterClass("UIShortCutWnd", [data](int) -> UIWindow* { return new ui::UIShortCutWnd(*data); });
  registry.RegisterClass("UIQuikSlotWnd", [data](int) -> UIWindow* { return new ui::UIQuikSlotWnd(*data); });
}
