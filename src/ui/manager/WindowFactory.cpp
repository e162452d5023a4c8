// The window factory: UIWindowMgr::MakeWindow and its rows, the script-placed
// windows and the basic information window that reopens the others.
#include "ui/manager/WindowFactory.h"

#include <algorithm>
#include <array>

#include "platform/Rand.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

using namespace ui_factory;

int WindowFactoryFacts::Rand() { return platform::Rand(); }

namespace ui_factory {

int32_t Place(const Coord& c, int screen, int extent, bool vertical) {
  const int frame = vertical ? 480 : 640;
  switch (c.kind) {
    case Coord::kNone: return 0;
    case Coord::kAbs: return c.k;
    case Coord::kCentred: return c.k + (screen - frame) / 2 + c.offset;
    case Coord::kScaled: return c.k * screen / frame + c.offset;
    case Coord::kCentredV: return c.k + (screen - 480) / 2 + c.offset;
    case Coord::kScaledW: return c.k * screen / 640 + c.offset;
    case Coord::kFromEnd: return screen - c.k;
    case Coord::kHalf: return screen / 2 + c.k;
    case Coord::kHalfRest: return (screen - c.k) / 2;
    case Coord::kCentre: return (screen - extent) / 2;
  }
  return 0;
}

int32_t Extent(const Size& s, int screen) { return s.kind == SizeKind::kScreen ? screen : s.value; }

}  // namespace ui_factory

namespace {

// The ids made through MakeScriptPlacedWindow.
constexpr int kScriptPlacedIds[] = {156, 158, 159, 165, 166, 167, 181, 182, 183, 191};

}  // namespace

WindowFactoryFacts& UIWindowMgr::FactoryFacts() const { return facts_ ? *facts_ : noFacts_; }

// Constructs the class of a row (null when the class is not registered).
UIWindow* UIWindowMgr::ConstructClass(const std::string& name, int argument) {
  const WindowClassConstructor* construct = registry_.FindClass(name);
  if (!construct || !*construct) {
    FactoryFacts().ClassMissing(constructingId_, name);
    return nullptr;
  }
  UIWindow* window = (*construct)(argument);
  if (window) Adopt(window);
  return window;
}

bool UIWindowMgr::IsFactoryKept(int id) const {
  if (id >= 146 && id <= 152) return true;
  const FactoryRow* row = FindFactoryRow(id);
  return row && (row->flags & kKept);
}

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
  if (const WindowRow* row = registry_.Find(id); row && row->make)
    window = row->make(*this, id);
  else
    window = RunFactory(id, &registerIt);
  if (!window || !registerIt) return nullptr;
  window->SetId(id);
  idMap_[id] = window;
  if (HasNamedPointer(id) && id != 59) SetNamedWindow(id, window);
  lastMadeRoot_ = window->GetRootWindow();
  return window;
}

void UIWindowMgr::AfterShown(const FactoryRow& row, UIWindow* window, bool isNew) {
  if (row.classValue >= 0 && !(row.id == 12)) {
    window->SetWindowClass(row.classValue);
    SortByWindowClass();
  }
  if (row.menu >= 0) {
    if (UIWindow* menu = GetWindow(307)) menu->SendMsg(nullptr, 6, 281, row.menu);
  }
  if (row.closes >= 0) DeleteWindow(row.closes);
  if ((row.flags & kShowFlag) && row.record) SetLayoutValue(std::string(row.record) + ".SHOW", 1);
  if (row.then >= 0) MakeWindow(row.then);
  (void)isNew;
}

