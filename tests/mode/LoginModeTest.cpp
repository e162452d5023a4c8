// The login mode: its states, timers, packets and the road from the account
// server through the character server to the map server's first answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "FakeServer.h"
#include "LoginFixture.h"
#include "platform/MessageBox.h"
#include "mode/login/LoginPackets.h"
#include "requests/login/LoginRequests.h"
#include "network/MD5.h"
#include "network/Rijndael.h"

using namespace logintest;
using testsupport::ByteString;
using testsupport::FakeServer;
using testsupport::PutU16;
using testsupport::PutU32;

namespace {

// Copies a packet builder's result into the type that the fake server's reads and HexBytes are
// compared in, so both sides of an EXPECT_EQ match.
ByteString Vec(const std::vector<uint8_t>& v) { return ByteString(v.begin(), v.end()); }

// A login answer 0x0AC9 with n server records.
ByteString LoginAnswer(size_t n, uint32_t account = 2000001) {
  // The header takes 47 bytes: id, length, four 32-bit values (account id at offset 8), zeros up
  // to offset 45 and the sex at 46. Records of 160 bytes follow, so one server gives a declared
  // length of 207.
  ByteString p;
  PutU16(p, 0x0AC9);
  PutU16(p, static_cast<uint16_t>(47 + n * 160));
  PutU32(p, 11);
  PutU32(p, account);
  PutU32(p, 22);
  PutU32(p, 0);
  p.resize(46, 0);
  p.push_back(11);  // sex 1 (sent as 11)
  for (size_t i = 0; i < n; ++i) {
    ByteString r(160, 0);
    // A record starts with the four address bytes, here 127.0.0.1. The port at offsets 4 and 5
    // stays zero until a test that really connects fills it in.
    r[0] = 127, r[1] = 0, r[2] = 0, r[3] = 1;
    r[6] = 'S';
    p.insert(p.end(), r.begin(), r.end());
  }
  return p;
}

}  // namespace

TEST(LoginPacketsTest, ClientTypeTableSampled) {
  struct Case {
    // Pairs of language and server number with the type expected for them. The pair 99/0 covers a
    // language outside the table, which yields 0.
    int lang, server, type;
  } cases[] = {{1, 1, 14}, {1, 5, 0}, {1, 0, 1}, {2, 5, 28}, {6, 2, 12}, {15, 1, 33}, {17, 0, 30}, {20, 0, 36}, {0, 1, 2}, {99, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(loginpackets::GetClientType(c.lang, c.server), c.type) << c.lang << "/" << c.server;
}

TEST(LoginPacketsTest, GoldenLoginForms) {
  // 0x0064: id, version, 24-byte account, 24-byte password, type.
  const auto plain = loginpackets::AccountLogin(0x14, "alice", "secret", 1, 1);
  ASSERT_EQ(plain.size(), 55u);
  // The rest of the expected packet is zero, so the comparison also proves the padding: account at
  // 6 to 29, password at 30 to 53, type in the last byte, 54.
  ByteString expect = testsupport::HexBytes("64 00 14 00 00 00");
  expect.resize(55, 0);
  std::memcpy(expect.data() + 6, "alice", 5);
  std::memcpy(expect.data() + 30, "secret", 6);
  expect[54] = 1;
  EXPECT_EQ(Vec(plain), expect);

  // 0x0825 with the fallback address texts and the token.
  const auto launcher = requests::RequestLauncherLogin(7, 2, "bob", "11-22-33-44-55-66", "111.111.111.111", "TOKEN");
  // The fixed part ends at offset 92 (account at 9, then 60 + 17 = 77 and 77 + 15 = 92), and the
  // five bytes of TOKEN make 97. The token has no terminator, so its length follows only from the
  // length field.
  ASSERT_EQ(launcher.size(), 97u);
  EXPECT_EQ(launcher[2], 97);
  EXPECT_EQ(launcher[8], 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&launcher[9]), 3), "bob");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&launcher[60]), 17), "11-22-33-44-55-66");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&launcher[77]), 15), "111.111.111.111");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&launcher[92]), 5), "TOKEN");

  // 0x0ACF: the password block deciphers to the password padded with zeros.
  const auto coded = loginpackets::CodedLogin("carol", "pw", "G000");
  ASSERT_EQ(coded.size(), 68u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&coded[2]), 4), "0036");
  uint8_t block[32];
  DecryptLoginBlock256(&coded[31], block);
  // The initializer zeroes the other 30 bytes, so comparing all 32 checks the padding as well as
  // the two letters.
  uint8_t want[32] = {'p', 'w'};
  EXPECT_EQ(0, std::memcmp(block, want, 32));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&coded[63]), 4), "G000");
  EXPECT_EQ(coded[67], 0);
}

