// The navigation help: the commands and search keywords in its text viewer,
// scrolled to the top, over the frame art.
#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/navigation/UINavigationHelpWnd.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

void NavigationHelpScene(UiHarness& h) {
  AddFrameArt(h.Resources());
  Place(h.Mgr(), new UINavigationHelpWnd(), 10, 10, 310, 200);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
