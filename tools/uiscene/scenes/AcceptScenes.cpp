// The request boxes of other players and of the game, side by side: the
// guild invitation, the friend request with its filled-in name, the
// adoption's warning in two lines, the star place's gemstone question and
// the bound-on-equip warning.
#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/social/UISocialAcceptWnds.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

void AcceptDialogs(UiHarness& h) {
  h.State().MsgStrings().Load(nullptr);
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  item_art::AddAnswerBoxArt(h.Resources().bitmaps);

  const char* guild = "Wolves";
  const char* pal = "Mira";
  Place(m, new UIJoinGuildAcceptWnd(), 10, 10, 280, 120)->SendMsg(nullptr, 73, 700, reinterpret_cast<intptr_t>(guild));
  Place(m, new UIJoinFriendAcceptWnd(), 300, 10, 280, 120)
      ->SendMsg(nullptr, 95, 11, 22, reinterpret_cast<intptr_t>(pal));
  Place(m, new UIBabyAcceptWnd2(), 10, 140, 280, 120)->SendMsg(nullptr, 91);
  Place(m, new UIStarPlaceAcceptWnd(), 300, 140, 280, 120)->SendMsg(nullptr, 91, 10);
  Place(m, new UIYourItemWnd(), 10, 270, 280, 120)->SendMsg(nullptr, 91, 5, 16);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