UIWindow* UIWindowMgr::RunTableRow(const FactoryRow& row, int id, const TableRowSteps& steps) {
  const int sw = context_.screen.Width();
  const int sh = context_.screen.Height();
  const bool kept = (row.flags & kKept) != 0;
  if (row.flags & kReplay) RecordWindowOpen(id);
  UIWindow* open = (row.flags & kNew) ? nullptr : (kept ? NamedWindow(id) : GetWindow(id));
  if (open) {
    if (row.flags & kOnce) return nullptr;
    if (row.flags & kToggle) {
      DeleteWindow(id);
      return nullptr;
    }
    if (!(row.flags & kAsIs)) open->SetShow(steps.show >= 0 ? steps.show != 0 : true);
    if (steps.openMessage34) open->SendMsg(nullptr, 34, steps.message34Value);
    AfterShown(row, open, false);
    return open;
  }
  if (row.flags & kReplayNew) RecordWindowOpen(id);
  UIWindow* window = ConstructClass(row.windowClass, steps.argument >= -1 ? steps.argument : row.argument);
  if (!window) return nullptr;
  if (kept) SetNamedWindow(id, window);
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
  if (row.record) window->SendMsg(window, 34, reinterpret_cast<intptr_t>(GetLayoutRecord(row.record)));
  if (steps.message34) window->SendMsg(nullptr, 34, steps.message34Value);
  if (row.flags & kSnap) snap_->Register(window);
  const int show = steps.show >= 0 ? steps.show : row.show == kShowYes ? 1 : row.show == kShowNo ? 0 : -1;
  if (show >= 0) window->SetShow(show != 0);
  AfterShown(row, window, true);
  return window;
}