// The enciphered password fields use the keys the settings give, not the
// built-in ones.
TEST(LoginPacketsTest, ThePasswordFieldsUseTheConfiguredKeys) {
  LoginCipherKeys keys;
  keys.loginKeyHalf.fill(0x5A);
  // Only the last argument before the keys differs from the plain form tested above: 7 instead of
  // 1 makes the password field an enciphered block.
  const auto configured = loginpackets::AccountLogin(0x14, "alice", "secret", 1, 7, keys);
  // Deciphering with the same keys would also succeed if both directions ignored them. That the
  // packet differs from the one built with the default keys rules this out.
  EXPECT_NE(Vec(configured), Vec(loginpackets::AccountLogin(0x14, "alice", "secret", 1, 7)));
  uint8_t block[24];
  DecryptLoginBlock(&configured[30], block, 24, keys);
  uint8_t want[24] = {'s', 'e', 'c', 'r', 'e', 't'};
  EXPECT_EQ(0, std::memcmp(block, want, 24));
  const auto coded = loginpackets::CodedLogin("carol", "pw", "G000", keys);
  uint8_t coded32[32];
  DecryptLoginBlock256(&coded[31], coded32, keys);
  uint8_t want32[32] = {'p', 'w'};
  EXPECT_EQ(0, std::memcmp(coded32, want32, 32));
}

TEST(LoginPacketsTest, DigestInBothOrders) {
  const uint8_t key[] = {1, 2, 3, 4};
  auto md5 = [](const std::string& bytes) {
    MD5Context c;
    MD5Init(&c);
    MD5Update(&c, bytes.data(), static_cast<int32_t>(bytes.size()));
    std::array<uint8_t, 16> d{};
    MD5Final(&c, d.data());
    return d;
  };
  // With false the server's key is hashed before the password, with true after it. The expected
  // digests are computed here directly with MD5 over the joined bytes.
  EXPECT_EQ(loginpackets::LoginDigest(key, "pw", false), md5(std::string("\1\2\3\4pw", 6)));
  EXPECT_EQ(loginpackets::LoginDigest(key, "pw", true), md5(std::string("pw\1\2\3\4", 6)));
  const auto answer = loginpackets::DigestAnswer(5, 3, "ann", md5("x"), 7, 12);
  EXPECT_EQ(answer.size(), 48u);
  EXPECT_EQ(answer[0], 0xFA);
  EXPECT_EQ(answer[47], 12);
}

TEST(LoginModeStatesTest, EntriesMakeTheirWindows) {
  struct Case {
    int state, window;
  } cases[] = {{0, 20}, {1, 16}, {3, 3}, {7, 277}, {8, 278}, {19, 127}, {24, 180}};
  // Each state gets a fixture of its own, so the last window made comes from entering that state
  // and not from an earlier case.
  for (const Case& c : cases) {
    LoginFixture f;
    f.Make(c.state);
    ASSERT_FALSE(f.windows.made.empty()) << c.state;
    EXPECT_EQ(f.windows.made.back(), c.window) << c.state;
  }
}

TEST(LoginModeStatesTest, RequestWaitsForAnOpenBox) {
  LoginFixture f;
  CLoginMode& mode = f.Make(3);
  f.windows.boxOpen = true;
  // Two requests are made while the box is open. The second replaces the first, so the mode goes
  // to 7 once the box is gone and does not pass through 10.
  mode.SendMsg(10005, 0, 0, 0, 0);  // state 10
  mode.SendMsg(0, 10004, 0, 0, 0);  // state 7
  // A step with the box open must leave the state alone but keep the request, because the next
  // step after closing acts on it without being asked again.
  mode.Step();
  EXPECT_EQ(mode.subMode, 3);
  f.windows.boxOpen = false;
  mode.Step();
  EXPECT_EQ(mode.subMode, 7);
}

