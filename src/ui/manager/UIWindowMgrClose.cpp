// Closing windows by id, removing every window at the end of a mode, the
// windows that survive a map change, showing single windows and the Enter
// key's default action.
#include <algorithm>
#include <vector>

#include "requests/mail/MailRequests.h"
#include "requests/cashshop/CashShopRequests.h"
#include "requests/roulette/RouletteRequests.h"
#include "ui/manager/UIWindowMgr.h"

// Routes window closes through one path and keeps the state that decides which windows come back
// after a map change. DeleteWindow guards and records a close, and CloseById runs the hooks and
// the steps special to the id, posting the window for later deletion. Several closes set a SHOW
// layout value to 0, which CollectReopenIds reads at the next map change. The two bulk removals
// bypass that path and destroy windows directly, except the one a modal loop still needs;
// PostKeptCaptureRoot must be called after that loop to dispose of it. Lists, named pointers and
// the id map have to stay in step throughout, since all of them hold raw window pointers.
void UIWindowMgr::SendRequest(std::span<const uint8_t> packet) { context_.commands.Send(packet.data(), packet.size()); }

// Bound fields win over the map, and a name that was never stored reads as 0, so a SHOW value
// nobody has set counts as hidden. The const_cast only lets this reader share the lookup with
// SetLayoutValue; nothing is written through the pointer here.
int32_t UIWindowMgr::GetLayoutValue(const std::string& name) const {
  if (int32_t* bound = const_cast<UIWindowMgr*>(this)->BoundLayoutField(name)) return *bound;
  auto it = layoutValues_.find(name);
  return it == layoutValues_.end() ? 0 : it->second;
}

void UIWindowMgr::SetLayoutValue(const std::string& name, int32_t value) {
  if (int32_t* bound = BoundLayoutField(name))
    *bound = value;
  else
    layoutValues_[name] = value;
}

// The layout values that live in fields of the manager.
int32_t* UIWindowMgr::BoundLayoutField(const std::string& name) {
  // Names are matched exactly, and a match hands out the address of the live field, so setting
  // M_CHATWNDSHOW changes chatShown itself. A name such as ITEMWNDINFO.SHOW falls through to
  // nullptr and is kept in layoutValues_.
  if (name == "M_CHATWNDSHOW") return &chatShown;
  if (name == "M_CHATWNDHEIGHT") return &chatHeight;
  if (name == "M_CHATWNDX") return &chatX;
  if (name == "M_CHATWNDY") return &chatY;
  if (name == "WHISPERWNDINFO.X") return &whisperPlace.x;
  if (name == "WHISPERWNDINFO.Y") return &whisperPlace.y;
  if (name == "WHISPERWNDINFO.W") return &whisperPlace.width;
  if (name == "WHISPERWNDINFO.H") return &whisperPlace.height;
  return nullptr;
}

bool UIWindowMgr::DeleteWindow(int id) {
  UIWindow* window = GetWindow(id);
  // The place is saved ahead of the modal test, so it is stored even when the close is then
  // refused.
  SaveWindowRect(id);
  // Nothing closes while a modal loop runs.
  if (modal_) return false;
  // Compared while the pointer is still valid; otherwise lastMadeRoot_ would go on pointing at a
  // window that is about to be deleted.
  if (window && window == lastMadeRoot_) lastMadeRoot_ = nullptr;
  RecordWindowClose(id);
  bool result = CloseById(id);
  // Not redundant with the erase in CloseById: some cases, such as Guild or MessengerTab, close
  // other ids and never post their own.
  idMap_.erase(id);
  if (result) RemoveRecentWindow(id);
  return result;
}