UIWindow* UIWindowMgr::RunFactory(int id, bool* registerIt) {
  if (id < 0 || id > 357) return nullptr;
  if (std::find(std::begin(kScriptPlacedIds), std::end(kScriptPlacedIds), id) != std::end(kScriptPlacedIds)) {
    UIWindow* window = MakeScriptPlacedWindow(id);
    if (window) window->SetShow(true);
    return window;
  }
  if (id == 0) return MakeBasicInfoWindow();
  if (id >= 146 && id <= 152) return MakeStoreSubWindow(id, id - 146);
  WindowFactoryFacts& facts = FactoryFacts();
  const int sw = context_.screen.Width();
  const int sh = context_.screen.Height();
  const FactoryRow* found = FindFactoryRow(id);
  switch (id) {
    case 34:
      if (IsReplayPlaying() && context_.replay.Option(5) == 0) return nullptr;
      DeleteWindow(69);
      break;
    case 40:
      if (facts.MapVendingProperty() == 0) {
        SendMsg(3);
        SendMsg(1, facts.MsgString(2380).c_str(), 255);
        return nullptr;
      }
      break;
    case 59: {
      LayoutRecord* guild = GetLayoutRecord("GUILDWNDINFO");
      if (guild->Get("W") != 400 || guild->Get("H") != 317) {
        guild->SetRect({0, 34, 400, 317});
        guild->Set("CURTAB", 0);
      }
      const int32_t tab = guild->Get("CURTAB");
      if (tab < 0 || tab > 6) return nullptr;
      UIWindow* page = MakeWindow(60 + tab);
      return page;  // registered again under 59
    }
    case 69: {
      UIWindow* messenger = MakeWindow(34);
      if (messenger) messenger->SendMsg(nullptr, 6, 210, GetLayoutValue("MESSENGERGROUPWNDINFO.RADIO") != 0 ? 2 : 1);
      *registerIt = false;
      return nullptr;
    }
    case 88:
      if (facts.PetId() == -1) return nullptr;
      break;
    case 113:
      if (facts.HomunculusId() == -1) return nullptr;
      break;
    case 125:
      if (facts.MercenaryId() == -1) return nullptr;
      break;
    case 155:
      if (GetWindow(285)) return nullptr;
      break;
    case 168:
      if (!GetWindow(164)) return nullptr;
      break;
    case 204:
      if (NamedWindow(204)) return nullptr;
      break;
    case 275:
      for (const auto& [other, message] : {std::pair{295, 3014}, {343, 3717}, {347, 3845}, {341, 3967}})
        if (GetWindow(other)) {
          SendMsg(1, facts.MsgString(message).c_str(), 255);
          return nullptr;
        }
      break;
    case 342:
      if (GetWindow(275)) return nullptr;
      break;
    case 341:
      if (GetWindow(275)) {
        DeleteWindow(275);
        SendMsg(1, facts.MsgString(3966).c_str(), 255);
      }
      break;
    case 99:
      if (UIWindow* open = NamedWindow(99)) {
        PostDeleteWindow(open);
        named_.erase(99);
      }
      break;
    case 230:
    case 357:
      if (GetWindow(id)) DeleteWindow(id);
      break;
    default: break;
  }
  if (!found) return nullptr;
  const FactoryRow& row = *found;
  TableRowSteps steps;
  switch (id) {
    case 1:
      steps.width = 600;
      steps.height = chatHeight;
      steps.message34 = steps.openMessage34 = true;
      steps.show = -1;
      {
        // An open chat window gets its message but is not shown again.
        if (UIWindow* open = NamedWindow(1)) {
          open->SendMsg(nullptr, 34, 0);
          return open;
        }
      }
      break;
    case 10:
    case 139:
      steps.beforeCreate = [id](UIWindow* w) {
        if (auto* parts = dynamic_cast<FactoryWindowParts*>(w)) parts->SetModeField(id == 10 ? 0 : 1);
      };
      break;
    case 12:
      steps.beforeCreate = [](UIWindow* w) { w->SetWindowClass(1); };
      break;
    case 53:
      steps.width = 130;
      steps.height = facts.PartyMemberCount() > 0 ? 245 : 180;
      break;
    case 60: case 61: case 62: case 63: case 64: case 65: case 66:
      steps.message34 = true;
      steps.message34Value = reinterpret_cast<intptr_t>(GetLayoutRecord("GUILDWNDINFO"));
      break;
    case 78:
      steps.atBottom = true;
      if (UIWindow* open = NamedWindow(78)) {
        open->SendMsg(nullptr, 34, -1);
        open->SetShow(true);
        open->SetWindowClass(2);
        SortByWindowClass();
        return open;
      }
      break;
    case 127:
      steps.width = facts.CharacterCount() > 12 ? 783 : 540;
      steps.height = 400;
      break;
    case 130:
    case 131:
      steps.beforeCreate = [id](UIWindow* w) { w->SetId(id); };
      if (id == 131) {
        // The second sub-window takes its own record.
        static constexpr FactoryRow kSecond{131, "UISubChatHisWnd", -1, {SizeKind::kFixed, 300},
                                            {SizeKind::kFixed, 95}, {}, {}, kShowNo, kKept, "SUBCHATWNDBT",
                                            -1, -1, -1, -1};
        return RunTableRow(kSecond, id, steps);
      }
      break;
    case 137: {
      if (facts.MemorialDungeonName().empty()) return nullptr;
      const int32_t mx = GetLayoutValue("MEMORIALDUNWND.X"), my = GetLayoutValue("MEMORIALDUNWND.Y");
      steps.placed = true;
      steps.x = mx >= 0 && my >= 0 ? mx : 0;
      steps.y = mx >= 0 && my >= 0 ? my : 310;
      break;
    }
    case 153:
      steps.beforeCreate = [this](UIWindow* w) {
        if (auto* parts = dynamic_cast<FactoryWindowParts*>(w)) parts->SetTitle(FactoryFacts().MsgString(1095));
      };
      break;
    case 190:
      steps.show = facts.CashCallButtonShown() ? 1 : 0;
      break;
    case 198:
      steps.argument = context_.replay.IsRecording() ? 1 : 0;
      break;
    case 199:
    case 200: {
      // The keypads land at random in the lower right quarter of the free area.
      const int rx = sw - 540, ry = sh - 365;
      if (UIWindow* open = NamedWindow(id)) {
        open->SetShow(true);
        if (auto* parts = dynamic_cast<FactoryWindowParts*>(open))
          parts->SetSecondPassword(facts.SecondPasswordValue(), id == 199 ? 0 : 1);
        return open;
      }
      steps.placed = true;
      if (rx >= 3 && ry >= 3) {
        for (;;) {
          const int x = facts.Rand() % rx;
          const int y = facts.Rand() % ry;
          if (rx / 2 < x && x < rx && ry / 2 < y && y < ry) {
            steps.x = x, steps.y = y;
            break;
          }
          facts.Rand(), facts.Rand();
        }
      } else {
        // A render area too small for the quarter: the keypad goes to the top left.
        steps.x = std::max(0, rx), steps.y = std::max(0, ry);
      }
      UIWindow* window = RunTableRow(row, id, steps);
      if (auto* parts = dynamic_cast<FactoryWindowParts*>(window))
        parts->SetSecondPassword(facts.SecondPasswordValue(), id == 199 ? 0 : 1);
      return window;
    }
    case 204: {
      steps.placed = true;
      steps.x = screenWidth_ - 195;
      steps.y = 253;
      steps.beforeCreate = [](UIWindow* w) { w->SetWindowClass(5); };
      static constexpr FactoryRow kQuest{204, "UIQuestDisplay", -1, {SizeKind::kFixed, 190}, {SizeKind::kFixed, 400},
                                         {}, {}, kShowKeep, kKept, "QUESTDISPWNDINFO", 5, -1, -1, -1};
      RunTableRow(kQuest, id, steps);
      *registerIt = false;
      return nullptr;
    }
    case 209:
    case 210: {
      // The window creates and places itself.
      UIWindow* window = ConstructClass(row.windowClass, -1);
      if (!window) return nullptr;
      AddWindow(window);
      window->SetShow(true);
      return window;
    }
    case 227:
      steps.show = 1;
      break;
    case 262:
      steps.placed = true;
      steps.x = facts.InterfaceMode() == 1 ? sw - 103 : sw - 234;
      steps.y = facts.InterfaceMode() == 1 ? 202 : 16;
      break;
    case 267: {
      // The mileage window takes the size of its background picture and sits
      // left of the cash-call window; without the picture a fixed box.
      if (UIWindow* open = GetWindow(267)) {
        open->SetShow(facts.MileageShown());
        return open;
      }
      steps.placed = true;
      steps.show = facts.MileageShown() ? 1 : 0;
      int pw = 0, ph = 0;
      ui::UiResources& art = context_.resources;
      if (art.GetBitmapSize(art.GetUIPath("유저인터페이스\\basic_interface\\mileage_bg1.bmp"), &pw, &ph) && pw > 0 &&
          ph > 0) {
        steps.width = pw, steps.height = ph;
        const bool call = GetWindow(190) != nullptr;
        steps.x = call ? sw - 292 : sw - pw - 340;
        steps.y = call ? 11 : 12;
      } else {
        steps.width = 150, steps.height = 70;
        steps.x = sw - 480, steps.y = 12;
      }
      break;
    }
    case 268:
      steps.show = facts.RouletteButtonShown() ? 1 : 0;
      break;
    case 270:
    case 271:
      if (UIWindow* open = GetWindow(id); open && open->GetWndKind() == kWndKindFrame) {
        if (id == 270 && GetWindow(307)) GetWindow(307)->SendMsg(nullptr, 6, 281, 468);
        return open;
      }
      steps.show = 1;
      break;
    case 273:
      steps.width = 516;
      steps.height = 559;
      break;
    case 274:
      steps.placed = true;
      steps.x = lastMouseX_;
      steps.y = lastMouseY_;
      break;
    case 289:
      steps.placed = true;
      if (UIWindow* minimap = GetWindow(273)) {
        steps.x = minimap->GetX();
        steps.y = minimap->GetY() + minimap->GetHeight() + 20;
      } else {
        steps.x = sw - 200;
        steps.y = 200;
      }
      steps.show = facts.CameraInfoShown() ? 1 : 0;
      break;
    case 291:
      if (UIWindow* open = GetWindow(291)) {
        open->SetShow(true);
        BringToTop(open);
        return open;
      }
      break;
    case 293:
      steps.width = sw / 4;
      steps.height = sh / 4;
      break;
    case 306:
    case 314: {
      steps.placed = true;
      const UIWindow* nav = GetWindow(203);
      const int nx = nav ? nav->GetX() : 200, ny = nav ? nav->GetY() : 200;
      steps.x = nx + (id == 306 ? 113 : 272);
      steps.y = ny + (id == 306 ? 211 : 0);
      break;
    }
    case 307:
      if (UIWindow* open = GetWindow(307)) return open;
      {
        UIWindow* window = ConstructClass(row.windowClass, -1);
        if (!window) return nullptr;
        AddWindow(window);
        return window;
      }
    case 318:
      steps.message34 = true;
      break;
    case 256:
    case 234:
      steps.message34 = steps.openMessage34 = true;
      break;
    case 322: {
      RecordWindowOpen(321);
      steps.placed = true;
      if (const UIWindow* quest = GetWindow(321)) {
        steps.x = quest->GetX() + quest->GetWidth();
        steps.y = quest->GetY();
      } else {
        steps.x = (sw - 342) / 2;
        steps.y = (sh - 412) / 2;
      }
      break;
    }
    case 333: {
      steps.placed = true;
      steps.message34 = true;
      steps.message34Value = 3221;
      if (const UIWindow* shop = GetWindow(41)) {
        steps.x = shop->GetX() + shop->GetWidth() + 5;
        steps.y = shop->GetY();
      } else {
        steps.x = (sw - 358) / 2;
        steps.y = (sh - 275) / 2;
      }
      break;
    }
    case 338: {
      UIWindow* window = RunTableRow(row, id, steps);
      if (window && !window->GetParent() && IsTopLevel(window)) window->SendMsg(nullptr, 154, 505);
      return window;
    }
    case 295:
    case 343:
    case 347: {
      // Centred in single precision; 343 a further 100 pixels to the left.
      const int w = row.width.value, hgt = row.height.value;
      const int32_t x = static_cast<int32_t>(float(sw - w) * 0.5f - (id == 343 ? 100.0f : 0.0f));
      const int32_t y = static_cast<int32_t>(float(sh - hgt) * 0.5f);
      UIWindow* window = nullptr;
      if (id == 347) {
        window = RunTableRow(row, id, steps);
      } else if (UIWindow* item = MakeWindow(8)) {
        // The item window beside the new one, bottom edges level.
        item->Move(x + w, y - item->GetHeight() + hgt);
      }
      const int index = id == 295 ? 0 : id == 343 ? 1 : 2;
      if (GetWindow(263)) {
        DeleteWindow(264);
        DeleteWindow(265);
        PressControl(263, 196);
        SendMsg(1, facts.MsgString(std::array{2991, 3714, 3842}[size_t(index)]).c_str(), 255);
      }
      if (GetWindow(275)) {
        DeleteWindow(275);
        SendMsg(1, facts.MsgString(std::array{3013, 3716, 3844}[size_t(index)]).c_str(), 255);
      }
      if (id == 347) return window;
      if (UIWindow* open = GetWindow(id)) return open;
      steps.placed = true;
      steps.x = x;
      steps.y = y;
      return RunTableRow(row, id, steps);
    }
    case 350:
      steps.show = facts.InterfaceMode() != 0 ? 1 : 0;
      steps.beforeCreate = [](UIWindow* w) { w->SendMsg(nullptr, 29); };
      break;
    case 351:
      steps.width = sw;
      steps.height = 242;
      if (UIWindow* open = GetWindow(351)) {
        open->SetShow(true);
        open->SetWindowClass(1);
        SortByWindowClass();
        return open;
      }
      steps.beforeCreate = [](UIWindow*) {};
      break;
    default: break;
  }
  UIWindow* window = RunTableRow(row, id, steps);
  if (!window) return nullptr;
  switch (id) {
    case 14: MakeWindow(350); break;
    case 34:
    case 40:
      SetLayoutValue(std::string(row.record) + ".SHOW", 1);
      break;
    case 114:
    case 126:
      if (auto* parts = dynamic_cast<FactoryWindowParts*>(window)) parts->SetModeField(id == 114 ? 0 : 1);
      SetLayoutValue(id == 114 ? "SKILLLISTWND114.SHOW" : "SKILLLISTWND126.SHOW", 1);
      break;
    case 137: memorialDungeonOpen = 1; break;
    case 140:
      BringToTop(window);
      if (UIWindow* nav = GetWindow(203)) BringToTop(nav);
      break;
    case 164: bookingWindowOpen = 1; break;
    case 203: navigationFlag = 0; break;
    case 285:
      if (auto* parts = dynamic_cast<FactoryWindowParts*>(window)) macroDetectorFlag = parts->MacroDetectorValue();
      break;
    case 286: macroReporterFlag = 1; break;
    case 351:
      window->SetWindowClass(1);
      SortByWindowClass();
      break;
    default: break;
  }
  return window;
}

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
  if (id == 309) window->Move(200 + (context_.screen.Width() - 640) / 2, 200 * context_.screen.Height() / 480);
  AddWindow(window);
  window->SendMsg(window, 34,
                  reinterpret_cast<intptr_t>(GetLayoutRecord("ITEMSTOREWNDINFO_" + std::to_string(index))));
  window->SetShow(true);
  return window;
}