TEST(LoginModeTimersTest, KeepAliveOnlyInItsStates) {
  for (int state : {7, 8, 11, 19, 6}) {
    LoginFixture f;
    FakeServer server;
    f.run.charServer.SetAddress("127.0.0.1");
    f.run.charServer.port = server.Port();
    ASSERT_TRUE(f.connection.Connect(f.run.charServer));
    ASSERT_TRUE(server.Accept());
    // Four different bytes make the byte order visible: the id goes out low byte first, as 04 03
    // 02 01 after the packet id 0x0187.
    f.state.Character().accountId = 0x01020304;
    CLoginMode& mode = f.Make(3);
    // Setting the state directly skips its entry work, so whatever the server reads comes from the
    // keep-alive call alone.
    mode.subMode = state;
    f.clock.Advance(12001);
    mode.SendKeepAlive();
    f.connection.Poll();
    const ByteString got = server.Read(6, 300);
    if (state == 6) {
      EXPECT_TRUE(got.empty());
    } else {
      EXPECT_EQ(got, testsupport::HexBytes("87 01 04 03 02 01")) << state;
    }
  }
}

TEST(LoginModeTimersTest, TimeoutTable) {
  struct Case {
    // State 4 gives up after 15 s in language 1 but only after 120 s in language 5, and state 5
    // after 80 s. The values lie just on either side of these limits.
    int state, lang;
    uint32_t elapsed;
    bool fires;
  } cases[] = {{4, 1, 15001, true}, {4, 1, 14999, false}, {4, 5, 15001, false}, {4, 5, 120001, true},
               {5, 1, 80001, true}, {5, 1, 79999, false}, {6, 1, 15001, true}, {12, 1, 15001, true}};
  for (const Case& c : cases) {
    LoginFixture f;
    f.config.settings.languageType = c.lang;
    CLoginMode& mode = f.Make(7);
    mode.subMode = c.state;
    // Entering state 7 may have shown a box already. Without this clearing it would be taken for a
    // timeout.
    f.windows.boxes.clear();
    f.clock.Advance(c.elapsed);
    mode.CheckTimeouts(c.state);
    const bool fired = !f.windows.boxes.empty();
    EXPECT_EQ(fired, c.fires) << c.state << "/" << c.lang << "/" << c.elapsed;
    // A timeout in state 6 ends the program's mode loop, while in the other states sampled here it
    // asks for the login window, state 3.
    if (fired && c.state == 6) {
      EXPECT_EQ(f.fakes.shell.modes.running, 0);
    }
    if (fired && c.state != 6) {
      EXPECT_EQ(mode.nextSubMode, 3);
    }
  }
}

// The waiting box keeps its Cancel button under the text; only a slow account server moves it down, after 15 s.
TEST(LoginModeTimersTest, WaitingBoxCancelMovesOnlyForASlowAccountServer) {
  // Counts the messages 88 sent to window 6, the waiting box. This is the message that moves its
  // Cancel button.
  auto cancelMoves = [](const FakeWindows& w) {
    return std::count_if(w.messages.begin(), w.messages.end(),
                         [](const auto& m) { return std::get<0>(m) == 6 && std::get<1>(m) == 88; });
  };
  {
    LoginFixture f;
    CLoginMode& mode = f.Make(7);
    f.windows.messages.clear();
    mode.SendMsg(LoginModeMsg::SendOtpCode, 0, 0, 0, 0);  // shows the waiting box with 122
    // Message 26 proves that the box was really shown. Without this check, a count of zero moves
    // would also pass if no box had appeared.
    ASSERT_TRUE(std::any_of(f.windows.messages.begin(), f.windows.messages.end(),
                            [](const auto& m) { return std::get<0>(m) == 6 && std::get<1>(m) == 26; }));
    EXPECT_EQ(cancelMoves(f.windows), 0);
  }
  struct Case {
    int lang;
    uint32_t elapsed;
    // Language 5 at 15001 ms moves the button although its login is not timed out until 120 s.
    // Language 0 at 16000 ms leaves it where it is.
    bool moved;
  } cases[] = {{0, 16000, false}, {1, 14999, false}, {5, 14999, false}, {5, 15001, true}, {7, 60000, true}};
  for (const Case& c : cases) {
    LoginFixture f;
    f.config.settings.languageType = c.lang;
    CLoginMode& mode = f.Make(7);
    mode.subMode = 4;
    // What state 7 recorded on entry is dropped, so a window 6 found below can only have come from
    // CheckTimeouts.
    f.windows.messages.clear();
    f.windows.made.clear();
    f.windows.open.clear();
    f.clock.Advance(c.elapsed);
    mode.CheckTimeouts(4);
    EXPECT_EQ(cancelMoves(f.windows), c.moved ? 1 : 0) << c.lang << "/" << c.elapsed;
    EXPECT_EQ(f.windows.HasWindow(6), c.moved) << c.lang << "/" << c.elapsed;
  }
}

