// The window factory: UIWindowMgr::MakeWindow and its rows, the script-placed
// windows and the basic information window that reopens the others.
#include "ui/manager/WindowFactory.h"

#include "platform/Rand.h"
#include "platform/Wiring.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

using namespace ui_factory;

namespace ui_factory {

// Makes windows by id. MakeWindow tries the registry first, then a factory row, which runs through
// a FactoryCall and, unless the row has its own make function, ends in RunTableRow. That method
// reuses an open window or constructs, creates, places and adds a new one, with RowSteps values
// overriding the row's. Store, script-placed and basic information windows have builders of their
// own, and the last of these calls back into MakeWindow to reopen others.
int32_t Place(const Coord& c, int screen, int extent, bool vertical) {
  // Row coordinates are written for a 640x480 frame, and the kinds below differ in how they carry
  // it over to the real screen.
  const int frame = vertical ? 480 : 640;
  switch (c.kind) {
    case Coord::kNone: return 0;
    case Coord::kAbs: return c.k;
    // Keeps the distances within the frame and centres the frame: k 200 on a width of 1024 gives
    // 200 + 192 = 392.
    case Coord::kCentred: return c.k + (screen - frame) / 2 + c.offset;
    // Stretches with the screen: k 200 on a width of 1024 gives 320. Multiplying before dividing
    // keeps the integer result exact to the pixel.
    case Coord::kScaled: return c.k * screen / frame + c.offset;
    case Coord::kCentredV: return c.k + (screen - 480) / 2 + c.offset;
    case Coord::kScaledW: return c.k * screen / 640 + c.offset;
    case Coord::kFromEnd: return screen - c.k;
    case Coord::kHalf: return screen / 2 + c.k;
    // Here k is itself the size to centre, while kCentre uses the extent passed in.
    case Coord::kHalfRest: return (screen - c.k) / 2;
    case Coord::kCentre: return (screen - extent) / 2;
  }
  return 0;
}

int32_t Extent(const Size& s, int screen) { return s.kind == SizeKind::kScreen ? screen : s.value; }

}  // namespace ui_factory

WindowFactoryFacts& UIWindowMgr::FactoryFacts() const {
  return platform::Wired(facts_, "the window factory's facts");
}

// Constructs the class of a row (null when the class is not registered).
UIWindow* UIWindowMgr::ConstructClass(const std::string& name, int argument) {
  const WindowClassConstructor* construct = registry_.FindClass(name);
  // A class may be unknown or registered with an empty constructor; both are reported under
  // constructingId_, which MakeWindow sets beforehand.
  if (!construct || !*construct) {
    FactoryFacts().ClassMissing(constructingId_, name);
    return nullptr;
  }
  UIWindow* window = (*construct)(argument);
  if (window) Adopt(window);
  return window;
}

bool UIWindowMgr::IsFactoryKept(int id) const {
  const FactoryRow* row = FindFactoryRow(id);
  return row && (row->flags & kKept);
}

// Returns null when nothing was made, and also when a row toggled its window away or asked not to
// be registered. The id goes into the recent list before the outcome is known.
UIWindow* UIWindowMgr::MakeWindow(int id) {
  // Opening a window by a hot key ends a mini-party drag.
  if (draggedMiniParty_ && FactoryFacts().IsBehaviorOfWindow() && draggedMiniParty_) {
    PostDeleteWindow(draggedMiniParty_);
    draggedMiniParty_ = nullptr;
  }
  PushRecentWindow(id);
  constructingId_ = id;
  bool registerIt = true;
  UIWindow* window = nullptr;
  // A registry row with a make function takes precedence over the factory table for the same id.
  if (const WindowRow* row = registry_.Find(id); row && row->make)
    window = row->make(*this, id);
  else
    window = RunFactory(id, &registerIt);
  if (!window || !registerIt) return nullptr;
  window->SetId(id);
  idMap_[id] = window;
  if (HasNamedPointer(id) && id != WindowId::Guild) SetNamedWindow(id, window);
  lastMadeRoot_ = window->GetRootWindow();
  return window;
}

