// Where the composed client reads a game file from, as its start-up sets it:
// the client-info file and "etcinfo.txt" are read through the client's own
// file manager, "event" in "etcinfo.txt" opens "event.ozm" in front of
// "data.ozm", and "readfolder" makes a loose file of the game folder win over
// every archive.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FixtureArchive.h"
#include "TempDir.h"
#include "client/Client.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "resource/File.h"
#include "resource/FileMgr.h"
#include "shell/ClientInfo.h"
#include "shell/Environment.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.nullRenderBackEnd = true};

std::string Archived(const std::string& text) {
  fixture::Archive archive;
  archive.entries = {{"data\\notice.txt", text}};
  return archive.Build();
}

// The file as the client's readers get it (through the file object).
std::string ReadGameFile(Client& client, const std::string& name) {
  CFile file(&client.Files());
  if (!file.Open(name, 0)) return "<none>";
  return std::string(reinterpret_cast<const char*>(file.Data()), file.GetLength());
}

class ClientGameFilesTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
};

TEST_F(ClientGameFilesTest, TheClientInfoAndEtcInfoChooseWhereAFileIsReadFrom) {
  struct Case {
    const char* what;
    bool readFolder;   // "readfolder" in the client-info file
    bool eventPak;     // "event#1#" in etcinfo.txt
    const char* read;  // what "notice.txt" reads as
  };
  const Case cases[] = {
      {"the main archive before the folder", false, false, "from data"},
      {"the event archive in front of the main one", false, true, "from event"},
      {"the folder first", true, false, "loose"},
      {"the folder first, before the event archive too", true, true, "loose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.WriteFile("data.ozm", Archived("from data"));
    dir_.WriteFile("event.ozm", Archived("from event"));
    dir_.WriteFile("data/notice.txt", "loose");
    dir_.WriteFile("data/sclientinfo.xml", std::string("<clientinfo><servicetype>korea</servicetype>"
                                                  "<servertype>primary</servertype>") +
                                          (c.readFolder ? "<readfolder/>" : "") + "</clientinfo>");
    if (c.eventPak) dir_.WriteFile("data/etcinfo.txt", "event#1#\r\n");
    else platform::RemoveFile("data/etcinfo.txt");
    Client client(kOnTheNullBackEnd);
    ShellEnvironment& env = client.Environment();
    ASSERT_TRUE(env.files.AddPak("data.ozm"));  // as the start-up opens it
    LoadClientInfo(env, "sclientinfo.xml");
    EXPECT_EQ(boxes_.Count(), 0u) << (boxes_.Count() ? boxes_.Boxes()[0].text : "");
    EXPECT_EQ(client.Files().PakCount(), c.eventPak ? 2u : 1u);
    EXPECT_EQ(ReadGameFile(client, "notice.txt"), c.read);
  }
}

}  // namespace