// The replay list (state 27) shows every file of the folder, and none when
// the folder holds more than 100.
TEST(LoginModeReplayListTest, MoreThanAHundredFilesListNothing) {
  struct Files : NoLoginReplay {
    std::vector<std::string> names;
    std::vector<std::string> ScanFiles() override { return names; }
  };
  for (size_t n : {0u, 1u, 100u, 101u}) {
    // Declared before the fixture and therefore destroyed after it, so the pointer handed to Make
    // stays valid for the fixture's whole life.
    Files files;
    for (size_t i = 0; i < n; ++i) files.names.push_back("r" + std::to_string(i) + ".rrf");
    LoginFixture f;
    f.Make(27, &files);
    // At 100 files all are listed and at 101 none, so the limit empties the list instead of
    // cutting it. The window itself opens in both cases.
    EXPECT_EQ(f.windows.lines[186].size(), n > 100 ? 0u : n) << n;
    EXPECT_TRUE(f.windows.HasWindow(186));
  }
}

// A server that asks for no packet encryption is told of in the system's error box.
TEST(LoginModeAnswersTest, NoPacketEncryptionShowsTheSystemErrorBox) {
  platform::RecordingMessageBoxSink errorBoxes;
  LoginFixture f;
  CLoginMode& mode = f.Make(7);
  // Two kinds of box are told apart here: the game's own, recorded by the fixture, must stay
  // empty, while the system's goes to the recording sink.
  f.windows.boxes.clear();
  ASSERT_TRUE(mode.HandlePacket(ByteString{0xC7, 0x01}));
  EXPECT_TRUE(f.windows.boxes.empty());
  const std::vector<platform::MessageBoxRequest> shown = errorBoxes.Boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "No Packet Encryption !!!");
}

TEST(LoginModeAnswersTest, LoginAnswerRecordCounts) {
  for (size_t n : {0u, 1u, 100u, 101u}) {
    LoginFixture f;
    CLoginMode& mode = f.Make(7);
    ASSERT_TRUE(mode.HandlePacket(LoginAnswer(n)));
    // Records past the hundredth are dropped and the answer is still accepted. An answer with no
    // server at all leads to state 6 just the same.
    EXPECT_EQ(mode.ServerCount(), static_cast<int>(std::min<size_t>(n, 100)));
    EXPECT_EQ(mode.nextSubMode, 6);
    EXPECT_EQ(f.state.Character().accountId, 2000001u);
    EXPECT_EQ(f.state.GetSex(), 1);
  }
}

TEST(LoginModeAnswersTest, RefusalsSampled) {
  // Code 77 stands for a code without a text of its own: it gets the general message with the
  // number in brackets. Code 6 adds the text that the server sent.
  struct Case {
    uint8_t code;
    const char* text;
  } cases[] = {{0, "m6"}, {2, "m8"}, {6, "m449[BAN]"}, {9, "m703"}, {18, "m1381"}, {77, "m9(77)"}};
  for (const Case& c : cases) {
    LoginFixture f;
    f.run.loginWindowShown = true;
    CLoginMode& mode = f.Make(4);
    f.windows.boxes.clear();
    ByteString p = {0x6A, 0x00, c.code};
    p.resize(23, 0);
    std::memcpy(&p[3], "BAN%n%s", 7);  // a server text is never a format
    p[6] = 0;
    ASSERT_TRUE(mode.HandlePacket(p));
    ASSERT_EQ(f.windows.boxes.size(), 1u);
    EXPECT_EQ(f.windows.boxes[0].first, c.text);
    // Code 18 keeps the connection open, yet the login window comes back as for every other code.
    EXPECT_EQ(mode.nextSubMode, 3) << int(c.code);
  }
}