bool UIWindowMgr::CloseById(int id) {
  ui::ModeAccess& mode = context_.mode;
  // Posts the window for id and forgets it in the lookups; returns false when there is none. An id
  // with a named pointer is looked up there alone, and its pointer is nulled so that later lookups
  // do not find a window awaiting deletion.
  auto post = [&]() -> bool {
    if (HasNamedPointer(id)) {
      UIWindow* named = NamedWindow(id);
      if (!named) return false;
      PostDeleteWindow(named);
      SetNamedWindow(id, nullptr);
      idMap_.erase(id);
      return true;
    }
    UIWindow* found = GetWindow(id);
    if (!found) return false;
    PostDeleteWindow(found);
    // Forgotten at once, so that a pair of windows closing each other (12
    // and 234, 341 and 342) stops after one round.
    idMap_.erase(id);
    return true;
  };
  // Goes through DeleteWindow, so the other window gets its own hooks, requests and cleanup. The
  // test first avoids running those for a window that is not there.
  auto closeIfOpen = [&](int other) {
    if (GetWindow(other)) DeleteWindow(other);
  };
  auto storeLayout = [&](int other) {
    if (UIWindow* w = GetWindow(other)) w->StoreLayout();
  };
  // A window's close request (its own packet or the mode's message that
  // sends a shop's close packet) goes out on every close of its id, open or
  // not. The roulette's alone waits for an open window outside the game: the
  // character list closes the roulette by id every time it shows, and its
  // close packet would reach the character server.
  const bool open = HasNamedPointer(id) ? NamedWindow(id) != nullptr : GetWindow(id) != nullptr;
  // The iterator is used again after the switch, so neither a before hook nor a nested close may
  // erase this id's entry from closeHooks_.
  auto hooks = closeHooks_.find(id);
  if (hooks != closeHooks_.end() && hooks->second.before) hooks->second.before(*this);

  bool result = false;
  switch (id) {
    case WindowId::Chat:
      DeleteWindow(WindowId::ComboBox);
      chatShown = 0;
      result = post();
      break;
    // The comma runs the layout write first, then the post. The SHOW value drops to 0 even if no
    // window was open, which keeps the id out of the next reopen list.
    case WindowId::Item: SetLayoutValue("ITEMWNDINFO.SHOW", 0), result = post(); break;
    case WindowId::Equipment: SetLayoutValue("EQUIPWNDINFO.SHOW", 0), result = post(); break;
    case WindowId::Status: SetLayoutValue("STATUSWNDINFO.SHOW", 0), result = post(); break;
    case WindowId::ItemCollection:
      result = post();
      closeIfOpen(WindowId::ItemCollectionComparison);
      closeIfOpen(WindowId::RoundBoxTooltip);
      break;
    case WindowId::CombinedCardItemCollection:
      result = post();
      closeIfOpen(WindowId::CombinedCardItemCollectionComparison);
      closeIfOpen(WindowId::RoundBoxTooltip);
      break;
    // The move-restriction tool tip goes with the description window whose
    // button opened it. The item description and its comparison close
    // together, from either side (window 12 showing an item with nothing worn
    // to compare closes both when the comparison was open).
    case WindowId::ItemCollectionComparison:
      result = post();
      // Uses the state from before post(), which has already made the window unfindable. Closing
      // the comparison id while no comparison is open therefore leaves the item description alone.
      if (open) closeIfOpen(WindowId::ItemCollection);
      closeIfOpen(WindowId::RoundBoxTooltip);
      break;
    case WindowId::CombinedCardItemCollectionComparison:
      result = post();
      closeIfOpen(WindowId::RoundBoxTooltip);
      break;
    case WindowId::ItemPurchase:
    case WindowId::ItemSell:
    case WindowId::ChooseSellBuy:
      mode.SendModeMsg(GameModeMsg::CloseNpcShop);
      result = post();
      break;
    case WindowId::MessengerGroup:
      SetLayoutValue("MESSENGERGROUPWNDINFO.SHOW", 0);
      result = post();
      DeleteWindow(WindowId::PartySetting);
      DeleteWindow(WindowId::FriendOption);
      CloseDragMiniPartyWnd();
      break;
    case WindowId::NewSkillList:
      DeleteWindow(WindowId::SkillDescribe);
      SetLayoutValue("SKILLLISTWNDINFO.SHOW", 0);
      result = post();
      break;
    case WindowId::MerchantItem: SetLayoutValue("MERCHANTITEMWNDINFO.SHOW", 0), result = post(); break;
    case WindowId::MerchantShopMake: DeleteWindow(WindowId::MerchantMirrorItem), result = post(); break;
    case WindowId::BuyingStoreMake: DeleteWindow(WindowId::BuyingStoreMirrorItem), result = post(); break;
    // Closed by the player, the store-search window stays closed on the next map.
    case WindowId::SearchStoreInfo: storeSearchOpen = 0, result = post(); break;
    case WindowId::Guild:
      // The group's result is true if at least one page closed: with only 62 open, that call sets
      // it and the later false returns do not reset it.
      for (int guild = 60; guild <= 66; ++guild)
        if (DeleteWindow(guild)) result = true;
      closeIfOpen(WindowId::ComboBox);
      break;
    case WindowId::GuildInfoManage: case WindowId::GuildMemberManage: case WindowId::GuildPositionManage: case WindowId::GuildSkill: case WindowId::GuildBanishedMember: case WindowId::GuildNotice: case WindowId::GuildTotalInfo:
    case WindowId::SubChatHistory: case WindowId::SubChatHistory2: case WindowId::GuildHelper: case WindowId::ClanInfoManage: case WindowId::RegisterParty: case WindowId::AdventurerPartyBoard: case WindowId::ApplyForParty:
      // Has to precede post(), which erases the id; afterwards the lookup in storeLayout would
      // find nothing to store.
      storeLayout(id);
      result = post();
      break;
    case WindowId::MessengerTab:
      storeLayout(WindowId::MessengerGroup);
      result = DeleteWindow(WindowId::MessengerGroup);
      CloseDragMiniPartyWnd();
      break;
    case WindowId::HomunculusSkillList: SetLayoutValue("SKILLLISTWND114.SHOW", 0), result = post(); break;
    case WindowId::MercenarySkillList: SetLayoutValue("SKILLLISTWND126.SHOW", 0), result = post(); break;
    // The dungeon's record is reset by the memorial subsystem's hook.
    case WindowId::MemorialDungeon: memorialDungeonOpen = 0, result = post(); break;
    case WindowId::MakeTargetList: case WindowId::MakeTargetProcess: case WindowId::MakeTargetResult: case WindowId::KeyStroke: case WindowId::ItemRepair: case WindowId::WeaponRefine:
      // The id stays in the recent-window list.
      post();
      // DeleteWindow skips RemoveRecentWindow on false, so callers get false here even though a
      // window may have been posted.
      result = false;
      break;
    case WindowId::PetEggList:
      result = post();
      mode.SendModeMsg(GameModeMsg::SelectPetEgg, -1);
      break;
    case WindowId::ReplayControl:
      post();
      result = true;
      break;
    case WindowId::PartySetting2:
      DeleteWindow(WindowId::PartySetting);
      result = true;
      break;
    case WindowId::ParaItemPurchase:
    case WindowId::ParaResult:
      NotifyWindowClosed();
      result = post();
      break;
    case WindowId::QydexInbox:
      SendRequest(requests::RequestMailInboxClose());
      result = post();
      closeIfOpen(WindowId::OpenMailBox);
      break;
    case WindowId::QydexCompose:
      SendRequest(requests::RequestMailComposeClose());
      result = post();
      break;
    case WindowId::Roulette:
      if (open || mode.CurrentModeType() == 1) SendRequest(requests::RequestRouletteClose());
      result = post();
      break;
    case WindowId::NewMakeCharacter: mode.SendModeMsg(LoginModeMsg::ButtonCommand, static_cast<int>(LoginCommand::CharacterSelect)), result = post(); break;
    case WindowId::MacroReporter: macroReporterFlag = 0, result = post(); break;
    case WindowId::GraphicSetting: closeIfOpen(WindowId::ComboBox), result = post(); break;
    case WindowId::CashShop:
      result = post();
      SendRequest(requests::RequestCashShopClose());
      break;
    case WindowId::RenewQuest: SetLayoutValue("QUESTWNDINFO.SHOW", 0), result = post(); break;
    case WindowId::BarterItemPurchase:
      if (mode.CurrentModeType() != -1) mode.SendModeMsg(GameModeMsg::CloseBarterMarket);
      result = post();
      break;
    case WindowId::ExpandedBartermarket:
      result = post();
      // Sends no close message itself. If the purchase window is open, closing it sends
      // CloseExpandedBarterMarket, and its own attempt to close this window finds nothing because
      // the id was erased by post().
      closeIfOpen(WindowId::ExpandedBarterItemPurchase);
      break;
    case WindowId::ExpandedBarterItemPurchase:
      mode.SendModeMsg(GameModeMsg::CloseExpandedBarterMarket);
      result = post();
      closeIfOpen(WindowId::ExpandedBartermarket);
      break;
    default: result = post(); break;
  }
  // Runs whatever the result is, also when no window was open.
  if (hooks != closeHooks_.end() && hooks->second.after) hooks->second.after(*this);
  return result;
}