UIWindow* UIWindowMgr::MakeScriptPlacedWindow(int id) {
  int32_t width = 0, height = 0, sx = 0, sy = 0;
  if (!FactoryFacts().GetWindowInfo(id, &width, &height, &sx, &sy)) return nullptr;
  const int sw = context_.screen.Width(), sh = context_.screen.Height();
  sx = sw * sx / 1024;
  sy = sh * sy / 768;
  if (UIWindow* open = GetWindow(id)) return open;
  const char* name = id == 156 ? "UIHotKeyWnd"
                     : id == 159 ? "UIQuikSlotWnd"
                     : id == 181 ? "UISerachStoreInfoWnd"
                     : id == 182 ? "UIButtonsOfBasicWnd"
                                 : nullptr;
  if (!name) return nullptr;
  UIWindow* window = ConstructClass(name, -1);
  if (!window) return nullptr;
  if (id == 156) named_[156] = window;
  if (id == 181) storeSearchOpen = 1;
  int32_t px = sx, py = sy;
  if (const WndInfo* saved = GetWndInfo(id)) px = saved->x, py = saved->y;
  window->SetId(id);
  window->Create(width, height);
  const bool inside = 0 <= px && px <= sw - window->GetWidth() && 0 <= py && py <= sh - window->GetHeight();
  window->Move(inside ? px : sx, inside ? py : sy);
  AddWindow(window);
  if (id == 159) window->SendMsg(window, 34, reinterpret_cast<intptr_t>(GetLayoutRecord("QUICKSLOTWNDINFO")));
  return window;
}