TEST(LoginModeAnswersTest, HostilePacketsNeverOverread) {
  LoginFixture f;
  CLoginMode& mode = f.Make(7);
  // A paged list page over the limit is refused.
  ByteString start = {0x2D, 0x08};
  PutU16(start, 29);
  start.resize(29, 0);
  ASSERT_TRUE(mode.HandlePacket(start));
  // The 22 full pages bring 66 of the 68 characters allowed. The next page of three would make 69,
  // and the refusal names both numbers.
  for (int page = 0; page < 22; ++page) {
    ByteString p = {0x72, 0x0B};
    PutU16(p, 4 + 3 * 175);
    p.resize(4 + 3 * 175, 0);
    p[4] = 1;
    mode.HandlePacket(p);
  }
  ByteString over = {0x72, 0x0B};
  PutU16(over, 4 + 3 * 175);
  over.resize(4 + 3 * 175, 0);
  f.windows.boxes.clear();
  mode.HandlePacket(over);
  ASSERT_FALSE(f.windows.boxes.empty());
  EXPECT_EQ(f.windows.boxes.back().first, "CHARACTER_INFO2 Cnt Over 69 / 68");
  // Short and random packets.
  std::vector<ByteString> hostile = {{0xC9, 0x0A, 0x05, 0x00, 1}, {0x71, 0x00, 1, 2}, {0x6B, 0x00, 0x05, 0x00, 0}};
  // A fixed seed gives the same 300 packets, of 2 to 65 bytes, on every run. The unsigned
  // arithmetic wraps around, which is well defined.
  uint32_t seed = 7;
  for (int i = 0; i < 300; ++i) {
    ByteString p(2 + (seed % 64));
    for (auto& b : p) b = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    hostile.push_back(p);
  }
  // Results are ignored on purpose, since a random packet may be taken or refused. The loop only
  // has to get through them all.
  for (const ByteString& p : hostile) mode.HandlePacket(p);
  SUCCEED();
}

