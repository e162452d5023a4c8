/*
 * Checks how guild emblems pass between the web service and the program's packets. A downloaded
 * body is cut into a start packet, data pieces and an end packet, which are injected as if
 * received; running them through the emblem cache must give the same body back. An upload posts a
 * bitmap, and the answer decides whether the new version is announced or a refusal is shown.
 * Outlet records these results, and they arrive only while the test pumps the completions.
 */
#include "contents/web/WebEmblems.h"

#include "WebFixture.h"
#include "platform/ByteReader.h"
#include "state/guild/GuildEmblemCache.h"

namespace {

using namespace webtest;

class Outlet : public web::EmblemOutlet {
 public:
  // Each packet goes in front of the earlier ones, so a series has to be injected from its last
  // packet to its first to be polled in order.
  void InjectReceived(const std::vector<uint8_t>& packet) override { received.insert(received.begin(), packet); }
  void SendPacket(const std::vector<uint8_t>& packet) override { sent.push_back(packet); }
  void ShowUploadRefused() override { ++refusals; }
  std::vector<std::vector<uint8_t>> received;  // in the order a poll takes them
  std::vector<std::vector<uint8_t>> sent;
  int refusals = 0;
};

// Reads the lowest byte first. The top byte is widened to unsigned before the shift, because 0x80
// or more would otherwise land in the sign bit of an int. The caller makes sure that four bytes
// are there.
uint32_t U32(const std::vector<uint8_t>& p, size_t at) {
  return p[at] | p[at + 1] << 8 | p[at + 2] << 16 | uint32_t(p[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& p, size_t at) { return static_cast<uint16_t>(p[at] | p[at + 1] << 8); }

// Feeds the packets through the emblem cache's piece assembly as the packet
// handler does; the assembled body, or nothing when it did not complete.
std::optional<std::string> Reassemble(const std::vector<std::vector<uint8_t>>& packets) {
  // A packet has its id at 0, its own length at 2, the kind at 4, two 32-bit numbers at 6 and 10,
  // and data from 14. With 1024 bytes at most, 1010 are left for data. The length minus 14 is
  // unsigned, so a packet must at least hold its head.
  state::GuildEmblemCache cache;
  for (const std::vector<uint8_t>& p : packets) {
    EXPECT_EQ(U16(p, 0), web::kEmblemPiecePacket);
    EXPECT_EQ(U16(p, 2), p.size());
    EXPECT_LE(p.size(), 1024u);
    const int kind = U16(p, 4);
    if (cache.ReceivePiece(kind, static_cast<int32_t>(U32(p, 6)), static_cast<int32_t>(U32(p, 10)), p.data() + 14,
                           p.size() - 14))
      return std::string(cache.Received().begin(), cache.Received().end());
  }
  return std::nullopt;
}

std::string Body(size_t size) {
  std::string body(size, '\0');
  // The pattern starts 3, 10, 17 and repeats only after 256 bytes. Pieces of 1010 bytes therefore
  // start at different points of it, and swapped pieces would not compare equal.
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>(i * 7 + 3);
  return body;
}

TEST(EmblemPackets, BodiesReassembleIdenticallyCutFromTheirEnd) {
  struct Case {
    size_t size;
    std::vector<size_t> pieces;
  };
  // The short piece comes first: 2500 is 480 + 1010 + 1010. An empty body has no pieces, only the
  // start and end packets.
  for (const Case& c : {Case{0, {}}, Case{1010, {1010}}, Case{2020, {1010, 1010}}, Case{2500, {480, 1010, 1010}}}) {
    SCOPED_TRACE(c.size);
    const std::string body = Body(c.size);
    const auto packets = web::EmblemPackets(77, 3, body);
    ASSERT_EQ(packets.size(), c.pieces.size() + 2);
    EXPECT_EQ(U16(packets.front(), 4), 0);
    EXPECT_EQ(U16(packets.back(), 4), 2);
    for (size_t i = 0; i < c.pieces.size(); ++i) EXPECT_EQ(packets[i + 1].size(), 14 + c.pieces[i]);
    EXPECT_EQ(Reassemble(packets), body);
  }
  // The id 0x01020304 goes out lowest byte first as 4, 3, 2, 1, and the version takes four bytes
  // as well.
  EXPECT_EQ(web::EmblemUploadedPacket(0x01020304, 7),
            (std::vector<uint8_t>{0x46, 0x0B, 4, 3, 2, 1, 7, 0, 0, 0}));
}

class EmblemTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    emblems = std::make_unique<web::EmblemDataMgr>(*work, identity, outlet);
    emblems->SetURL();
  }
  void TearDown() override {
    // The work manager is destroyed before the emblem manager, so no work can complete into one
    // that is gone. Left to the destructors, the order would be the reverse.
    WebTest::TearDown();
    emblems.reset();
  }
  Outlet outlet;
  std::unique_ptr<web::EmblemDataMgr> emblems;
};

TEST_F(EmblemTest, ADownloadedEmblemIsInjectedInFrontAsPiecesAndFailuresInjectNothing) {
  const std::string body = Body(2500);
  web.SetAnswer("/emblem/download", {200, body});
  emblems->RequestDownload(77, 3);
  ASSERT_TRUE(PumpUntilIdle());
  const auto post = web.PostsTo("/emblem/download").back();
  EXPECT_EQ(post.Names(), (std::vector<std::string>{"AID", "AuthToken", "WorldName", "GDID", "Version"}));
  EXPECT_EQ(post.Field("AuthToken"), Token());
  EXPECT_EQ(post.Field("GDID"), "77");
  EXPECT_EQ(post.Field("Version"), "3");
  // Equal lists also prove the order, since Outlet puts each packet in front.
  EXPECT_EQ(outlet.received, web::EmblemPackets(77, 3, body));
  EXPECT_EQ(Reassemble(outlet.received), body);

  struct Case {
    const char* name;
    testsupport::FakeWebService::Answer answer;
  };
  // The 404 answer carries a good body, so it is the status alone that refuses it.
  for (const Case& c : {Case{"not found", {404, body}}, Case{"past the cap", {200, std::string(70000, 'x')}}}) {
    SCOPED_TRACE(c.name);
    outlet.received.clear();
    web.SetAnswer("/emblem/download", c.answer);
    emblems->RequestDownload(77, 4);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_TRUE(outlet.received.empty());
  }
}

TEST_F(EmblemTest, AnUploadAnnouncesTheNewVersionAndRefusalsShowOnce) {
  testsupport::TempDir dir;
  // The length is given because the bytes include a zero, which would end a plain literal.
  dir.WriteFile("emblem/guild.Bmp", std::string("BM\x00\x10", 4));
  const std::string image = dir.Join("emblem/guild.Bmp");
  struct Case {
    const char* answer;
    size_t sent;
    int refusals;
  };
  // The counts run on from case to case: the first adds the one packet, Type 3 the one refusal,
  // and the last two add nothing.
  for (const Case& c : {Case{R"({"Type":1,"version":7})", 1, 0}, Case{R"({"Type":3})", 1, 1},
                        Case{R"({"Type":5})", 1, 1}, Case{"not json", 1, 1}}) {
    SCOPED_TRACE(c.answer);
    web.SetAnswer("/emblem/upload", {200, c.answer});
    ASSERT_TRUE(emblems->RequestUpload(77, image));
    // The first upload is still pending whatever the worker has done, because its completion runs
    // only in the pump below.
    EXPECT_FALSE(emblems->RequestUpload(77, image)) << "one upload at a time";
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_FALSE(emblems->UploadPending());
    EXPECT_EQ(outlet.sent.size(), c.sent);
    EXPECT_EQ(outlet.refusals, c.refusals);
  }
  EXPECT_EQ(outlet.sent[0], web::EmblemUploadedPacket(77, 7));
  const auto post = web.PostsTo("/emblem/upload").back();
  EXPECT_EQ(post.Names(), (std::vector<std::string>{"AID", "AuthToken", "WorldName", "GDID", "ImgType", "Img"}));
  EXPECT_EQ(post.Field("ImgType"), "BMP");
  // The image arrives with its zero byte, unlike the token, which ends at its first one.
  EXPECT_EQ(post.Field("Img"), std::string("BM\x00\x10", 4));
}

}  // namespace
