#include "client/windows/ClientWindowSystem.h"

#include <cstdio>

#include "client/ClientObjects.h"
#include "platform/Clock.h"
#include "platform/StandIn.h"
#include "script/LuaBridge.h"
#include "script/MannerFilter.h"
#include "state/ClientState.h"
#include "state/options/HotKeys.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// The text viewers' link actions: web pages through the page opener, map
// positions and searches through the navigation service, the tip box's page
// and the renewed quest window.
void InstallLinkActions(ClientObjects& root) {
  root.linkActions_.openWebPage = [&root](const std::string& url) { return root.pageOpener_.OpenPage(url); };
  root.linkActions_.startNavigation = [&root](const std::string& target, int kind, int flags, bool quiet, int x, int y,
                                              int extra) {
    root.modeAccess_.StartNavigation(target, kind, flags, quiet ? 1 : 0, x, y, extra);
  };
  root.linkActions_.setSearchTarget = [&root](const std::string& target, int kind, int flag) {
    root.modeAccess_.SetNaviSearchTarget(target, kind, flag);
  };
  // The tip box shows the linked tip (its message 34).
  root.linkActions_.showTip = [](UIWindow* tipbox, int id) {
    if (tipbox) tipbox->SendMsg(nullptr, WindowMsg::SetupRecord, id);
  };
  // Link 6 (the only one the text links name): the renewed quest window is
  // made or found and turned to the quest (message 23, the quest second).
  root.linkActions_.openLinkWindow = [&root](int link, int quest) {
    if (link != 6) return;
    if (UIWindow* window = root.windowMgr_->MakeWindow(WindowId::RenewQuest))
      window->SendMsg(nullptr, WindowMsg::Rebuild, 0, quest);
  };
  root.windowMgr_->linkActions = &root.linkActions_;
}

}  // namespace

void RegisterWindowSystem(ClientObjects& root) {
  CClientState& state = *root.state_;
  root.windowContext_ = std::make_unique<ui::WindowContext>(
      ui::WindowContext{root.uiResources_, root.text_, state, root.commands_, root.chat_, root.windowSound_,
                        platform::RealClock(), root.screen_, root.modeAccess_, root.replayStatus_, root.keyboard_});
  root.windowMgr_ = std::make_unique<UIWindowMgr>(*root.windowContext_);
  root.factoryFacts_ = std::make_unique<ClientFactoryFacts>(state);
  root.windowMgr_->SetFactoryFacts(root.factoryFacts_.get());
  root.windowMgr_->SetHotKeyLayer(&root.hotKeys_);
  root.itemNames_ = std::make_unique<ui::ItemTableNames>(state.m_itemTables);
  root.windowMgr_->itemNames = root.itemNames_.get();
  InstallLinkActions(root);
  root.windowMgr_->hotKeyText = [&root](int group, int index) {
    return GetHotKey(root.state_->m_luaBridge.get(), group, index).text;
  };
  root.windowMgr_->languageType = [&root] { return root.clientInfo_.languageType; };
  root.windowMgr_->awaitMakerName = [&root](uint32_t characterId) { root.state_->AddAwaitedMakerId(characterId); };
  root.windows_.SetManager(root.windowMgr_.get());
  root.gameWindows_.SetManager(root.windowMgr_.get(), root.render_.get());
  root.stateWindows_.SetManager(root.windowMgr_.get());
  root.windows_.SetSkins(&root.skins_);
  root.shellFacts_.SetSkins(&root.skins_);
  root.game_.SetSkins(&root.skins_, &root.modeAccess_);
  root.skins_.unloadBitmaps = [&root] { root.resourceMgr_.UnloadType("bmp"); };
}

void RegisterWindowHooks(ClientObjects& root) {
  // Replayed drops, window refreshes of the scheduled jobs and the shutdown
  // warnings of the account server's notice, the web pages of the chat
  // commands, the manager's script texts, manners filter and shop clearing.
  root.jobs_.SetWindowManager(root.windowMgr_.get());
  root.slash_->SetWebBrowsers(&root.webBrowsers_->Map());
  root.windowMgr_->behaviorOfWindow = [&root](int id, std::string* text) {
    script::CLuaBridge* scripts = root.state_->m_luaBridge.get();
    return scripts && scripts->Call("GetBeHaviorOfWindow", "d>s", id, text);
  };
  root.windowMgr_->filterWords = [&root](const std::string& text) {
    std::string filtered = text;
    root.state_->m_mannerFilter.FilterText(filtered);
    return filtered;
  };
  root.windowMgr_->clearOtherShop = [&root] { root.state_->Shops().ClearOtherShop(); };
}