// Runs for new and for reused windows alike, so reopening a window repeats the closing, the saved
// show flag and the follow-up window.
void UIWindowMgr::AfterShown(const FactoryRow& row, UIWindow* window, bool isNew) {
  if (row.classValue >= 0 && !(row.id == WindowId::ItemCollection)) {
    window->SetWindowClass(row.classValue);
    SortByWindowClass();
  }
  if (row.menu >= 0) {
    if (UIWindow* menu = GetWindow(WindowId::MenuIcon)) menu->SendMsg(nullptr, WindowMsg::Command, 281, row.menu);
  }
  if (row.closes >= 0) DeleteWindow(row.closes);
  if ((row.flags & kShowFlag) && row.record) SetLayoutValue(std::string(row.record) + ".SHOW", 1);
  // This goes through MakeWindow again and so runs the next row's own follow-ups; a chain of rows
  // has to come to an end.
  if (row.then >= 0) MakeWindow(row.then);
  (void)isNew;
}

UIWindow* UIWindowMgr::RunTableRow(const FactoryRow& row, int id, const RowSteps& steps) {
  const int sw = context_.screen.Width();
  const int sh = context_.screen.Height();
  const bool kept = (row.flags & kKept) != 0;
  // Records every request, even one that finds the window open; kReplayNew further down records
  // only when a new window is about to be built.
  if (row.flags & kReplay) RecordWindowOpen(id);
  // Kept rows are looked up by their named pointer, the others among the open windows. kNew skips
  // the lookup, so a second window can be made.
  UIWindow* open = (row.flags & kNew) ? nullptr : (kept ? NamedWindow(id) : GetWindow(id));
  if (open) {
    // With kOnce the open window is left untouched and the caller gets null, not the window.
    if (row.flags & kOnce) return nullptr;
    if (row.flags & kToggle) {
      DeleteWindow(id);
      return nullptr;
    }
    if (!(row.flags & kAsIs)) open->SetShow(steps.show >= 0 ? steps.show != 0 : true);
    if (steps.layoutMessageToOpen) open->SendMsg(nullptr, WindowMsg::Layout, steps.layoutValue);
    AfterShown(row, open, false);
    return open;
  }
  if (row.flags & kReplayNew) RecordWindowOpen(id);
  // -1 is itself a valid argument, so only a value below -1 means that the row's argument applies.
  UIWindow* window = ConstructClass(row.windowClass, steps.argument >= -1 ? steps.argument : row.argument);
  if (!window) return nullptr;
  if (kept) SetNamedWindow(id, window);
  // Runs on a constructed window that has no size yet, for settings that must be in place before
  // Create.
  if (steps.beforeCreate) steps.beforeCreate(window);
  const int width = steps.width >= 0 ? steps.width : Extent(row.width, sw);
  const int height = steps.height >= 0 ? steps.height : Extent(row.height, sh);
  window->Create(width, height);
  if (steps.placed) {
    window->Move(steps.x, steps.y);
  } else if (row.x.kind != Coord::kNone || row.y.kind != Coord::kNone) {
    window->Move(Place(row.x, sw, width, false), Place(row.y, sh, height, true));
  }
  if (steps.atBottom)
    AddWindowAtBottom(window);
  else
    AddWindow(window);
  // The saved layout is sent after the move and the add, so it can override the position from the
  // row.
  if (row.record) window->SendMsg(window, WindowMsg::Layout, reinterpret_cast<intptr_t>(GetLayoutRecord(row.record)));
  if (steps.layoutMessage) window->SendMsg(nullptr, steps.layoutMsg, steps.layoutValue);
  if (row.flags & kSnap) snap_->Register(window);
  // Three outcomes: 1 shows, 0 hides and -1 leaves the visibility as the window set it. A value in
  // steps goes before the row's.
  const int show = steps.show >= 0 ? steps.show : row.show == kShowYes ? 1 : row.show == kShowNo ? 0 : -1;
  if (show >= 0) window->SetShow(show != 0);
  AfterShown(row, window, true);
  return window;
}

UIWindow* UIWindowMgr::RunFactory(int id, bool* registerIt) {
  const FactoryRow* row = FindFactoryRow(id);
  if (!row) return nullptr;
  FactoryCall call(*this, *row, id);
  UIWindow* window = row->make ? row->make(call) : call.Run();
  *registerIt = call.registerIt;
  return window;
}