bool UIWindowMgr::CloseWindow(int id) {
  // Refuses id 251 on this entry point only; DeleteWindow(251) still closes it.
  if (id == 251) return false;
  return DeleteWindow(id);
}

void UIWindowMgr::RemoveAllWindows() {
  // Gives a running modal loop the answer no, since the windows it was started from are going
  // away.
  if (modal_) modalResult_ = kAnswerNo;
  // The loop walks a copy, with the member lists already emptied, so code that runs while a window
  // is destroyed cannot reach a deleted one through them.
  std::vector<UIWindow*> windows(windows_.begin(), windows_.end());
  windows_.clear();
  topLevel_.clear();
  ++windowsRemoved_;
  for (UIWindow* w : windows) {
    // The window a running modal loop was entered from lives on until the
    // loop has ended (PostKeptCaptureRoot deletes it then).
    if (modal_ && w == savedCaptureRoot_) {
      keptFlag_ = true;
      continue;
    }
    w->StoreLayout();
    UIWindow::DestroyWindow(w);
  }
  if (removeBrowsers) removeBrowsers();
  // Windows posted earlier were still in windows_ and have just been destroyed, so a later sweep
  // of these entries would delete them twice.
  deleteList_.clear();
  messageBoxCount_ = 0;
  ResetWindowPointers();
  miniParty_.clear();
}

