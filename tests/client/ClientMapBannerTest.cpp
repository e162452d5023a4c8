// The map name banner in the composed client: entering a map makes the
// banner (350) and refreshes it; it shows while the "NewUI_Dakk" option is
// on and stays hidden while it is off.
#include <gtest/gtest.h>

#include <memory>

#include "FieldMap.h"
#include "client/Client.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/mapbanner/UIMapNameWnd.h"

namespace {

class ClientMapBannerTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientMapBannerTest, MapEntryRefreshesTheBannerByTheOption) {
  for (int option : {1, 0}) {
    client.State().Options().saved.newUiDakk = option;
    roottest::WriteFieldMap(dir_);
    std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
    ASSERT_NE(mode, nullptr);
    auto* banner = dynamic_cast<UIMapNameWnd*>(client.WindowManager().GetWindow(WindowId::MapName));
    ASSERT_NE(banner, nullptr) << option;
    EXPECT_EQ(banner->IsShown(), option != 0) << option;
    EXPECT_EQ(banner->GetWidth(), 125);
    // The mode goes before the next entry: the shell must not keep it.
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    mode->OnExit();
  }
}

// The minimap zoom window makes the banner again (its hot key, the interface
// toggle): with the "NewUI_Dakk" option on the banner still shows after it,
// with the option off it stays hidden.
TEST_F(ClientMapBannerTest, TheMinimapZoomWindowKeepsTheBannerByTheOption) {
  for (int option : {1, 0}) {
    client.State().Options().saved.newUiDakk = option;
    roottest::WriteFieldMap(dir_);
    std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
    ASSERT_NE(mode, nullptr);
    UIWindowMgr& windows = client.WindowManager();
    windows.DeleteWindow(WindowId::MinimapZoom);
    ASSERT_NE(windows.MakeWindow(WindowId::MinimapZoom), nullptr);
    auto* banner = dynamic_cast<UIMapNameWnd*>(windows.GetWindow(WindowId::MapName));
    ASSERT_NE(banner, nullptr) << option;
    EXPECT_EQ(banner->IsShown(), option != 0) << option;
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    mode->OnExit();
  }
}