TEST(LoginModeRoadTest, AccountToMapServer) {
  LoginFixture f;
  FakeServer account, character, map;
  f.config.settings.port = std::to_string(account.Port());
  f.run.loginWindowShown = true;
  CLoginMode& mode = f.Make(3);
  // The text messages carry a pointer in an integer argument: 10008 gives the account and 10007
  // the password. Message 10000 then asks for the login, which the following step starts.
  mode.SendMsg(10008, reinterpret_cast<intptr_t>("alice"), 0, 0, 0);
  mode.SendMsg(10007, reinterpret_cast<intptr_t>("secret"), 0, 0, 0);
  mode.SendMsg(10000, 0, 0, 0, 0);
  mode.Step();
  ASSERT_TRUE(account.Accept());
  // The mode has to be run until its queue is empty before the blocking side reads, because both
  // ends of the connection live in this one test.
  ASSERT_TRUE(f.RunUntil([&] { return f.connection.SendQueue().Empty(); }));
  EXPECT_EQ(account.Read(55), Vec(loginpackets::AccountLogin(20, "alice", "secret", 1, 1)));
  EXPECT_TRUE(mode.PasswordWiped());

  // The answer lists the character server.
  ByteString answer = LoginAnswer(1);
  PutU16(answer, 0);
  answer.resize(answer.size() - 2);
  // The port goes low byte first into offsets 4 and 5 of the only record, which starts at 47. The
  // mode connects to this address later.
  answer[47 + 4] = static_cast<uint8_t>(character.Port() & 0xFF);
  answer[47 + 5] = static_cast<uint8_t>(character.Port() >> 8);
  ASSERT_TRUE(account.Send(answer));
  ASSERT_TRUE(f.RunUntil([&] { return mode.subMode == 6; }));
  // A booking search of the last session is forgotten on the way in.
  f.state.Booking().hasMore = 0;
  f.state.Booking().lastIndex = 7;
  mode.SendMsg(10003, 0, 0, 0, 0);
  mode.Step();
  ASSERT_TRUE(character.Accept());
  // The answer's values come back: 2000001 is 0x001E8481, then 11 and 22 as 32-bit numbers, two
  // zero bytes and the sex, already turned from 11 into 1.
  EXPECT_EQ(character.Read(17), testsupport::HexBytes("65 00 81 84 1E 00 0B 00 00 00 16 00 00 00 00 00 01"));
  EXPECT_EQ(f.state.Booking().hasMore, 1);
  EXPECT_EQ(f.state.Booking().lastIndex, state::PartyBookingList::kNoIndex);
  // The account id comes back raw, then the character list.
  ByteString list = {0x81, 0x84, 0x1E, 0x00, 0x6B, 0x00};
  // The length 202 counts the list packet alone, a 27-byte header and one 175-byte record. The
  // four raw bytes of the account id come before it, hence the 4 in the offsets below.
  PutU16(list, 27 + 175);
  list.resize(4 + 27 + 175, 0);
  list[4 + 27 + 0] = 0x99;  // character id
  std::memcpy(&list[4 + 27 + 142], "town01.gat", 10);
  ASSERT_TRUE(character.Send(list));
  ASSERT_TRUE(f.RunUntil([&] { return mode.CharCount() == 1; }));
  mode.SendMsg(0, 10002, 0, 0, 0);  // play slot 0
  ASSERT_TRUE(f.RunUntil([&] { return mode.subMode == 9; }));
  EXPECT_EQ(character.Read(3), testsupport::HexBytes("66 00 00"));
  // The hand-over is 28 bytes: id, character id at 2, map name at 6, address at 22 and port at 26.
  // Address bytes 23 and 24 stay zero, giving 127.0.0.1.
  ByteString hand = {0x71, 0x00, 0x99, 0, 0, 0};
  hand.resize(28, 0);
  std::memcpy(&hand[6], "town01.gat", 10);
  hand[22] = 127, hand[25] = 1;
  hand[26] = static_cast<uint8_t>(map.Port() & 0xFF);
  hand[27] = static_cast<uint8_t>(map.Port() >> 8);
  ASSERT_TRUE(character.Send(hand));
  ASSERT_TRUE(f.RunUntil([&] { return mode.subMode == 12; }));
  ASSERT_TRUE(map.Accept());
  const ByteString enter = map.Read(23);
  ASSERT_EQ(enter.size(), 23u);
  EXPECT_EQ(enter[0], 0x36);
  // The character id from the hand-over must reach the map server, here as the low byte at offset
  // 6.
  EXPECT_EQ(enter[6], 0x99);
  EXPECT_TRUE(map.ReadAvailable().empty());  // nothing before the map-entry packet's answer
  ByteString accepted = testsupport::HexBytes("73 00 00 00 00 00 19 45 85 05 05");
  ASSERT_TRUE(map.Send(accepted));
  ASSERT_TRUE(f.RunUntil([&] { return f.fakes.shell.modes.nextModeType == 1; }));
  EXPECT_STREQ(f.fakes.shell.modes.nextMapName, "town01.rsw");
  // The start column is a 10-bit number: all 8 bits of 0x19 and the top two of 0x45, so 25 * 4 + 1
  // = 101.
  EXPECT_EQ(f.state.Map().startX, 0x19 * 4 + (0x45 >> 6));
}

// The editions whose account login sends the token (0x0825) name the account
// the player typed, as the launcher's hand-over would: the one-time password's
// token login comes after a typed login.
TEST(LoginModeRoadTest, TheTokenLoginNamesTheTypedAccount) {
  for (const int lang : {0, 12, 18}) {
    LoginFixture f;
    FakeServer account;
    f.config.settings.port = std::to_string(account.Port());
    f.config.settings.languageType = lang;
    f.run.loginWindowShown = true;
    CLoginMode& mode = f.Make(3);
    // The name is longer than the field takes, so that the cut can be seen. No password is given,
    // because this form of login does not need one here.
    mode.SendMsg(10008, reinterpret_cast<intptr_t>("alice-with-a-very-long-account-name"), 0, 0, 0);
    mode.SendMsg(10000, 0, 0, 0, 0);
    mode.Step();
    ASSERT_TRUE(account.Accept()) << lang;
    ASSERT_TRUE(f.RunUntil([&] { return f.connection.SendQueue().Empty(); })) << lang;
    // 92 bytes are everything before the token, whose content is not looked at.
    const ByteString sent = account.Read(92);
    ASSERT_EQ(sent.size(), 92u) << lang;
    EXPECT_EQ(sent[0] | sent[1] << 8, 0x0825) << lang;
    // At most 23 characters and the terminator, then zeros to 51 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[9])), "alice-with-a-very-long-") << lang;
    EXPECT_TRUE(std::all_of(sent.begin() + 9 + 23, sent.begin() + 60, [](uint8_t b) { return b == 0; })) << lang;
  }
}