// Disposes of the window that a bulk removal spared for a modal loop. While modal_ is still set it
// does nothing, so it takes effect only once the loop is over.
void UIWindowMgr::PostKeptCaptureRoot() {
  if (modal_) return;
  UIWindow* root = savedCaptureRoot_;
  if (keptFlag_ && root) {
    // Tells the two removals apart: a map change leaves the kept root listed, so it can be posted
    // as usual, while RemoveAllWindows has already taken it off the lists.
    if (IsTopLevel(root))
      PostDeleteWindow(root);
    else
      UIWindow::DestroyWindow(root);  // unlisted by RemoveAllWindows: it is ours to delete
  }
  // Clearing both members makes a second call harmless; otherwise the same root would be deleted
  // again.
  savedCaptureRoot_ = nullptr;
  keptFlag_ = false;
}

void UIWindowMgr::StoreMemorialDungeonPlace(UIWindow* window) {
  // A hidden window leaves the previously stored position untouched.
  if (window->GetId() == 137 && window->IsShown()) {
    SetLayoutValue("MEMORIALDUNWND.X", window->GetX());
    SetLayoutValue("MEMORIALDUNWND.Y", window->GetY());
  }
}

void UIWindowMgr::RemoveWindowsOnMapChange() {
  if (modal_) modalResult_ = kAnswerNo;
  // Must come before any removal, as it reads the ids from the windows still listed and skips
  // those in deleteList_.
  CollectReopenIds();
  UIWindow* chat = GetWindow(WindowId::Chat);
  if (!chat) {
    RemoveAllWindows();
    return;
  }
  auto isSub = [&](UIWindow* w) {
    return std::any_of(chatSubs_.begin(), chatSubs_.end(), [&](const auto& e) { return e.second == w; });
  };
  std::vector<UIWindow*> windows(windows_.begin(), windows_.end());
  for (UIWindow* w : windows) {
    if (!IsTopLevel(w)) continue;
    // The survivors are the chat window, its sub windows and ids 285 and 67.
    if (isSub(w) || w == chat || w->GetId() == 285 || w->GetId() == 67) continue;
    if (modal_ && w == savedCaptureRoot_) {
      keptFlag_ = true;
      continue;
    }
    StoreMemorialDungeonPlace(w);
    w->StoreLayout();
    // Calling DeleteWindow here would set SHOW values to 0 and send close requests, as if the
    // player had closed each window.
    DeleteWindowNow(w);
  }
  // Drops entries whose windows the loop has deleted, while a pending deletion of the chat or one
  // of its sub windows stays listed.
  std::erase_if(deleteList_, [&](UIWindow* w) { return w != chat && !isSub(w); });
  UIWindow* macroDetector = NamedWindow(WindowId::MacroDetector);
  // The chat's sub windows and the macro detector are saved ahead of the reset and put back after
  // it, because these windows live on and must still be found.
  std::map<int, UIWindow*> subs = chatSubs_;
  ResetWindowPointers();
  named_[1] = chat;
  if (macroDetector) named_[285] = macroDetector;
  chatSubs_ = subs;
  miniParty_.clear();
}