UIWindow* UIWindowMgr::MakeBasicInfoWindow() {
  WindowFactoryFacts& facts = FactoryFacts();
  UIWindow* window = NamedWindow(0);
  if (!window) {
    window = ConstructClass("UIBasicInfoWnd", -1);
    if (!window) return nullptr;
    named_[0] = window;
    LayoutRecord* record = GetLayoutRecord("BASICINFOWNDINFO");
    if (facts.InterfaceMode() == 1)
      window->Create(237, 63);
    else
      window->Create(record->Get("W"), record->Get("H"));
    window->Move(0, 0);
    AddWindow(window);
    window->SendMsg(window, 34, reinterpret_cast<intptr_t>(record));
    window->SendMsg(window, 14);
    snap_->RegisterAnchor(window);
  }
  if (IsReplayPlaying()) {
    const bool shown = context_.replay.Option(0) != 0;
    window->SetShow(shown);
    if (UIWindow* buttons = GetWindow(182)) buttons->SetShow(shown);
  } else {
    window->SetShow(true);
  }
  if (!reopen_.empty()) {
    const std::vector<int> ids = reopen_;
    for (int id : ids) {
      if (id == 301)
        facts.RebuildMiniPartyWindows();
      else
        MakeWindow(id);
    }
  } else {
    for (const auto& [id, value] : {std::pair{8, "ITEMWNDINFO.SHOW"}, {10, "EQUIPWNDINFO.SHOW"},
                                     {11, "STATUSWNDINFO.SHOW"}, {13, "OPTIONWNDINFO.SHOW"},
                                     {37, "SKILLLISTWNDINFO.SHOW"}, {321, "QUESTWNDINFO.SHOW"},
                                     {69, "MESSENGERGROUPWNDINFO.SHOW"}})
      if (GetLayoutValue(value) != 0) MakeWindow(id);
    if (facts.OpenDetailWindowForLowMemory()) MakeWindow(305);
    if (facts.HasTracedAchievement()) MakeWindow(271);
    if (macroReporterFlag) MakeWindow(286);
    facts.RebuildMiniPartyWindows();
  }
  if (facts.MapOpensMinimap()) MakeWindow(14);
  SetWindowShow(1, chatShown != 0);
  SetWindowShow(36, GetLayoutValue("SHORTCUTWNDINFO.SHOW") != 0);
  SetWindowShow(15, false);
  return window;
}
