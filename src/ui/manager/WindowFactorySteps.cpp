// The steps of their own that some rows of the window factory take: checks
// before the window is made, sizes and places the program decides, and what
// follows the making.
#include "ui/manager/WindowFactorySteps.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

namespace ui_factory::steps {

namespace {

// The cast yields null both for a null window and for a class without these parts, so callers may
// pass any window; one without the parts is left as it is.
void SetModeField(UIWindow* window, int32_t mode) {
  if (auto* parts = dynamic_cast<FactoryWindowParts*>(window)) parts->SetModeField(mode);
}

// A red line in the chat window with a message text.
void RedLine(FactoryCall& c, int message) { c.mgr.ChatLine(c.facts.MsgString(message).c_str(), 255); }

}  // namespace

UIWindow* MakeBasicInfo(FactoryCall& c) { return c.MakeBasicInfoWindow(); }

UIWindow* MakeChat(FactoryCall& c) {
  c.steps.width = 600;
  c.steps.height = c.mgr.chatHeight;
  // The value stays at its default of 0. These steps act only through Run, so the open window
  // below is sent its own message by hand.
  c.steps.layoutMessage = c.steps.layoutMessageToOpen = true;
  c.steps.show = -1;
  // An open chat window gets its message but is not shown again.
  if (UIWindow* open = c.mgr.NamedWindow(c.id)) {
    open->SendMsg(nullptr, WindowMsg::SetupRecord, 0);
    return open;
  }
  return c.Run();
}

// One step serves two ids: Equipment gets mode 0, any other id whose row uses this step gets 1.
// The lambda copies the mode and waits for Run to construct the window.
UIWindow* MakeEquipment(FactoryCall& c) {
  const int32_t mode = c.id == WindowId::Equipment ? 0 : 1;
  c.steps.beforeCreate = [mode](UIWindow* w) { SetModeField(w, mode); };
  return c.Run();
}

UIWindow* MakeItemCollection(FactoryCall& c) {
  c.steps.beforeCreate = [](UIWindow* w) { w->SetWindowClass(1); };
  return c.Run();
}

UIWindow* MakeMessengerGroup(FactoryCall& c) {
  // The replay check comes before the deletion, so a refused call leaves an open MessengerTab
  // window alone.
  if (c.ReplayPlaying() && c.mgr.Context().replay.Option(5) == 0) return nullptr;
  c.mgr.DeleteWindow(WindowId::MessengerTab);
  return c.Run();
}

UIWindow* MakeMerchantItem(FactoryCall& c) {
  // A property of 0 refuses the window: the chat is raised, the red line explains why, and the
  // caller gets null.
  if (c.facts.MapVendingProperty() == 0) {
    c.mgr.SendMsg(WindowMgrMsg::RaiseChat);
    RedLine(c, 2380);
    return nullptr;
  }
  return c.Run();
}

// The candidate page is a column for Japanese (120 x 212), else a row
// (292 x 34), in the screen's bottom-right corner either way.
UIWindow* MakeCandidate(FactoryCall& c) {
  const bool column = c.mgr.Context().text.LanguageType() == 2;
  c.steps.width = column ? 120 : 292;
  c.steps.height = column ? 212 : 34;
  c.steps.placed = true;
  // The place depends on the size chosen above. On a 1024 x 768 screen the row lands at (732, 734)
  // and the column at (904, 556), each touching both edges.
  c.steps.x = c.sw - c.steps.width;
  c.steps.y = c.sh - c.steps.height;
  return c.Run();
}

UIWindow* MakePartySetting(FactoryCall& c) {
  c.steps.width = 130;
  // The member count is read when this step runs; nothing here resizes the window when the party
  // changes later.
  c.steps.height = c.facts.PartyMemberCount() > 0 ? 245 : 180;
  return c.Run();
}

// Window 207 is the party settings under a second id: it lives in window
// 53's kept pointer, so the two ids open, show and close one window.
UIWindow* MakePartySettingShared(FactoryCall& c) {
  // The lookup uses window 53's id, not c.id, because that is where the shared window is kept.
  if (UIWindow* open = c.mgr.NamedWindow(WindowId::PartySetting)) {
    open->SetShow(true);
    return open;
  }
  UIWindow* made = c.Run();
  // Storing the window under 53 as well lets the next call for either id find it. Without this,
  // window 53 would be built a second time beside this one.
  if (made) {
    c.mgr.SetNamedWindow(WindowId::PartySetting, made);
    c.mgr.RegisterWindowId(WindowId::PartySetting, made);
  }
  return made;
}

// Builds no window of its own: it picks the guild page from the saved tab and makes that page
// through the manager.
UIWindow* MakeGuild(FactoryCall& c) {
  LayoutRecord* guild = c.mgr.GetLayoutRecord("GUILDWNDINFO");
  // The layout is validated before CURTAB is read, so the tab below comes from the checked record.
  ValidateGuildLayout(*guild, c.mgr.ScreenWidth(), c.mgr.ScreenHeight());
  const int32_t tab = guild->Get("CURTAB");
  // The tab is added to a window id, so a value outside 0 to 6 would make some unrelated window.
  // Tab 3 makes GuildInfoManage + 3; -1 or 7 gives null.
  if (tab < 0 || tab > 6) return nullptr;
  return c.mgr.MakeWindow(WindowId::GuildInfoManage + tab);  // registered again under 59
}

UIWindow* MakeGuildPage(FactoryCall& c) {
  c.steps.layoutMessage = true;
  // The message carries the record's address as an integer, not a copy of its contents, so the
  // receiving page has to turn it back into a LayoutRecord pointer.
  c.steps.layoutValue = reinterpret_cast<intptr_t>(c.mgr.GetLayoutRecord("GUILDWNDINFO"));
  return c.Run();
}

// The chat room takes its saved place with message 53 (34 is its room record).
UIWindow* MakeChatRoom(FactoryCall& c) {
  c.steps.layoutMessage = true;
  c.steps.layoutMsg = WindowMsg::RoomLayout;
  c.steps.layoutValue = reinterpret_cast<intptr_t>(c.mgr.GetLayoutRecord("CHATROOMWNDINFO"));
  return c.Run();
}

// Opens the group window instead and selects its page with command 210: 2 when the saved RADIO
// value is not 0, otherwise 1.
UIWindow* MakeMessenger(FactoryCall& c) {
  UIWindow* messenger = c.mgr.MakeWindow(WindowId::MessengerGroup);
  if (messenger)
    messenger->SendMsg(nullptr, WindowMsg::Command, 210,
                       c.mgr.GetLayoutValue("MESSENGERGROUPWNDINFO.RADIO") != 0 ? 2 : 1);
  // The caller gets null even though the group window is open, and this id stays unregistered, so
  // the window is known only under MessengerGroup.
  c.registerIt = false;
  return nullptr;
}

UIWindow* MakeIllustration(FactoryCall& c) {
  // Takes effect only when Run builds the window; an open one is handled below and returns early.
  c.steps.atBottom = true;
  if (UIWindow* open = c.mgr.NamedWindow(c.id)) {
    open->SendMsg(nullptr, WindowMsg::SetupRecord, -1);
    open->SetShow(true);
    // The class value has to be set before the sort, which orders the windows by it.
    open->SetWindowClass(2);
    c.mgr.SortByWindowClass();
    return open;
  }
  return c.Run();
}

// Only -1 means that there is no pet, so an id of 0 still builds the window. The homunculus and
// mercenary steps below follow the same rule.
UIWindow* MakePetInfo(FactoryCall& c) { return c.facts.PetId() == -1 ? nullptr : c.Run(); }
UIWindow* MakeHomunculusInfo(FactoryCall& c) { return c.facts.HomunculusId() == -1 ? nullptr : c.Run(); }
UIWindow* MakeMercenaryInfo(FactoryCall& c) { return c.facts.MercenaryId() == -1 ? nullptr : c.Run(); }

// Each call gives a fresh list. The old window is handed over for deletion and its named pointer
// cleared, so Run cannot take it for the open one.
UIWindow* MakeSpellList(FactoryCall& c) {
  if (UIWindow* open = c.mgr.NamedWindow(c.id)) {
    c.mgr.PostDeleteWindow(open);
    c.ForgetNamed(c.id);
  }
  return c.Run();
}

UIWindow* MakeCharacterSelect(FactoryCall& c) {
  // Exactly 12 characters still fit the narrow form; the 13th brings the wide one.
  c.steps.width = c.facts.CharacterCount() > 12 ? 783 : 540;
  c.steps.height = 400;
  return c.Run();
}

UIWindow* MakeChatHistory(FactoryCall& c) {
  const int id = c.id;
  // The id is copied into the lambda and set on the window ahead of its creation, which lets one
  // class serve several history ids.
  c.steps.beforeCreate = [id](UIWindow* w) { w->SetId(id); };
  if (id != WindowId::SubChatHistory2) return c.Run();
  // The second sub-window takes its own record.
  static constexpr FactoryRow kSecond{WindowId::SubChatHistory2, "UISubChatHisWnd", -1, {SizeKind::kFixed, 300}, {SizeKind::kFixed, 95},
                                      {}, {}, kShowNo, kKept, "SUBCHATWNDBT", -1, -1, -1, -1};
  // RunRow swaps only the row; the steps set so far, here the id setter, still apply.
  return c.RunRow(kSecond);
}

UIWindow* MakeMemorialDungeon(FactoryCall& c) {
  if (c.facts.MemorialDungeonName().empty()) return nullptr;
  const int32_t mx = c.mgr.GetLayoutValue("MEMORIALDUNWND.X"), my = c.mgr.GetLayoutValue("MEMORIALDUNWND.Y");
  c.steps.placed = true;
  // The saved place counts only when both coordinates are valid. X = 200 with Y = -1 gives (0,
  // 310), not (200, 310), so half of a saved place is never mixed with the default.
  c.steps.x = mx >= 0 && my >= 0 ? mx : 0;
  c.steps.y = mx >= 0 && my >= 0 ? my : 310;
  return c.Run();
}

// Categories 0 to 6 are windows 146 to 152; the last category is window 309.
UIWindow* MakeStoreSub(FactoryCall& c) {
  // Window 309 lies outside the run of ids and needs its own case: 146 gives index 0, 152 gives 6,
  // and 309 gives 7.
  return c.MakeStoreSubWindow(c.id == WindowId::ItemStoreSub ? 7 : c.id - WindowId::ItemStoreSub0);
}

UIWindow* MakeStoreFind(FactoryCall& c) {
  WindowFactoryFacts& facts = c.facts;
  // The title is fetched when the step runs on a new window. The lambda refers to the facts
  // object, not to the call, and a class without the parts keeps its own title.
  c.steps.beforeCreate = [&facts](UIWindow* w) {
    if (auto* parts = dynamic_cast<FactoryWindowParts*>(w)) parts->SetTitle(facts.MsgString(1095));
  };
  return c.Run();
}

UIWindow* MakeEscOption(FactoryCall& c) { return c.mgr.GetWindow(WindowId::MacroDetector) ? nullptr : c.Run(); }

// The manager's method replaces the standard steps, so the row's show column is not applied and
// the window is shown here.
UIWindow* MakeScriptPlaced(FactoryCall& c) {
  UIWindow* window = c.MakeScriptPlacedWindow();
  if (window) window->SetShow(true);
  return window;
}

// The registration form cannot open while the own advertisement is up.
UIWindow* MakeSeekPartyMessage(FactoryCall& c) { return c.mgr.GetWindow(WindowId::SeekParty) ? nullptr : c.Run(); }

UIWindow* MakeCashCall(FactoryCall& c) {
  // A button that is switched off is still built, only hidden, so the window exists for other code
  // that looks it up by id.
  c.steps.show = c.facts.CashCallButtonShown() ? 1 : 0;
  // The corner the manager's layout gives it (it moves it when the layout changes).
  c.steps.placed = true;
  c.steps.x = c.mgr.interfaceStyle == 1 ? c.sw - 60 : c.sw - 187;
  c.steps.y = c.mgr.interfaceStyle == 1 ? 198 : 16;
  return c.Run();
}

UIWindow* MakeReplayRecordControl(FactoryCall& c) {
  // Takes the place of the row's constructor argument: 1 while a replay is being recorded, 0
  // otherwise.
  c.steps.argument = c.mgr.Context().replay.IsRecording() ? 1 : 0;
  return c.Run();
}

UIWindow* MakeSecondPasswordKeypad(FactoryCall& c) {
  WindowFactoryFacts& facts = c.facts;
  const int32_t mode = c.id == WindowId::SecondPasswordInput ? 0 : 1;
  // The keypads land at random in the lower right quarter of the free area.
  const int rx = c.sw - 540, ry = c.sh - 365;
  // An open keypad keeps its place; only its value and mode are set again.
  if (UIWindow* open = c.mgr.NamedWindow(c.id)) {
    open->SetShow(true);
    if (auto* parts = dynamic_cast<FactoryWindowParts*>(open)) parts->SetSecondPassword(facts.SecondPasswordValue(), mode);
    return open;
  }
  c.steps.placed = true;
  // The loop needs at least 3 on each axis to end. With rx = 3, x = 2 passes (1 < 2 < 3); with rx
  // = 2 no x lies strictly between 1 and 2, and with rx = 0 the remainder would divide by zero.
  if (rx >= 3 && ry >= 3) {
    // Draws pairs until both fall in the upper half of their range. On 1024 x 768, rx is 484 and
    // ry is 403, so x ends in 243 to 483 and y in 202 to 402; about one pair in four passes.
    for (;;) {
      const int x = facts.Rand() % rx;
      const int y = facts.Rand() % ry;
      if (rx / 2 < x && x < rx && ry / 2 < y && y < ry) {
        c.steps.x = x, c.steps.y = y;
        break;
      }
      // A rejected round uses up four random numbers, two of them thrown away here.
      facts.Rand(), facts.Rand();
    }
  } else {
    // A render area too small for the quarter: the keypad goes to the top left.
    c.steps.x = std::max(0, rx), c.steps.y = std::max(0, ry);
  }
  UIWindow* window = c.Run();
  // Run may return null; the cast then gives null too and the value is skipped.
  if (auto* parts = dynamic_cast<FactoryWindowParts*>(window)) parts->SetSecondPassword(facts.SecondPasswordValue(), mode);
  return window;
}

UIWindow* MakeQuestDisplay(FactoryCall& c) {
  // An open tracker is neither moved nor shown again; the caller gets null.
  if (c.mgr.NamedWindow(c.id)) return nullptr;
  // The edition look keeps the tracker narrow under the minimap; the classic
  // look gives it a wider strip higher up.
  const bool edition = c.facts.InterfaceMode() == 1;
  c.steps.placed = true;
  // On a screen 1024 wide this gives x = 829 for the edition look and 704 for the classic one.
  c.steps.x = c.sw - (edition ? 195 : 320);
  c.steps.y = edition ? 253 : 150;
  c.steps.beforeCreate = [](UIWindow* w) { w->SetWindowClass(5); };
  static constexpr FactoryRow kQuest{WindowId::QuestDisplay, "UIQuestDisplay", -1, {SizeKind::kFixed, 190}, {SizeKind::kFixed, 400},
                                     {}, {}, kShowKeep, kKept, "QUESTDISPWNDINFO", 5, -1, -1, -1};
  static constexpr FactoryRow kClassicQuest{WindowId::QuestDisplay, "UIQuestDisplay", -1, {SizeKind::kFixed, 250},
                                            {SizeKind::kFixed, 400}, {}, {}, kShowKeep, kKept, "QUESTDISPWNDINFO", 5,
                                            -1, -1, -1};
  c.RunRow(edition ? kQuest : kClassicQuest);
  // The tracker is reached through its named pointer (kKept), which the check at the top reads. It
  // is not registered under the id, and the caller gets null even when it was built.
  c.registerIt = false;
  return nullptr;
}

UIWindow* MakeSelfPlaced(FactoryCall& c) {
  // The window creates and places itself: its creation at no size sizes it,
  // makes its children and moves it.
  UIWindow* window = c.Construct(c.row.windowClass);
  if (!window) return nullptr;
  window->Create(0, 0);
  // This path bypasses Run, so the row's size, place and show columns have no effect, and adding
  // and showing have to be done here.
  c.mgr.AddWindow(window);
  window->SetShow(true);
  return window;
}

UIWindow* MakeShown(FactoryCall& c) {
  c.steps.show = 1;
  return c.Run();
}

UIWindow* MakeReplacingOpen(FactoryCall& c) {
  // The old window must go before Run, which would otherwise find it still open under this id.
  if (c.mgr.GetWindow(c.id)) c.mgr.DeleteWindow(c.id);
  return c.Run();
}

UIWindow* MakeWithLayoutMessage(FactoryCall& c) {
  c.steps.layoutMessage = c.steps.layoutMessageToOpen = true;
  return c.Run();
}

UIWindow* MakeOpenMailBox(FactoryCall& c) {
  c.steps.placed = true;
  c.steps.x = c.facts.InterfaceMode() == 1 ? c.sw - 103 : c.sw - 234;
  c.steps.y = c.facts.InterfaceMode() == 1 ? 202 : 16;
  return c.Run();
}

UIWindow* MakeMileage(FactoryCall& c) {
  // The mileage window takes the size of its background picture and sits
  // left of the cash-call window; without the picture a fixed box.
  if (UIWindow* open = c.mgr.GetWindow(c.id)) {
    // An open window only has its visibility refreshed; its size and place stay as they were when
    // it was built.
    open->SetShow(c.facts.MileageShown());
    return open;
  }
  c.steps.placed = true;
  c.steps.show = c.facts.MileageShown() ? 1 : 0;
  int pw = 0, ph = 0;
  ui::UiResources& art = c.mgr.Context().resources;
  // The size is checked as well as the result, so a picture of zero width or height also falls
  // through to the fixed box.
  if (art.GetBitmapSize(art.GetUIPath("유저인터페이스\\basic_interface\\mileage_bg1.bmp"), &pw, &ph) && pw > 0 &&
      ph > 0) {
    c.steps.width = pw, c.steps.height = ph;
    const bool call = c.mgr.GetWindow(WindowId::CashCall) != nullptr;
    // Beside the cash-call window the left edge is fixed at 292 from the right, whatever the
    // picture's width. Without it the right edge is fixed instead, 340 from the right: a picture
    // 150 wide on a 1024 screen starts at 534 and ends at 684.
    c.steps.x = call ? c.sw - 292 : c.sw - pw - 340;
    c.steps.y = call ? 11 : 12;
  } else {
    c.steps.width = 150, c.steps.height = 70;
    c.steps.x = c.sw - 480, c.steps.y = 12;
  }
  return c.Run();
}

UIWindow* MakeRoulette(FactoryCall& c) {
  c.steps.show = c.facts.RouletteButtonShown() ? 1 : 0;
  return c.Run();
}

UIWindow* MakeAchievement(FactoryCall& c) {
  // Only an open window of the frame kind is returned as it stands; any other kind goes on to Run
  // with show set to 1.
  if (UIWindow* open = c.mgr.GetWindow(c.id); open && open->GetWndKind() == kWndKindFrame) {
    if (c.id == WindowId::Achievement && c.mgr.GetWindow(WindowId::MenuIcon))
      c.mgr.GetWindow(WindowId::MenuIcon)->SendMsg(nullptr, WindowMsg::Command, 281, 468);
    return open;
  }
  c.steps.show = 1;
  return c.Run();
}

UIWindow* MakeMiniMap(FactoryCall& c) {
  c.steps.width = 516;
  c.steps.height = 559;
  return c.Run();
}

UIWindow* MakeEditCtrl(FactoryCall& c) {
  c.steps.placed = true;
  c.steps.x = c.mgr.LastMouseX();
  c.steps.y = c.mgr.LastMouseY();
  return c.Run();
}

UIWindow* MakeBank(FactoryCall& c) {
  // Each pair is a window id and the message that explains the refusal. The first open window in
  // this order decides the message, and only one line is printed.
  for (const auto& [other, message] : {std::pair{295, 3014}, {343, 3717}, {347, 3845}, {341, 3967}})
    if (c.mgr.GetWindow(other)) {
      RedLine(c, message);
      return nullptr;
    }
  return c.Run();
}

UIWindow* MakeViewCameraInfo(FactoryCall& c) {
  c.steps.placed = true;
  if (UIWindow* minimap = c.mgr.GetWindow(WindowId::MiniMap)) {
    c.steps.x = minimap->GetX();
    // Directly below the minimap with a gap of 20: a minimap at y = 100 that is 150 high puts this
    // window at y = 270.
    c.steps.y = minimap->GetY() + minimap->GetHeight() + 20;
  } else {
    c.steps.x = c.sw - 200;
    c.steps.y = 200;
  }
  c.steps.show = c.facts.CameraInfoShown() ? 1 : 0;
  return c.Run();
}

UIWindow* MakeTransMenu(FactoryCall& c) {
  if (UIWindow* open = c.mgr.GetWindow(c.id)) {
    open->SetShow(true);
    c.mgr.BringToTop(open);
    return open;
  }
  return c.Run();
}

UIWindow* MakeRenderTarget(FactoryCall& c) {
  c.steps.width = c.sw / 4;
  c.steps.height = c.sh / 4;
  return c.Run();
}

UIWindow* MakeItemWorkBeside(FactoryCall& c) {
  const int id = c.id;
  // Centred in single precision; 343 a further 100 pixels to the left.
  const int w = c.row.width.value, hgt = c.row.height.value;
  // The cast drops the fraction: a 299 wide window on a 1024 screen has 725 left over, half is
  // 362.5, and x becomes 362, or 262 for GradeEnchant.
  const int32_t x = static_cast<int32_t>(float(c.sw - w) * 0.5f - (id == WindowId::GradeEnchant ? 100.0f : 0.0f));
  const int32_t y = static_cast<int32_t>(float(c.sh - hgt) * 0.5f);
  UIWindow* window = nullptr;
  // Enchant is built first, at its row's own place, and opens no item window. For the other ids
  // the item window is opened and moved before the new window is made.
  if (id == WindowId::Enchant) {
    window = c.Run();
  } else if (UIWindow* item = c.mgr.MakeWindow(WindowId::Item)) {
    // The item window beside the new one, bottom edges level.
    item->Move(x + w, y - item->GetHeight() + hgt);
  }
  // Selects the message in both arrays below. GradeEnchant, for example, has index 1 and prints
  // 3714 for the inbox and 3716 for the bank.
  const int index = id == WindowId::Refining ? 0 : id == WindowId::GradeEnchant ? 1 : 2;
  // These closings run on every call, also when the requested window is already open.
  if (c.mgr.GetWindow(WindowId::QydexInbox)) {
    c.mgr.DeleteWindow(WindowId::QydexCompose);
    c.mgr.DeleteWindow(WindowId::QydexContents);
    c.mgr.PressControl(WindowId::QydexInbox, 196);
    RedLine(c, std::array{2991, 3714, 3842}[size_t(index)]);
  }
  if (c.mgr.GetWindow(WindowId::Bank)) {
    c.mgr.DeleteWindow(WindowId::Bank);
    RedLine(c, std::array{3013, 3716, 3844}[size_t(index)]);
  }
  if (id == WindowId::Enchant) return window;
  // An open window is returned where it stands, although the item window has just been moved
  // beside the computed place.
  if (UIWindow* open = c.mgr.GetWindow(id)) return open;
  c.steps.placed = true;
  c.steps.x = x;
  c.steps.y = y;
  return c.Run();
}

UIWindow* MakeNavigationPart(FactoryCall& c) {
  c.steps.placed = true;
  const UIWindow* nav = c.mgr.GetWindow(WindowId::Navigation);
  const int nx = nav ? nav->GetX() : 200, ny = nav ? nav->GetY() : 200;
  // The parts sit at fixed offsets from the navigation window's corner. Without that window the
  // corner counts as (200, 200), so the road icon goes to (313, 411) and the other part to (472,
  // 200).
  c.steps.x = nx + (c.id == WindowId::NavigationRoadIcon ? 113 : 272);
  c.steps.y = ny + (c.id == WindowId::NavigationRoadIcon ? 211 : 0);
  return c.Run();
}

UIWindow* MakeMenuIcon(FactoryCall& c) {
  // Checked before constructing, so a second call never builds a second bar.
  if (UIWindow* open = c.mgr.GetWindow(c.id)) return open;
  UIWindow* window = c.Construct(c.row.windowClass);
  if (!window) return nullptr;
  // The bar's constructor gives its open size; it is created at that size.
  window->Create(window->GetWidth(), window->GetHeight());
  c.mgr.AddWindow(window);
  return window;
}

UIWindow* MakeCashShop(FactoryCall& c) {
  // Sent with value 0 to a new window only; unlike MakeWithLayoutMessage, the flag for an open one
  // stays off.
  c.steps.layoutMessage = true;
  return c.Run();
}

UIWindow* MakeQuestDetail(FactoryCall& c) {
  // The event is recorded for the quest window, not for this id, and before Run does anything.
  c.mgr.RecordWindowOpen(WindowId::RenewQuest);
  c.steps.placed = true;
  if (const UIWindow* quest = c.mgr.GetWindow(WindowId::RenewQuest)) {
    // Joined to the quest window's right edge with the tops level.
    c.steps.x = quest->GetX() + quest->GetWidth();
    c.steps.y = quest->GetY();
  } else {
    // Centres a box of 342 x 412: (341, 178) on a 1024 x 768 screen.
    c.steps.x = (c.sw - 342) / 2;
    c.steps.y = (c.sh - 412) / 2;
  }
  return c.Run();
}

UIWindow* MakeNote(FactoryCall& c) {
  c.steps.placed = true;
  c.steps.layoutMessage = true;
  c.steps.layoutValue = 3221;
  if (const UIWindow* shop = c.mgr.GetWindow(WindowId::MerchantShopMake)) {
    c.steps.x = shop->GetX() + shop->GetWidth() + 5;
    c.steps.y = shop->GetY();
  } else {
    // Centres a box of 358 x 275; on 1024 x 768 that is (333, 246), the half pixel dropped.
    c.steps.x = (c.sw - 358) / 2;
    c.steps.y = (c.sh - 275) / 2;
  }
  return c.Run();
}

UIWindow* MakePrivateAirplane(FactoryCall& c) {
  UIWindow* window = c.Run();
  // The notice goes only to a window that has no parent and that the manager holds at top level;
  // the null test must come first.
  if (window && !window->GetParent() && c.mgr.IsTopLevel(window))
    window->SendMsg(nullptr, WindowMsg::WhisperNotice, 505);
  return window;
}

UIWindow* MakeExpandedBarterMarket(FactoryCall& c) {
  // The bank gives way here with a red line, while the purchase window below refuses to open,
  // without a message, as long as the bank is up.
  if (c.mgr.GetWindow(WindowId::Bank)) {
    c.mgr.DeleteWindow(WindowId::Bank);
    RedLine(c, 3966);
  }
  return c.Run();
}

UIWindow* MakeExpandedBarterPurchase(FactoryCall& c) { return c.mgr.GetWindow(WindowId::Bank) ? nullptr : c.Run(); }

UIWindow* MakeMapName(FactoryCall& c) {
  // Interface mode 0 still builds the window, but hidden.
  c.steps.show = c.facts.InterfaceMode() != 0 ? 1 : 0;
  c.steps.beforeCreate = [](UIWindow* w) { w->SendMsg(nullptr, WindowMsg::AddText); };
  return c.Run();
}

UIWindow* MakeDialog(FactoryCall& c) {
  c.steps.width = c.sw;
  c.steps.height = 242;
  if (UIWindow* open = c.mgr.GetWindow(c.id)) {
    open->SetShow(true);
    // Gives the open dialog the same class value and sorting that AfterDialog gives a new one.
    open->SetWindowClass(1);
    c.mgr.SortByWindowClass();
    return open;
  }
  c.steps.beforeCreate = [](UIWindow*) {};
  return c.Run();
}

void AfterMinimapZoom(FactoryCall& c, UIWindow*) { c.mgr.MakeWindow(WindowId::MapName); }

// The key is built from the row's record name, so a row that uses this step must have one: a null
// record cannot be made into a string.
void AfterShowFlag(FactoryCall& c, UIWindow*) { c.mgr.SetLayoutValue(std::string(c.row.record) + ".SHOW", 1); }

void AfterSkillListMode(FactoryCall& c, UIWindow* window) {
  SetModeField(window, c.id == WindowId::HomunculusSkillList ? 0 : 1);
  // The record is chosen by id, not taken from the row: 114 for the homunculus list, 126 for the
  // other.
  c.mgr.SetLayoutValue(c.id == WindowId::HomunculusSkillList ? "SKILLLISTWND114.SHOW" : "SKILLLISTWND126.SHOW", 1);
}

void AfterMemorialDungeon(FactoryCall& c, UIWindow*) { c.mgr.memorialDungeonOpen = 1; }

void AfterWorldMap(FactoryCall& c, UIWindow* window) {
  // The order matters: the navigation window is raised second and so ends up above the map.
  c.mgr.BringToTop(window);
  if (UIWindow* nav = c.mgr.GetWindow(WindowId::Navigation)) c.mgr.BringToTop(nav);
}

void AfterNavigation(FactoryCall& c, UIWindow*) { c.mgr.navigationFlag = 0; }

// The reporter takes its saved state (kept by its own data for the run) with message 34.
void AfterMacroReporter(FactoryCall& c, UIWindow* window) {
  c.mgr.macroReporterFlag = 1;
  window->SendMsg(nullptr, WindowMsg::SetupRecord);
}

void AfterDialog(FactoryCall& c, UIWindow* window) {
  window->SetWindowClass(1);
  c.mgr.SortByWindowClass();
}

}  // namespace ui_factory::steps
