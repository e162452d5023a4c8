/*
 * Carries reputation updates into the CReputeMgr table and gives the reputation window its view of
 * that table. ClientRepute changes points and flags and messages the window, while
 * ClientReputeWindow answers from the table and keeps the last selection in shown_. Both reach the
 * table through ContentsOf and do nothing, or answer empty, while there are no contents.
 */
#include "client/repute/ClientRepute.h"

#include "client/contents/ClientContents.h"
#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "contents/repute/ReputeMgr.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

// Changes the table without a message to the window; ReputeListPart sends that once SetComplete
// returns true.
void ClientRepute::SetReputePoint(uint64_t id, int64_t point) {
  if (ClientContents* contents = ContentsOf(a_.state)) contents->Reputations().SetPoint(id, point);
}

void ClientRepute::ReputeListPart(uint8_t lastPart) {
  ClientContents* contents = ContentsOf(a_.state);
  if (!contents || !contents->Reputations().SetComplete(lastPart)) return;
  if (UIWindow* window = a_.windows.GetWindow(WindowId::Repute)) window->SendMsg(nullptr, WindowMsg::ReputeChanged);
}

// The contents are checked before MakeWindow, so no window is opened without a table behind it.
void ClientRepute::ShowReputeNotice(uint64_t group, uint64_t id) {
  ClientContents* contents = ContentsOf(a_.state);
  UIWindow* window = contents ? a_.windows.MakeWindow(WindowId::Repute) : nullptr;
  if (!window) return;
  // The window turns to the reputation's group (group 0: all of them).
  CReputeMgr& table = contents->Reputations();
  // The message carries a raw pointer to the text. The string all dies at the end of this block,
  // so the receiver can use the pointer only during the call. An unknown group sends nothing.
  if (group == 0) {
    const std::string all = a_.state.MsgStrings().Text(3829);
    window->SendMsg(nullptr, WindowMsg::TabChanged, reinterpret_cast<intptr_t>(all.c_str()));
  } else if (const ReputeGroup* named = table.Group(group)) {
    window->SendMsg(nullptr, WindowMsg::TabChanged, reinterpret_cast<intptr_t>(named->name.c_str()));
  }
  // Sets the mark that Row reports and ClearNew removes; an unknown id leaves the window open
  // without one.
  if (ReputeInfo* repute = table.Repute(id)) {
    repute->isNew = true;
    window->Invalidate();
  }
}

void RegisterRepute(ClientMapHandlers& map) { map.Add<ClientRepute, ReputePort>(); }

// --- the window's view ---

namespace {

CReputeMgr* TableOf(CClientState& state) {
  ClientContents* contents = ContentsOf(state);
  return contents ? &contents->Reputations() : nullptr;
}

}  // namespace

bool ClientReputeWindow::Loading() {
  CReputeMgr* table = TableOf(state_);
  return table && table->Loading();
}

std::vector<std::string> ClientReputeWindow::GroupNames() {
  CReputeMgr* table = TableOf(state_);
  return table ? table->GetGroupNames() : std::vector<std::string>{};
}

// shown_ holds pointers, not copies, and each Show call replaces it, so row indexes count within
// the latest selection.
size_t ClientReputeWindow::ShowAll() {
  CReputeMgr* table = TableOf(state_);
  shown_ = table ? table->GetAllReputes() : std::vector<ReputeInfo*>{};
  return shown_.size();
}

size_t ClientReputeWindow::ShowGroup(const std::string& group) {
  CReputeMgr* table = TableOf(state_);
  shown_ = table ? table->GetGroupReputes(group) : std::vector<ReputeInfo*>{};
  return shown_.size();
}

size_t ClientReputeWindow::ShowSearch(const std::string& text) {
  CReputeMgr* table = TableOf(state_);
  shown_ = table ? table->Search(text) : std::vector<ReputeInfo*>{};
  return shown_.size();
}

// An index past the selection gives a default row instead of failing.
ui::ReputeRow ClientReputeWindow::Row(size_t index) {
  ui::ReputeRow row;
  const ReputeInfo* info = index < shown_.size() ? shown_[index] : nullptr;
  if (!info) return row;
  row.name = info->name;
  row.maxPositive = info->maxPositive;
  row.maxNegative = info->maxNegative;
  row.point = info->point;
  row.isNew = info->isNew;
  return row;
}

void ClientReputeWindow::ClearNew(size_t index) {
  if (index < shown_.size() && shown_[index]) shown_[index]->isNew = false;
}

// The registry gets a raw pointer while the caller receives ownership, so the returned object must
// be kept for as long as the registry uses it.
std::unique_ptr<ClientWindowFamilyFacts> RegisterReputeWindowFamily(ServicesRecord& services,
                                                                    WindowRegistry& registry) {
  auto facts = std::make_unique<ClientReputeWindow>(*services.state_);
  RegisterReputeWindow(registry, facts.get());
  return facts;
}