namespace ui_factory {

FactoryCall::FactoryCall(UIWindowMgr& manager, const FactoryRow& row, int id)
    : mgr(manager),
      row(row),
      id(id),
      facts(manager.FactoryFacts()),
      sw(manager.context_.screen.Width()),
      sh(manager.context_.screen.Height()) {}

UIWindow* FactoryCall::Run() {
  UIWindow* window = mgr.RunTableRow(row, id, steps);
  // Also runs for a reused window, but not after kOnce or a toggle, which return null.
  if (window && row.afterMake) row.afterMake(*this, window);
  return window;
}

// Borrows another row's data but keeps this call's id and steps; the other row's make and
// afterMake functions are not run.
UIWindow* FactoryCall::RunRow(const FactoryRow& other) { return mgr.RunTableRow(other, id, steps); }

UIWindow* FactoryCall::Construct(const std::string& windowClass, int argument) {
  return mgr.ConstructClass(windowClass, argument);
}

bool FactoryCall::ReplayPlaying() const { return mgr.IsReplayPlaying(); }
// Drops the named pointer only; the window itself is not deleted.
void FactoryCall::ForgetNamed(int windowId) { mgr.named_.erase(windowId); }
UIWindow* FactoryCall::MakeStoreSubWindow(int index) { return mgr.MakeStoreSubWindow(id, index); }
UIWindow* FactoryCall::MakeScriptPlacedWindow() { return mgr.MakeScriptPlacedWindow(id); }
UIWindow* FactoryCall::MakeBasicInfoWindow() { return mgr.MakeBasicInfoWindow(); }

}  // namespace ui_factory

// An open window is only shown again. For a new one the index must be from 0 to 7, as it picks the
// title without a check: 4 takes message 3151.
UIWindow* UIWindowMgr::MakeStoreSubWindow(int id, int index) {
  if (UIWindow* open = NamedWindow(id)) {
    open->SetShow(true);
    return open;
  }
  UIWindow* window = ConstructClass("UIItemStoreSubWnd", -1);
  if (!window) return nullptr;
  SetNamedWindow(id, window);
  if (auto* parts = dynamic_cast<FactoryWindowParts*>(window)) {
    static constexpr int kTitles[] = {1465, 1466, 1467, 1468, 3151, 1469, 1470, 1471};
    parts->SetStoreIndex(index);
    parts->SetTitle(FactoryFacts().MsgString(kTitles[index]));
  }
  window->Create(140, 145);
  // Only this id is placed here; 1024x768 gives 392, 320.
  if (id == WindowId::ItemStoreSub) window->Move(200 + (context_.screen.Width() - 640) / 2, 200 * context_.screen.Height() / 480);
  AddWindow(window);
  window->SendMsg(window, WindowMsg::Layout,
                  reinterpret_cast<intptr_t>(GetLayoutRecord("ITEMSTOREWNDINFO_" + std::to_string(index))));
  window->SetShow(true);
  return window;
}

UIWindow* UIWindowMgr::MakeScriptPlacedWindow(int id) {
  int32_t width = 0, height = 0, sx = 0, sy = 0;
  if (!FactoryFacts().GetWindowInfo(id, &width, &height, &sx, &sy)) return nullptr;
  const int sw = context_.screen.Width(), sh = context_.screen.Height();
  // Script positions are written for a 1024x768 screen: x 512 becomes 640 on a width of 1280.
  sx = sw * sx / 1024;
  sy = sh * sy / 768;
  // An open window is returned as it is, without being moved or resized.
  if (UIWindow* open = GetWindow(id)) return open;
  const char* name = id == WindowId::HotKey ? "UIHotKeyWnd"
                     : id == WindowId::QuickSlot ? "UIQuikSlotWnd"
                     : id == WindowId::SearchStoreInfo ? "UISerachStoreInfoWnd"
                     : id == WindowId::ButtonsOfBasic ? "UIButtonsOfBasicWnd"
                                 : nullptr;
  if (!name) return nullptr;
  UIWindow* window = ConstructClass(name, -1);
  if (!window) return nullptr;
  if (id == WindowId::HotKey) named_[WindowId::HotKey] = window;
  if (id == WindowId::SearchStoreInfo) storeSearchOpen = 1;
  int32_t px = sx, py = sy;
  if (const WndInfo* saved = GetWndInfo(id)) px = saved->x, py = saved->y;
  window->SetId(id);
  window->Create(width, height);
  // A saved position counts only if the whole window fits on the screen, for instance after a
  // change to a smaller one. Otherwise both axes go back to the script's position, never just one.
  const bool inside = 0 <= px && px <= sw - window->GetWidth() && 0 <= py && py <= sh - window->GetHeight();
  window->Move(inside ? px : sx, inside ? py : sy);
  AddWindow(window);
  if (id == WindowId::QuickSlot)
    window->SendMsg(window, WindowMsg::Layout, reinterpret_cast<intptr_t>(GetLayoutRecord("QUICKSLOTWNDINFO")));
  return window;
}

