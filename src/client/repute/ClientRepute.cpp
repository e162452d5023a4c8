#include "client/repute/ClientRepute.h"

#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "contents/repute/ReputeMgr.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr int kMsgRefresh = 136;

}  // namespace

void ClientRepute::SetReputePoint(uint64_t id, int64_t point) {
  if (ClientContents* contents = ContentsOf(a_.state)) contents->Reputations().SetPoint(id, point);
}

void ClientRepute::ReputeListPart(uint8_t lastPart) {
  ClientContents* contents = ContentsOf(a_.state);
  if (!contents || !contents->Reputations().SetComplete(lastPart)) return;
  if (UIWindow* window = a_.windows.GetWindow(WindowId::Repute)) window->SendMsg(nullptr, kMsgRefresh);
}

void ClientRepute::ShowReputeNotice(uint64_t, uint64_t id) {
  ClientContents* contents = ContentsOf(a_.state);
  if (!contents) return;
  if (ReputeInfo* repute = contents->Reputations().Repute(id)) repute->isNew = true;
  // The reputation window is not among the window classes yet: the factory
  // makes nothing and the notice ends here.
  a_.windows.MakeWindow(WindowId::Repute);
}

void RegisterRepute(ClientMapHandlers& map) { map.Add<ClientRepute, ReputePort>(); }
