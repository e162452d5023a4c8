/*
 * Exercises the loading of the client information: a test puts file texts and resource names into
 * the fakes, calls LoadClientInfo or one of the smaller functions, and compares the settings
 * record, the fake log and the recorded message boxes with expected values. The record lives in
 * the fakes and is changed in place, so a later ReadConnection or SelectConnection works on what
 * the load left there. Tests that run several cases call SetUp again between them to start from
 * fresh records. The setup registry tests use a real settings store in a temporary folder instead
 * of the fakes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ShellFakes.h"
#include "TempDir.h"
#include "platform/text/CodePage.h"
#include "platform/MessageBox.h"
#include "shell/ClientInfo.h"
#include "shell/CommandLine.h"
#include "shell/Language.h"
#include "shell/RegistryKey.h"
#include "shell/XmlElement.h"

namespace {

using shelltest::ScopedFakes;

class ClientInfoTest : public ::testing::Test {
 protected:
  // Resets just the three records the loader reads and fills. The fake files, the resources, the
  // log and the recorded boxes are left alone, so a test that calls this again in its middle keeps
  // the files it has already placed, but must set its flags and pay type after the call, not
  // before.
  void SetUp() override {
    fakes.clientInfo = ClientInfoSettings();
    fakes.services.handOver = LauncherHandOver();
    fakes.services.startup = StartupState();
  }
  // The active code page is set through a free function and not held in the fixture, and
  // SelectLanguage changes it. Without this step a test that ended on 874, for example, would pass
  // that page on to the next test.
  void TearDown() override {
    platform::SetActiveCodePage(949);
  }
  // Copies the texts in the order the boxes were raised, because several tests check which
  // complaint comes first.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes.Boxes()) texts.push_back(b.text);
    return texts;
  }
  ScopedFakes fakes;
  // Collects boxes for the whole test. A second SetUp does not empty it, so counts and texts add
  // up over repeated loads.
  platform::RecordingMessageBoxSink boxes;
};

// With no file the record must still be complete enough to connect: language type 0, server type 1
// and the port, launcher and registry names that go with them. A missing file is a normal case, so
// no box may appear.
TEST_F(ClientInfoTest, MissingFileGivesKoreanDefaults) {
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  EXPECT_EQ(fakes.clientInfo.languageType, 0);
  EXPECT_EQ(fakes.clientInfo.serverType, 1);
  EXPECT_EQ(fakes.clientInfo.serverPort, "6900");
  EXPECT_EQ(fakes.clientInfo.clientVersion, 29);
  // Only the port part of the domain and agency address is compared, which leaves the host free to
  // change.
  EXPECT_NE(fakes.clientInfo.serverDomain.find(":6900"), std::string::npos);
  EXPECT_NE(fakes.clientInfo.agencyAddress.find(":6955"), std::string::npos);
  EXPECT_TRUE(fakes.clientInfo.extendedSlot);
  EXPECT_EQ(fakes.clientInfo.codePage, 949);
  EXPECT_TRUE(fakes.clientInfo.nameTextStyle1);
  EXPECT_EQ(fakes.clientInfo.nameTextHeight, 13);
  EXPECT_EQ(fakes.clientInfo.windowTitle, "Tirnavel : Dakk");
  EXPECT_EQ(fakes.clientInfo.programRegistryKey, "Software\\Morvane Soft\\Tirnavel Dakk");
  EXPECT_EQ(fakes.clientInfo.launcherFile, "TirnavelDakk_Vyk.exe");
  EXPECT_EQ(fakes.clientInfo.launcherReminder, "Please run TirnavelDakk_Vyk.exe");
  // The value is drawn at random, so the test can check no more than its range, 0 to 3 inclusive.
  EXPECT_GE(fakes.clientInfo.startRandom, 0);
  EXPECT_LE(fakes.clientInfo.startRandom, 3);
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ClientInfoTest, BadFilesGiveTheDefaults) {
  // From nothing at all to nearly right: empty text, text without tags, a tag that is never
  // closed, a thousand opening brackets in a row, and a file that breaks off after a valid service
  // type.
  const std::string cases[] = {"", "garbage", "<clientinfo", std::string(1000, '<'), "<clientinfo><servicetype>korea"};
  for (const auto& text : cases) {
    // Starts each case from a fresh record, so defaults set by the previous text cannot make this
    // one pass.
    SetUp();
    fakes.services.files["sclientinfo.xml"] = text;
    LoadClientInfo(fakes.env, "sclientinfo.xml");
    EXPECT_EQ(fakes.clientInfo.languageType, 0);
    EXPECT_EQ(fakes.clientInfo.serverPort, "6900");
  }
}

TEST_F(ClientInfoTest, LoadingScreenDefaultsAreTheImagesThatExist) {
  // Image 01 is missing and must be skipped without ending the search, so 02 is still found. Image
  // 07 exists but lies past the range, which leaves two names.
  fakes.services.resources = {"유저인터페이스\\loading00.jpg", "유저인터페이스\\loading02.jpg",
                              "유저인터페이스\\loading07.jpg"};
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  // Korean: images 00 to 06 are looked for.
  ASSERT_EQ(fakes.clientInfo.loadingScreens.size(), 2u);
  EXPECT_EQ(fakes.clientInfo.loadingScreens[0], "유저인터페이스\\loading00.jpg");
  EXPECT_EQ(fakes.clientInfo.loadingScreens[1], "유저인터페이스\\loading02.jpg");
}

TEST_F(ClientInfoTest, ServiceSettingsAndConnectionOfAnotherEdition) {
  // A full file for a service other than the Korean one, whose connection values are therefore
  // kept. The first connection carries every field checked below; the second has just an address,
  // to show what a partial entry does.
  fakes.services.files["sclientinfo.xml"] =
      "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\n"
      "<clientinfo>\n"
      " <servicetype>america</servicetype>\n"
      " <servertype>primary</servertype>\n"
      " <readfolder/>\n"
      " <loading><image>a.jpg</image><image>b.jpg</image></loading>\n"
      " <viewhomepage>https://example.invalid/bye</viewhomepage>\n"
      " <connection>\n"
      "  <display>Main</display>\n"
      "  <address>10.0.0.1</address><port>7000</port><domain>host:7001</domain>\n"
      "  <version>55</version>\n"
      "  <registrationweb>https://reg.invalid/?a=1&amp;b=2</registrationweb>\n"
      "  <aid><admin>30</admin><admin>10</admin><admin>20</admin></aid>\n"
      " </connection>\n"
      " <connection><address>10.0.0.2</address></connection>\n"
      "</clientinfo>\n";
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  EXPECT_EQ(boxes.Count(), 0u) << (boxes.Count() ? boxes.Boxes()[0].text : "");
  EXPECT_EQ(fakes.clientInfo.languageType, 1);
  EXPECT_EQ(fakes.clientInfo.serverType, 0);
  // An empty element is enough to switch the setting on, and the choice is also passed on, as the
  // log entry shows.
  EXPECT_TRUE(fakes.clientInfo.readFolder);
  EXPECT_TRUE(fakes.log.Has("ReadFolderFirst:1"));
  ASSERT_EQ(fakes.clientInfo.loadingScreens.size(), 2u);
  // Image names in the file are bare; the interface folder is put in front while loading.
  EXPECT_EQ(fakes.clientInfo.loadingScreens[0], "유저인터페이스\\a.jpg");
  EXPECT_EQ(fakes.clientInfo.exitWebPage, "https://example.invalid/bye");
  EXPECT_EQ(fakes.clientInfo.serverAddress, "10.0.0.1");
  EXPECT_EQ(fakes.clientInfo.serverPort, "7000");
  EXPECT_EQ(fakes.clientInfo.serverDomain, "host:7001");
  EXPECT_EQ(fakes.clientInfo.clientVersion, 55);
  // The text is taken as written: the entity stays in the address and is not turned into a plain
  // ampersand.
  EXPECT_EQ(fakes.clientInfo.registrationWeb, "https://reg.invalid/?a=1&amp;b=2");
  // The file lists 30, 10, 20; the record holds them in ascending order.
  EXPECT_EQ(fakes.clientInfo.adminAids, (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(fakes.clientInfo.yellowAids, fakes.clientInfo.adminAids);  // no yellow: a copy
  EXPECT_TRUE(IsAdminAID(fakes.clientInfo, 20));
  EXPECT_FALSE(IsAdminAID(fakes.clientInfo, 25));
  EXPECT_TRUE(IsYellowAID(fakes.clientInfo, 30));
  EXPECT_EQ(GetAIDChatColor(10), 0);
  EXPECT_EQ(fakes.clientInfo.codePage, 1252);  // the system's code page
  EXPECT_FALSE(fakes.clientInfo.nameTextStyle1);
  EXPECT_EQ(fakes.clientInfo.nameTextHeight, 12);
  EXPECT_EQ(fakes.clientInfo.launcherFile, "TirnavelDakk.exe");
  EXPECT_EQ(fakes.clientInfo.newLauncherFile, "PatchupDakk.exe");

  // Entries are counted from 0, so this reads the second connection over the values of the first.
  // Fields the entry does not name stay as they were.
  ReadConnection(fakes.env, 1);
  EXPECT_EQ(fakes.clientInfo.serverAddress, "10.0.0.2");
  EXPECT_EQ(fakes.clientInfo.serverPort, "7000");  // not in the second entry: kept
  ReadConnection(fakes.env, 5);                           // no such entry: nothing changes
  EXPECT_EQ(fakes.clientInfo.serverAddress, "10.0.0.2");
}

// Covers the two cases where a yellow element is present. An empty one gives an empty list and
// does not fall back to the admin ids, as a missing one does; a filled one gives its own list,
// sorted from 9, 8 to 8, 9.
TEST_F(ClientInfoTest, YellowListRules) {
  fakes.services.files["sclientinfo.xml"] =
      "<clientinfo><servicetype>japan</servicetype><servertype>vykmor</servertype>"
      "<connection><aid><admin>5</admin></aid><yellow></yellow></connection>"
      "<connection><aid><admin>7</admin></aid><yellow><admin>9</admin><admin>8</admin></yellow></connection>"
      "</clientinfo>";
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  EXPECT_EQ(fakes.clientInfo.adminAids, (std::vector<int32_t>{5}));
  EXPECT_TRUE(fakes.clientInfo.yellowAids.empty());
  ReadConnection(fakes.env, 1);
  EXPECT_EQ(fakes.clientInfo.yellowAids, (std::vector<int32_t>{8, 9}));
}

// The same XML is loaded under two conditions. Normally the Korean defaults win, so port 1234
// becomes 6900 and version 3 becomes 19; with accountFile set, the values from the file stay.
TEST_F(ClientInfoTest, KoreanConnectionIsOverwrittenByDefaultsUnlessNamedOnTheCommandLine) {
  const char* xml =
      "<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
      "<connection><port>1234</port><domain>mine:1</domain><version>3</version></connection></clientinfo>";
  fakes.services.files["sclientinfo.xml"] = xml;
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  EXPECT_EQ(fakes.clientInfo.serverPort, "6900");
  EXPECT_EQ(fakes.clientInfo.clientVersion, 19);
  EXPECT_NE(fakes.clientInfo.serverDomain, "mine:1");
  // Takes what follows the last colon. Three ports are possible here, so any one of them passes,
  // and the message prints the one that came.
  std::string agencyPort = fakes.clientInfo.agencyAddress.substr(fakes.clientInfo.agencyAddress.rfind(':') + 1);
  EXPECT_TRUE(agencyPort == "6956" || agencyPort == "6957" || agencyPort == "6958") << agencyPort;

  // This clears the startup record, so accountFile has to be set after it.
  SetUp();
  fakes.services.startup.accountFile = true;
  fakes.services.files["mine.xml"] = xml;
  LoadClientInfo(fakes.env, "mine.xml");
  EXPECT_EQ(fakes.clientInfo.serverPort, "1234");
  EXPECT_EQ(fakes.clientInfo.serverDomain, "mine:1");
  EXPECT_EQ(fakes.clientInfo.clientVersion, 3);
  EXPECT_TRUE(fakes.services.startup.accountFile);

  // Without clientinfo the flag is cleared and the defaults apply.
  SetUp();
  fakes.services.startup.accountFile = true;
  LoadClientInfo(fakes.env, "missing.xml");
  EXPECT_FALSE(fakes.services.startup.accountFile);
  EXPECT_EQ(fakes.clientInfo.serverPort, "6900");
}

// The server type decides the version and whether there is an agency address; a pay type for Xq
// changes the agency port and the launcher. For example, primary with "Dev" gives version 19, port
// 6950 and TirnavelDakkXq.exe, while the same server type with no pay type gets a port from 6956
// to 6958.
TEST_F(ClientInfoTest, KoreanDefaultsByServerTypeAndPayType) {
  struct Case {
    const char* serverType;
    const char* payType;
    int version;
    const char* agencyPortSuffix;  // null when no agency address is set
    const char* launcher;
  };
  const Case cases[] = {
      {"primary", "Dev", 19, ":6950", "TirnavelDakkXq.exe"},
      {"vykmor", "XqVykmor", 29, ":6951", "TirnavelDakk_VykXq.exe"},
      {"local", "", 14, nullptr, "TovIndoorDakk.exe"},
      {"pk", "", 0, nullptr, "TirnavelDakk.exe"},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.serverType);
    // payType is a fixed-size character array, so the copy is given its size. It must follow
    // SetUp, which replaces the whole hand-over record.
    CopyField(fakes.services.handOver.payType, sizeof(fakes.services.handOver.payType), c.payType);
    fakes.services.files["sclientinfo.xml"] =
        std::string("<clientinfo><servicetype>korea</servicetype><servertype>") + c.serverType +
        "</servertype></clientinfo>";
    LoadClientInfo(fakes.env, "sclientinfo.xml");
    EXPECT_EQ(fakes.clientInfo.clientVersion, c.version);
    // The null check comes first because std::string::find must not be given a null pointer. A
    // null here means the address has to be empty.
    if (c.agencyPortSuffix) {
      EXPECT_NE(fakes.clientInfo.agencyAddress.find(c.agencyPortSuffix), std::string::npos) << fakes.clientInfo.agencyAddress;
    } else {
      EXPECT_TRUE(fakes.clientInfo.agencyAddress.empty());
    }
    EXPECT_EQ(fakes.clientInfo.launcherFile, c.launcher);
  }
}

// Two unknown names give two boxes, service type before server type, and loading goes on after
// them.
TEST_F(ClientInfoTest, ServiceAndServerTypeErrors) {
  fakes.services.files["sclientinfo.xml"] =
      "<clientinfo><servicetype>atlantis</servicetype><servertype>moon</servertype>"
      "<connection><servicetype>thai</servicetype></connection></clientinfo>";
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  std::vector<std::string> texts = BoxTexts();
  // Stops the test before the indexing below if fewer than two boxes came. The exact count is
  // checked afterwards, so a third box also fails.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "ServiceType Error !!");
  EXPECT_EQ(texts[1], "ServerType Error !!");
  EXPECT_EQ(texts.size(), 2u);
  // The unknown name kept the Korean type, which reads the first connection:
  // its service type is taken there (and no longer reported when missing).
  EXPECT_EQ(fakes.clientInfo.languageType, 5);
  EXPECT_EQ(fakes.clientInfo.codePage, 874);
}

// Both types are missing at the top level, and each is reported once. The connection has no server
// type either, but the exact list shows that reading it adds no further box. Its service type
// still sets language type 1.
TEST_F(ClientInfoTest, MissingTypesAreReportedOnTheFirstCallOnly) {
  fakes.services.files["sclientinfo.xml"] =
      "<clientinfo><connection><servicetype>america</servicetype></connection></clientinfo>";
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"No ServiceType !!", "No ServerType !!"}));
  EXPECT_EQ(fakes.clientInfo.languageType, 1);
}

// "primary" normally sets server type 0, but a record that already holds 13 keeps it. The value
// must be set before the load for this to be seen.
TEST_F(ClientInfoTest, PrimaryKeepsServerType13) {
  fakes.clientInfo.serverType = 13;
  fakes.services.files["sclientinfo.xml"] =
      "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype></clientinfo>";
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  EXPECT_EQ(fakes.clientInfo.serverType, 13);
}

// The language type inside the connection replaces the one from the service name, so a valid
// "america" does not prevent the complaint.
TEST_F(ClientInfoTest, UnknownLanguageTypes) {
  fakes.services.files["sclientinfo.xml"] =
      "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
      "<connection><langtype>21</langtype></connection></clientinfo>";
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  // The connection's language type 21 is not known: the language selection says so.
  std::vector<std::string> texts = BoxTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "no language setting !!!");
}

// With no file, the language type already in the record picks the defaults. Type 16 has none, so
// the service defaults complain first and the language selection second.
TEST_F(ClientInfoTest, UnknownServiceAndLanguageTypes) {
  fakes.clientInfo.languageType = 16;
  LoadClientInfo(fakes.env, "none.xml");
  const std::vector<std::string> texts = BoxTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Unknown ServiceType !!!");
  EXPECT_EQ(texts[1], "no language setting !!!");
}

// Each row pairs a language type with the code page, charset, multiCharset result and language
// object it must select.
TEST_F(ClientInfoTest, LanguageSelectionTable) {
  struct Case {
    int type;
    int codePage;
    int charset;
    // 1 means switched on and 0 switched off.
    int multi;  // -1 kept
    const char* object;
  };
  const Case cases[] = {
      {0, 949, 0, -1, "CLanguage"},    {2, 932, 2, -1, "CLanguage"},     {3, 936, 3, -1, "CLanguageTC"},
      {4, 950, 4, -1, "CLanguageTC"},  {5, 874, 5, -1, "CLanguageTH"},   {10, 1252, 1, 1, "CLanguage"},
      {11, 1252, 1, 0, "CLanguage"},   {12, 1252, 6, 0, "CLanguage"},    {18, 1252, 6, 0, "CLanguage"},
      {14, 1251, 1, 0, "CLanguage"},   {15, 1258, 7, 0, "CLanguage"},    {17, 1252, 1, 0, "CLanguage"},
      {19, 1256, 11, -1, "CLanguageARB"}, {1, 1252, 1, -1, "CLanguage"}, {20, 1252, 1, -1, "CLanguage"},
  };
  for (const Case& c : cases) {
    // Runs each row with the flag off and on beforehand. One run alone could not tell a kept flag
    // from one set to that same value: type 0 must return both unchanged, while type 10 must give
    // true both times.
    for (bool before : {false, true}) {
      SetUp();
      SCOPED_TRACE(c.type);
      fakes.clientInfo.languageType = c.type;
      fakes.clientInfo.multiCharset = before;
      LanguageObjects languages;
      SelectLanguage(fakes.clientInfo, languages);
      EXPECT_EQ(fakes.clientInfo.codePage, c.codePage);
      EXPECT_EQ(platform::GetActiveCodePage(), c.codePage);
      EXPECT_EQ(fakes.clientInfo.charsetKind, c.charset);
      EXPECT_EQ(fakes.clientInfo.multiCharset, c.multi < 0 ? before : c.multi == 1);
      CLanguage* lang = languages.Current();
      // Current() hands back a base pointer, so the actual class is found by trying the derived
      // ones; the plain name is left for when none fits.
      const char* kind = dynamic_cast<CLanguageTC*>(lang)    ? "CLanguageTC"
                         : dynamic_cast<CLanguageTH*>(lang)  ? "CLanguageTH"
                         : dynamic_cast<CLanguageARB*>(lang) ? "CLanguageARB"
                                                             : "CLanguage";
      EXPECT_STREQ(kind, c.object);
    }
  }
  // Server type 3 must leave multiCharset on, with the rest of the record at its defaults.
  SetUp();
  fakes.clientInfo.serverType = 3;
  LanguageObjects languages;
  SelectLanguage(fakes.clientInfo, languages);
  EXPECT_TRUE(fakes.clientInfo.multiCharset);
}

TEST_F(ClientInfoTest, SelectConnectionReadsTheSubconnection) {
  fakes.services.files["sclientinfo.xml"] =
      "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
      "<connection><address>top</address>"
      "<subconnection><address>s0</address></subconnection>"
      "<subconnection><address>s1</address><port>99</port></subconnection></connection>"
      "<connection><address>plain</address></connection></clientinfo>";
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  // Loading reads the outer entry and does not go into its sub-entries.
  EXPECT_EQ(fakes.clientInfo.serverAddress, "top");
  // The arguments are the connection and the sub-entry, both counted from 0, so this picks the
  // second sub-entry of the first connection.
  SelectConnection(fakes.env, 0, 1);
  EXPECT_EQ(fakes.clientInfo.serverAddress, "s1");
  EXPECT_EQ(fakes.clientInfo.serverPort, "99");
  SelectConnection(fakes.env, 0, 7);  // no such sub-entry: nothing read
  EXPECT_EQ(fakes.clientInfo.serverAddress, "s1");
  SelectConnection(fakes.env, 1, 3);  // a connection without sub-entries is read itself
  EXPECT_EQ(fakes.clientInfo.serverAddress, "plain");
  // The parsed file belongs to the record that loaded it.
  EXPECT_NE(GetClientInfoElement(fakes.clientInfo), nullptr);
  // A fresh record has loaded nothing and so has no element to give.
  EXPECT_EQ(GetClientInfoElement(ClientInfoSettings()), nullptr);
}

// The table is read after the XML and overrides it: "loadingscreen" with 3 replaces dropped.jpg by
// images 00 to 02, although 03 exists too.
TEST_F(ClientInfoTest, EtcInfoTable) {
  fakes.services.files["sclientinfo.xml"] =
      "<clientinfo><servicetype>korea</servicetype><servertype>vykmor</servertype>"
      "<loading><image>dropped.jpg</image></loading></clientinfo>";
  // The comment holds a '#' of its own, which must not shift the fields after it. In the last
  // field 0x41 is also the code of 'A', so lowering byte by byte would turn it into 0x61 and spoil
  // the character.
  fakes.services.files["etcinfo.txt"] =
      "// a comment#with a hash\r\nloadingscreen#3#\r\nevent#1#\r\nweather#Prontera#RAIN\xB0\x41#\r\n";
  fakes.services.resources = {"유저인터페이스\\loading00.jpg", "유저인터페이스\\loading01.jpg",
                              "유저인터페이스\\loading02.jpg", "유저인터페이스\\loading03.jpg"};
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  EXPECT_EQ(fakes.clientInfo.loadingScreens,
            (std::vector<std::string>{"유저인터페이스\\loading00.jpg", "유저인터페이스\\loading01.jpg",
                                      "유저인터페이스\\loading02.jpg"}));
  EXPECT_TRUE(fakes.log.Has("AddPak:event.ozm"));
  // Lower-cased by ASCII letters; the second byte of a double-byte character stays.
  EXPECT_TRUE(fakes.log.Has("AddWeather:prontera:rain\xB0\x41"));
}

TEST_F(ClientInfoTest, EtcInfoWithTruncatedFields) {
  // Keys whose values are missing at the end of the table are ignored; the
  // text after the last '#' is not a field.
  fakes.services.resources = {"유저인터페이스\\loading00.jpg"};
  // "weather" needs two values and has one here, so nothing may be added.
  fakes.services.files["etcinfo.txt"] = "weather#only#";
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  // rfind with position 0 matches only at the start of the entry, which makes this a test for the
  // prefix.
  for (const auto& e : fakes.log.Entries()) EXPECT_NE(e.rfind("AddWeather", 0), 0u) << e;
  fakes.services.files["etcinfo.txt"] = "loadingscreen#4";
  // The new table text survives this call, as SetUp does not touch the files.
  SetUp();
  LoadClientInfo(fakes.env, "sclientinfo.xml");
  EXPECT_EQ(fakes.clientInfo.loadingScreens, (std::vector<std::string>{"유저인터페이스\\loading00.jpg"}));
}

// Images 00 to 11 exist, so no result can exceed 12. A count of 0 uses the number for the language
// type, such as 7 for type 0; a negative count adds none; a positive one is the number to look
// for, so 5 gives 5 and 500 gives 12.
TEST_F(ClientInfoTest, AddLoadingScreensCounts) {
  for (int i = 0; i < 12; ++i) {
    char name[64];
    std::snprintf(name, sizeof(name), "유저인터페이스\\loading%02d.jpg", i);
    fakes.services.resources.insert(name);
  }
  struct Case {
    int type, count, expected;
  };
  const Case cases[] = {{0, 0, 7}, {1, 0, 12}, {3, 0, 4}, {5, 0, 8}, {7, 0, 8}, {6, 0, 9},
                        {2, 0, 1}, {0, -1, 0}, {0, 5, 5}, {0, 500, 12}};
  for (const Case& c : cases) {
    // Emptied before each call so the size shows what this call alone added.
    fakes.clientInfo.loadingScreens.clear();
    fakes.clientInfo.languageType = c.type;
    AddLoadingScreens(fakes.env, c.count);
    EXPECT_EQ(static_cast<int>(fakes.clientInfo.loadingScreens.size()), c.expected) << c.type << " " << c.count;
  }
}

// For type 6 the first argument turns style 1 on. For type 1 style 1 comes on although the first
// argument is false and only the second is true.
TEST_F(ClientInfoTest, NameTextStyle) {
  fakes.clientInfo.languageType = 6;
  SetNameTextStyle(fakes.clientInfo, true, false);
  EXPECT_TRUE(fakes.clientInfo.nameTextStyle1);
  EXPECT_FALSE(fakes.clientInfo.nameTextStyle2);
  fakes.clientInfo.languageType = 1;
  SetNameTextStyle(fakes.clientInfo, false, true);
  EXPECT_TRUE(fakes.clientInfo.nameTextStyle1);
}

TEST_F(ClientInfoTest, SetupRegistryFirstRunAndMissingValues) {
  testsupport::TempDir dir;
  platform::SettingsStore store(dir.Join("settings.json"));
  SetupValues setup;
  EXPECT_EQ(setup.showTipsAtStartup, 1u) << "the tips show at start-up until a 0 is stored";
  // A failed read reports false and leaves the values in setup as they were.
  EXPECT_FALSE(ReadSetupRegistry(store, setup));
  EXPECT_EQ(setup.showTipsAtStartup, 1u);
  ASSERT_TRUE(WriteSetupDefaults(store));
  ASSERT_TRUE(ReadSetupRegistry(store, setup));
  EXPECT_EQ(setup.showTipsAtStartup, 1u);
  EXPECT_EQ(setup.soundMode, 1u);
  // The stored default is 0, while the value used when the entry is missing is 2, as the check
  // after the deletion shows.
  EXPECT_EQ(setup.numSampleType, 0u);

  // A value of the wrong type or a missing one: the earlier value or the default.
  CRegistryKey key(store);
  ASSERT_TRUE(key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey()));
  ASSERT_TRUE(store.DeleteValue(ProgramRegistryKey(), "NUMSAMPLETYPE"));
  // Lengths include the terminating zero for strings, so "2" takes 2 bytes and "Mesa device" 12.
  // The DWORD values are four bytes, lowest first, and need an explicit length because they
  // contain zeros.
  ASSERT_TRUE(key.SetValue("SOUNDMODE", REG_SZ, "2", 2));
  ASSERT_TRUE(key.SetValue("SHOWTIPSATSTARTUP", REG_DWORD, "\x07\0\0\0", 4));
  ASSERT_TRUE(key.SetValue("DEVICENAME", REG_SZ, "Mesa device", 12));
  // A number found nowhere in the store, so reading it back proves that the string-typed entry was
  // passed over and the earlier value kept.
  setup.soundMode = 9;
  ASSERT_TRUE(ReadSetupRegistry(store, setup));
  EXPECT_EQ(setup.numSampleType, 2u);
  EXPECT_EQ(setup.soundMode, 9u);
  EXPECT_EQ(setup.showTipsAtStartup, 1u);
  EXPECT_STREQ(setup.deviceName, "Mesa device");

  // Stored values survive a second first-run write.
  ASSERT_TRUE(key.SetValue("TRILINEARFILTER", REG_DWORD, "\x01\0\0\0", 4));
  ASSERT_TRUE(WriteSetupDefaults(store));
  ASSERT_TRUE(ReadSetupRegistry(store, setup));
  EXPECT_EQ(setup.trilinearFilter, 1u);

  // Without the setup program's key the settings count as missing.
  ASSERT_TRUE(store.DeleteKey(kSetupRegistryKey));
  EXPECT_FALSE(ReadSetupRegistry(store, setup));
}

// The fallback stays even after a file appears. Because the text is held for the whole run, an
// earlier call in this program that found a file would change the result here.
TEST_F(ClientInfoTest, AgreementTextFallback) {
  // Read once for the run; with no file it is the fixed text.
  const std::string& text = GetAgreementText(fakes.services, fakes.clientInfo);
  EXPECT_EQ(text, "No EULA text file. (licence.txt)");
  fakes.services.files["..\\licence.txt"] = "changed";
  EXPECT_EQ(GetAgreementText(fakes.services, fakes.clientInfo), "No EULA text file. (licence.txt)");
}

// Names are compared with regard to case, so "Korea" is as unknown as an empty name; both give -1.
TEST_F(ClientInfoTest, ServiceNames) {
  EXPECT_EQ(LanguageTypeOfServiceName("korea"), 0);
  EXPECT_EQ(LanguageTypeOfServiceName("eu"), 20);
  EXPECT_EQ(LanguageTypeOfServiceName("chile"), 17);
  EXPECT_EQ(LanguageTypeOfServiceName("Korea"), -1);
  EXPECT_EQ(LanguageTypeOfServiceName(""), -1);
}

}  // namespace