// Creation happens once, but the showing and reopening below run on each call.
UIWindow* UIWindowMgr::MakeBasicInfoWindow() {
  WindowFactoryFacts& facts = FactoryFacts();
  UIWindow* window = NamedWindow(WindowId::BasicInfo);
  if (!window) {
    window = ConstructClass("UIBasicInfoWnd", -1);
    if (!window) return nullptr;
    named_[WindowId::BasicInfo] = window;
    LayoutRecord* record = GetLayoutRecord("BASICINFOWNDINFO");
    if (facts.InterfaceMode() == 1)
      window->Create(237, 63);
    else
      window->Create(record->Get("W"), record->Get("H"));
    window->Move(0, 0);
    AddWindow(window);
    window->SendMsg(window, WindowMsg::Layout, reinterpret_cast<intptr_t>(record));
    window->SendMsg(window, WindowMsg::Resize);
    // As the snapping anchor this window is treated differently from the rest in GetSnapOffset.
    snap_->RegisterAnchor(window);
  }
  if (IsReplayPlaying()) {
    // During playback, replay option 0 decides whether this window and its button window are
    // visible.
    const bool shown = context_.replay.Option(0) != 0;
    window->SetShow(shown);
    if (UIWindow* buttons = GetWindow(WindowId::ButtonsOfBasic)) buttons->SetShow(shown);
  } else {
    window->SetShow(true);
  }
  if (!reopen_.empty()) {
    // Walks a copy, so the loop stays valid if opening a window changes reopen_.
    const std::vector<int> ids = reopen_;
    for (int id : ids) {
      if (id == WindowId::MiniParty)
        facts.RebuildMiniPartyWindows();
      else
        MakeWindow(id);
    }
  } else {
    // Without a reopen list, the saved show flags decide what opens; these are the flags
    // AfterShown sets and ResetShowFlags clears.
    for (const auto& [id, value] :
         {std::pair{WindowId::Item, "ITEMWNDINFO.SHOW"}, {WindowId::Equipment, "EQUIPWNDINFO.SHOW"},
          {WindowId::Status, "STATUSWNDINFO.SHOW"}, {WindowId::Option, "OPTIONWNDINFO.SHOW"},
          {WindowId::NewSkillList, "SKILLLISTWNDINFO.SHOW"}, {WindowId::RenewQuest, "QUESTWNDINFO.SHOW"},
          {WindowId::MessengerTab, "MESSENGERGROUPWNDINFO.SHOW"}})
      if (GetLayoutValue(value) != 0) MakeWindow(id);
    if (facts.OpenDetailWindowForLowMemory()) MakeWindow(WindowId::GraphicSetting);
    if (facts.HasTracedAchievement()) MakeWindow(WindowId::AchievementTracing);
    if (macroReporterFlag) MakeWindow(WindowId::MacroReporter);
    facts.RebuildMiniPartyWindows();
  }
  if (facts.MapOpensMinimap()) MakeWindow(WindowId::MinimapZoom);
  // Comes after all the reopening, so the saved chat and shortcut flags have the final say over
  // what the calls above showed.
  SetWindowShow(WindowId::Chat, chatShown != 0);
  SetWindowShow(WindowId::Shortcut, GetLayoutValue("SHORTCUTWNDINFO.SHOW") != 0);
  SetWindowShow(WindowId::ItemDropCount, false);
  return window;
}