void UIWindowMgr::CollectReopenIds() {
  // With fewer than three windows the list from the previous call is kept, not emptied.
  if (windows_.size() < 3) return;
  reopen_.clear();
  for (UIWindow* w : windows_) {
    // A window posted for deletion was closed: it is not reopened. And an id
    // is listed once: two map changes before a sweep would otherwise list
    // every closed copy of a window and make each of them again, more at
    // every change.
    if (std::find(deleteList_.begin(), deleteList_.end(), w) != deleteList_.end()) continue;
    int id = w->GetId();
    // Id 301 skips the duplicate test because the mini party case erases its earlier entry and
    // adds it again, which moves it to the end: 301, 57 becomes 57, 301.
    if (id != 301 && std::find(reopen_.begin(), reopen_.end(), id) != reopen_.end()) continue;
    bool wanted = false;
    switch (id) {
      case WindowId::Item: wanted = GetLayoutValue("ITEMWNDINFO.SHOW") != 0; break;
      case WindowId::Equipment: wanted = GetLayoutValue("EQUIPWNDINFO.SHOW") != 0; break;
      case WindowId::Status: wanted = GetLayoutValue("STATUSWNDINFO.SHOW") != 0; break;
      case WindowId::Option: wanted = GetLayoutValue("OPTIONWNDINFO.SHOW") != 0; break;
      case WindowId::MessengerGroup:
      case WindowId::MessengerTab: wanted = GetLayoutValue("MESSENGERGROUPWNDINFO.SHOW") != 0; break;
      case WindowId::NewSkillList: wanted = GetLayoutValue("SKILLLISTWNDINFO.SHOW") != 0; break;
      case 134:
      case 205:
      case WindowId::RenewQuest: wanted = GetLayoutValue("QUESTWNDINFO.SHOW") != 0; break;
      case 57:
      case WindowId::AchievementTracing:
      // Without a reopenWanted callback these ids are not reopened.
      case WindowId::GraphicSetting: wanted = reopenWanted && reopenWanted(id); break;
      case WindowId::MacroReporter: wanted = macroReporterFlag == 1; break;
      case WindowId::MiniParty:
        std::erase(reopen_, 301);
        wanted = true;
        break;
      default: break;
    }
    if (wanted) reopen_.push_back(id);
  }
}

// The return value does not report visibility: hiding a chat window returns true, and
// ItemDropCount returns false even after it was shown. A replay that has the chat or shortcut
// option at 0 is refused before any state changes.
bool UIWindowMgr::SetWindowShow(int id, bool show) {
  const bool playing = IsReplayPlaying();
  ui::ReplayStatus& replay = context_.replay;
  auto showAndRaise = [&](UIWindow* w, bool storeWhenHidden) {
    if (!w) return;
    w->SetShow(show);
    if (show)
      BringToTop(w);
    else if (storeWhenHidden)
      w->StoreLayout();
  };
  switch (id) {
    case WindowId::Chat: {
      if (playing && replay.Option(6) == 0) return false;
      chatShown = show ? 1 : 0;
      UIWindow* chat = GetWindow(WindowId::Chat);
      // Made even when show is false, so a hidden chat window still exists afterwards.
      if (!chat) chat = MakeWindow(WindowId::Chat);
      showAndRaise(chat, true);
      return true;
    }
    case WindowId::ItemDropCount: {
      UIWindow* w = MakeWindow(WindowId::ItemDropCount);
      if (w && w->IsShown() != show) w->SetShow(show);
      if (w && show) BringToTop(w);
      return false;
    }
    case WindowId::Shortcut:
      if (playing && replay.Option(7) == 0) return false;
      SetLayoutValue("SHORTCUTWNDINFO.SHOW", show ? 1 : 0);
      showAndRaise(MakeWindow(WindowId::Shortcut), false);
      showAndRaise(MakeWindow(WindowId::QuickSlot), false);
      return true;
    case WindowId::SkillDescribe:
      // Hiding a window that does not exist must not create one.
      if (!GetWindow(WindowId::SkillDescribe) && !show) return true;
      showAndRaise(MakeWindow(WindowId::SkillDescribe), true);
      return true;
    case WindowId::MiniMap:
      // The mini map is switched only if it already exists; true is returned either way.
      if (UIWindow* w = GetWindow(WindowId::MiniMap)) w->SetShow(show);
      return true;
    case WindowId::RoundBoxTooltip: {
      UIWindow* w = GetWindow(WindowId::RoundBoxTooltip);
      if (!w && show) w = MakeWindow(WindowId::RoundBoxTooltip);
      if (w) w->SetShow(show);
      return true;
    }
    default: return false;
  }
}