namespace {
// Builds one page of the character list with a 175-byte record for each slot given. No slots give
// a page of just the 4-byte header, which is how the tests end a list.
ByteString Page(const std::vector<uint8_t>& slots) {
  ByteString p = {0x72, 0x0B};
  PutU16(p, static_cast<uint16_t>(4 + slots.size() * 175));
  for (uint8_t slot : slots) {
    ByteString r(175, 0);
    r[0] = static_cast<uint8_t>(slot + 1);  // character id
    r[138] = slot;
    r[174] = 99;  // the account's sex
    r[158] = 100;  // deletion in 100 seconds
    p.insert(p.end(), r.begin(), r.end());
  }
  return p;
}
}  // namespace

TEST(LoginModeListsTest, PagedListEndsOnAPageOfAnotherSize) {
  LoginFixture f;
  CLoginMode& mode = f.Make(7);
  // Set before the pages arrive, because the list replaces the sex in each record by the
  // account's.
  f.state.SetSex(1);
  ByteString start = {0x2D, 0x08};
  PutU16(start, 29);
  start.resize(29, 0);
  ASSERT_TRUE(mode.HandlePacket(start));
  ASSERT_TRUE(mode.HandlePacket(Page({0, 1, 2})));
  EXPECT_EQ(mode.nextSubMode, -1);  // three records: more follow
  // Records of a running list are held back: the count stays 0 until the closing page makes all
  // three visible at once.
  EXPECT_EQ(mode.CharCount(), 0);
  ASSERT_TRUE(mode.HandlePacket(Page({})));
  EXPECT_EQ(mode.nextSubMode, 7);
  ASSERT_EQ(mode.CharCount(), 3);
  EXPECT_EQ(mode.Character(2)[174], 1);  // 99 became the account's sex
  // The 100 seconds left were turned into a point in time, so the stored number is larger than the
  // one sent.
  EXPECT_GT(charrec::U32(mode.Character(0), charrec::kDeleteTime), 100u);
  EXPECT_EQ(mode.GetHighestSlot(), 2);
  // A deletion answer removes the pending slot's record; a second one changes nothing.
  f.run.pending[charrec::kSlot] = 1;
  const ByteString deleted = {0x6F, 0x00};
  ASSERT_TRUE(mode.HandlePacket(deleted));
  EXPECT_EQ(mode.CharCount(), 2);
  ASSERT_TRUE(mode.HandlePacket(deleted));
  EXPECT_EQ(mode.CharCount(), 2);
  EXPECT_EQ(mode.SendMsg(8, 1, 0, 0, 0), 0);
  // Only two records remain, yet slot 2 is still found: the lookup goes by the slot stored in the
  // record and not by its place in the list.
  EXPECT_NE(mode.SendMsg(8, 2, 0, 0, 0), 0);
}

// 0x09A0 is answered with as many 0x09A1 as it asks, up to 100: a count past
// any honest one (the list holds at most 68 records, 3 to a page) is cut
// there with a line on standard error instead of flooding the connection.
TEST(LoginModeListsTest, PageRequestsAreAnsweredUpToTheCap) {
  LoginFixture f;
  FakeServer character;
  CLoginMode& mode = f.Make(7);
  ServerAddress address;
  address.SetAddress("127.0.0.1");
  address.port = character.Port();
  ASSERT_TRUE(f.connection.Connect(address));
  ASSERT_TRUE(character.Accept());
  struct Case {
    uint32_t asked;
    size_t answers;
    bool said;
  } cases[] = {{0, 0, false}, {3, 3, false}, {100, 100, false}, {101, 100, true}, {0xFFFFFFFFu, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    ByteString request = {0xA0, 0x09};
    PutU32(request, c.asked);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(mode.HandlePacket(request));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("0x09A0 asks for") != std::string::npos, c.said) << said;
    // The answers have left the queue by the time HandlePacket returns, without a further poll.
    EXPECT_TRUE(f.connection.SendQueue().Empty());
    ByteString expected;
    for (size_t i = 0; i < c.answers; ++i) expected.insert(expected.end(), {0xA1, 0x09});
    if (!expected.empty()) {
      EXPECT_EQ(character.Read(expected.size()), expected);
    }
    // Nothing may be left over after the expected answers. All cases share one connection, so a
    // surplus would otherwise turn up in the next one.
    EXPECT_TRUE(character.ReadAvailable().empty());
  }
}

