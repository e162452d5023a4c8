// The map display names in the composed client: the client state's queries
// read the map information table of the content tables.
#include <gtest/gtest.h>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/contents/ClientContents.h"
#include "contents/mapinfo/MapInfoMgr.h"
#include "state/ClientState.h"

namespace {

class ClientMapInfoTest : public roottest::FieldClientTest {};

TEST_F(ClientMapInfoTest, DisplayNamesComeFromTheMapInformationTable) {
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  ASSERT_NE(contents->MapInfo(), nullptr);
  EXPECT_EQ(client.State().GetMapDisplayName("nowhere.rsw"), "");
  contents->MapInfo()->SetDisplayName("prontera.rsw", "Prontera", false);
  EXPECT_EQ(client.State().GetMapDisplayName("prontera.rsw"), "Prontera");
  EXPECT_EQ(client.State().GetMapDisplayName("prontera"), "");
}

}  // namespace