void UIWindowMgr::ShowWindowsById(int id, bool show) {
  // Walks the whole list because several windows may share one id, which a single lookup by id
  // would not cover.
  for (UIWindow* w : windows_)
    if (w->GetId() == id) w->SetShow(show);
}

void UIWindowMgr::SetShopTitlesShown(bool show) {
  shopTitleFlag = show ? 1 : 0;
  ShowWindowsById(189, show);
}

// Leaves the flag as it is, so titles can be hidden for a while and brought back. With the flag at
// 0, even a call with true hides them.
void UIWindowMgr::ShowShopTitles(bool show) { ShowWindowsById(189, show && shopTitleFlag); }

bool UIWindowMgr::RunDefaultAction() {
  if (IsReplayPlaying()) return false;
  if (modal_) {
    modal_->SendMsg(nullptr, WindowMsg::DefaultCommand);
    return true;
  }
  // The order is the priority, and the first open window takes the key: with 17 and 39 both open,
  // 17 gets the command and 39 gets nothing.
  for (int id : {48, 56, 100, 17, 16, 351, 26}) {
    if (UIWindow* w = GetWindow(id)) {
      if (id == 56 || id == 100) w->RecordReplayEditTexts();
      w->SendMsg(nullptr, WindowMsg::DefaultCommand);
      return true;
    }
  }
  if (UIWindow* w = GetWindow(WindowId::ComboBoxID)) {
    // An open combo box receives a line-down message in place of the default command, and it does
    // so ahead of the windows listed below.
    w->SendMsg(nullptr, WindowMsg::LineDown);
    return true;
  }
  for (int id : {39, 79, 80, 53}) {
    if (UIWindow* w = GetWindow(id)) {
      w->SendMsg(nullptr, WindowMsg::DefaultCommand);
      return true;
    }
  }
  UIWindow* chat = GetWindow(WindowId::Chat);
  if (focus_) {
    if (focus_->GetParent() != chat) focus_->GetRootWindow()->RecordReplayEditTexts();
    // Enter in the chat's own input is left to the caller by returning false. Testing chat for
    // null keeps a focused window without a parent from matching a chat that does not exist.
    if (chatInputEnabled && chat && focus_->GetParent() == chat) return false;
    focus_->SendMsg(nullptr, WindowMsg::DefaultCommand);
    return true;
  }
  if (UIWindow* select = GetWindow(WindowId::NewSelectCharacter)) {
    select->SendMsg(nullptr, WindowMsg::DefaultCommand);
    return true;
  }
  if (chat && chatInput == 1) {
    // The texts are recorded before the command is sent, as handling it may change them. Unlike
    // the branches above, this one returns false although a command went out.
    chat->RecordReplayEditTexts();
    chat->SendMsg(nullptr, WindowMsg::DefaultCommand);
    return false;
  }
  // Last resort with no focus: every visited window that is raised on click gets the command, not
  // just the first, and the key still counts as unhandled.
  ForEachWindow(false, [](UIWindow* w) {
    if (!w->IsRaisedOnClick()) return;
    w->RecordReplayEditTexts();
    w->SendMsg(nullptr, WindowMsg::DefaultCommand);
  });
  return false;
}