TEST(LoginModeListsTest, SlotMenuKeepsTheOrderOfItsEntries) {
  LoginFixture f;
  CLoginMode& mode = f.Make(7);
  EXPECT_TRUE(mode.ShowSlotMenu('.', false));
  // With true an entry joins those already there, with false the menu starts anew.
  EXPECT_TRUE(mode.ShowSlotMenu('-', true));
  EXPECT_TRUE(mode.ShowSlotMenu('/', true));
  EXPECT_EQ(mode.SlotMenu(), (std::vector<char>{'.', '-', '/'}));
  // Every entry added puts the menu at the mouse; an empty menu is not placed.
  EXPECT_EQ(f.windows.movedToMouse, (std::vector<int>{18, 18, 18}));
  // An unknown entry adds nothing, and as the call starts a new menu, the three earlier entries
  // are gone as well.
  EXPECT_FALSE(mode.ShowSlotMenu('x', false));
  EXPECT_TRUE(mode.SlotMenu().empty());
  EXPECT_EQ(f.windows.movedToMouse.size(), 3u);
}

TEST(LoginModeAnswersTest, OneTimePasswordResults) {
  struct Case {
    uint32_t result;
    bool newer;
    const char* box;  // null: none
    int next;
    // The default lets the cases without a system box leave this field out.
    const char* errorBox = nullptr;  // the system's error box (null: none)
  } cases[] = {{0, true, nullptr, 4},          {400, true, nullptr, -1},          {500, true, "m1752(500) []", -1},
               {600, false, "m7(600)", 3},     {800, false, "m3440", 3},          {123, true, "m1816(123) []", 3},
               {900, true, nullptr, -1, "m3462"}};
  for (const Case& c : cases) {
    platform::RecordingMessageBoxSink errorBoxes;
    LoginFixture f;
    CLoginMode& mode = f.Make(3);
    f.windows.boxes.clear();
    ByteString p = {0, 0};
    p[0] = c.newer ? 0xE3 : 0xD1;
    p[1] = 0x0A;
    // Both forms have the result at offset 4. The newer one has 20 more bytes before the body, so
    // its body starts at 28 instead of 8.
    const size_t head = c.newer ? 28 : 8;
    PutU16(p, static_cast<uint16_t>(head + 600));
    PutU32(p, c.result);
    p.resize(head + 600, 'T');
    // Filling with T also covered the 20 extra bytes. Zeroing them leaves an empty text there,
    // which shows as the empty brackets in m1752(500) [].
    if (c.newer) std::fill(p.begin() + 8, p.begin() + 28, 0);
    ASSERT_TRUE(mode.HandlePacket(p)) << c.result;
    if (c.box) {
      ASSERT_EQ(f.windows.boxes.size(), 1u) << c.result;
      EXPECT_EQ(f.windows.boxes[0].first, c.box);
    } else {
      EXPECT_TRUE(f.windows.boxes.empty()) << c.result;
    }
    EXPECT_EQ(mode.nextSubMode, c.next) << c.result;
    const std::vector<platform::MessageBoxRequest> shown = errorBoxes.Boxes();
    // Exactly one or no system box is expected, so a result that shows the game's box must not
    // open the system's as well.
    ASSERT_EQ(shown.size(), c.errorBox ? 1u : 0u) << c.result;
    if (c.errorBox) {
      EXPECT_EQ(shown[0].text, c.errorBox);
    }
    // 800 shows its text alone under a caption of its own.
    EXPECT_EQ(f.windows.captions.size(), c.result == 800 ? 1u : 0u) << c.result;
    if (c.result == 800 && !f.windows.captions.empty()) {
      EXPECT_EQ(f.windows.captions[0], (std::pair<std::string, int>{"메세지", 1}));
    }
    if (c.result == 0) {
      EXPECT_EQ(f.run.launcherToken.size(), 500u);  // a longer token keeps its first 500 bytes
    }
  }
}
