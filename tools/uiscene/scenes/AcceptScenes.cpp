// The request boxes of other players and of the game, side by side: the
// guild invitation, the friend request with its filled-in name, the
// adoption's warning in two lines, the star place's gemstone question, the
// bound-on-equip warning and a guild's alliance request.
//
// The invitations another player sends: the party invitation and the trade
// request (with the requester's code and level), as a player meets them on
// the sample world's roads.
#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/exchange/ExchangeWindowPorts.h"
#include "ui/exchange/UIExchangeWnds.h"
#include "ui/dialogs/UISmallInputWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/party/UIJoinPartyAcceptWnd.h"
#include "ui/social/UISocialAcceptWnds.h"
#include "fakes/ui/exchange/ExchangeWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

void AcceptDialogs(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  item_art::AddAnswerBoxArt(h.Resources().bitmaps);

  const char* guild = "Wolves";
  const char* pal = "Mira";
  Place(m, new UIJoinGuildAcceptWnd(), 10, 10, 280, 120)
      ->SendMsg(nullptr, WindowMsg::GuildInvitation, 700, reinterpret_cast<intptr_t>(guild));
  Place(m, new UIJoinFriendAcceptWnd(), 300, 10, 280, 120)
      ->SendMsg(nullptr, WindowMsg::FriendRequest, 11, 22, reinterpret_cast<intptr_t>(pal));
  Place(m, new UIBabyAcceptWnd2(), 10, 140, 280, 120)->SendMsg(nullptr, WindowMsg::AcceptRequest);
  Place(m, new UIStarPlaceAcceptWnd(), 300, 140, 280, 120)->SendMsg(nullptr, WindowMsg::AcceptRequest, 10);
  Place(m, new UIYourItemWnd(), 10, 270, 280, 120)->SendMsg(nullptr, WindowMsg::AcceptRequest, 5, 16);
  const char* allies = "Lanterns";
  Place(m, new UIAllyGuildAcceptWnd(), 300, 270, 280, 120)
      ->SendMsg(nullptr, WindowMsg::AllianceRequest, 812, reinterpret_cast<intptr_t>(allies));
  h.Frame();
  h.Frame();
}

namespace {

class NoOffers : public ui::FakeExchangeData {
 public:
  std::vector<ITEM_INSTANCE> MyOffer() override { return {}; }
  std::vector<ITEM_INSTANCE> PartnerOffer() override { return {}; }
  int32_t MyMoney() override { return 0; }
  int32_t PartnerMoney() override { return 0; }
  int32_t Purse() override { return 0; }
};

}  // namespace

void Invitations(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  item_art::AddAnswerBoxArt(h.Resources().bitmaps);
  auto* party = Place(m, new UIJoinPartyAcceptWnd(), 10, 10, 280, 120);
  party->SetInvitation(7, "Wanderers");
  static NoOffers offers;
  auto* trade = Place(m, new UIExchangeAcceptWnd(offers), 10, 140, 280, 120);
  trade->SetRequest("Mira", 150002, 42);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
