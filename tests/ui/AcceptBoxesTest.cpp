// The request boxes derived from the trade request box: the question each
// shows, what each button sends once the box has gone, the adoption's two
// steps, and the replay records they write and play back.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/party/UIJoinPartyAcceptWnd.h"
#include "ui/social/UISocialAcceptWnds.h"

namespace {

using uitest::UiTest;
using Msgs = std::vector<std::array<intptr_t, 4>>;
using Bytes = std::vector<uint8_t>;

// Fixture for the request boxes: Ask builds a box and hands it its request, Sent collects what the
// box told the mode, and Text supplies the expected wording.
class AcceptBoxesTest : public UiTest {
 protected:
  void SetUp() override {
    // Text reads its expectations from this same table, so the tests compare by message number and
    // don't repeat the wording.
    h.State().MsgStrings().Load(nullptr);
    // Both registrations come before any Ask, because the boxes are made by id through the
    // factory.
    RegisterSocialAcceptWindows(m.Registry());
    RegisterPartyWindows(m.Registry());
  }
  // The box of the id made by the factory and handed its request.
  UIAcceptBox* Ask(int id, WindowMsg message, intptr_t a1, intptr_t a2 = 0, const char* name = nullptr) {
    // The cast gives null both when no window was made and when it is of another type, so callers
    // assert on the result before using it.
    auto* box = dynamic_cast<UIAcceptBox*>(m.MakeWindow(id));
    if (!box) return nullptr;
    // The name travels as a pointer inside an integer argument. The friend request has two ids and
    // puts it third; elsewhere a name takes the place of a2, so kGuild sends 700 and "Wolves"
    // while the nameless kBound sends 5 and 0x10.
    const intptr_t text = reinterpret_cast<intptr_t>(name);
    // The name goes where each request carries it.
    if (id == WindowId::JoinFriendAccept)
      box->SendMsg(nullptr, message, a1, a2, text);
    else
      box->SendMsg(nullptr, message, a1, name ? text : a2);
    return box;
  }
  // Returns the messages since the last call and empties the list, so a bare call also serves to
  // discard earlier traffic.
  Msgs Sent() {
    Msgs out;
    for (const auto& msg : h.Mode().messages) out.push_back({msg.message, msg.a, msg.b, msg.c});
    h.Mode().messages.clear();
    return out;
  }
  std::string Text(int id) { return h.State().MsgStrings().Text(id); }
};

// What a test passes to Ask. When name is set, a2 reaches the box only for the friend request.
struct Request {
  int id;
  WindowMsg message;
  intptr_t a1, a2;
  const char* name;
};

const Request kGuild{WindowId::JoinGuildAccept, WindowMsg::GuildInvitation, 700, 0, "Wolves"};
const Request kProposal{WindowId::CoupleAccept, WindowMsg::CoupleProposal, 222, 0, "Romeo"};
const Request kAdoption{WindowId::BabyAccept, WindowMsg::AcceptRequest, 222, 0, "Parent"};
// The adoption's second step, which has no name to show; it keeps the id 222 that its answer sends
// back.
const Request kWarning{WindowId::BabyAccept2, WindowMsg::AcceptRequest, 222, 0, nullptr};
const Request kFriend{WindowId::JoinFriendAccept, WindowMsg::FriendRequest, 11, 22, "Pal"};
const Request kStar{WindowId::StarPlaceAccept, WindowMsg::AcceptRequest, 10, 0, nullptr};
// Both values return in the packet its OK button sends, low byte first: 5 as 05 00, then 0x10 as
// 10 00 00 00.
const Request kBound{WindowId::YourItem, WindowMsg::AcceptRequest, 5, 0x10, nullptr};
const Request kMix{WindowId::MixAccept, WindowMsg::AcceptRequest, 0, 0, nullptr};

}  // namespace

TEST_F(AcceptBoxesTest, EachBoxAsksItsQuestion) {
  const struct {
    Request request;
    std::vector<std::string> lines;
  } cases[] = {
      {kGuild, {"(Wolves)" + Text(377)}},
      {kProposal, {"(Romeo)" + Text(737)}},
      {kAdoption, {"(Parent)" + Text(794)}},
      {kStar, {Text(1263)}},
      {{WindowId::StarPlaceAccept, WindowMsg::AcceptRequest, 3, 0, nullptr},
       {Text(1028)}},  // the gemstone text for kind 10 only
      {kBound, {Text(1327)}},
      {kMix, {Text(1584)}},
  };
  for (const auto& c : cases) {
    UIAcceptBox* box = Ask(c.request.id, c.request.message, c.request.a1, c.request.a2, c.request.name);
    ASSERT_NE(box, nullptr) << c.request.id;
    EXPECT_EQ(box->GetWidth(), 280);
    EXPECT_EQ(box->Lines(), c.lines) << c.request.id;
    // Two cases share the StarPlaceAccept id, so the first box has to go before the second is
    // made.
    m.DeleteWindow(c.request.id);
  }
  // The friend request fills the name into its text; the warning shows its
  // text line by line.
  UIAcceptBox* pal = Ask(kFriend.id, kFriend.message, kFriend.a1, kFriend.a2, kFriend.name);
  ASSERT_NE(pal, nullptr);
  // A fatal check, since the following lines index the first entry.
  ASSERT_EQ(pal->Lines().size(), 1u);
  EXPECT_NE(pal->Lines()[0].find("(Pal)"), std::string::npos) << pal->Lines()[0];
  EXPECT_EQ(pal->Lines()[0].find("%s"), std::string::npos);
  UIAcceptBox* warning = Ask(kWarning.id, kWarning.message, kWarning.a1);
  ASSERT_NE(warning, nullptr);
  const std::string warned = Text(2965);
  // The mark is two characters, a backslash and an n, not a newline. That is why the second half
  // starts at mark + 2: in a text with the mark at 5, the halves are characters 0 to 4 and
  // everything from 7 on.
  const size_t mark = warned.find("\\n");
  // Without this stop, npos + 2 would wrap round to 1 and the comparison below would be built from
  // nonsense halves.
  ASSERT_NE(mark, std::string::npos);
  EXPECT_EQ(warning->Lines(), (std::vector<std::string>{warned.substr(0, mark), warned.substr(mark + 2)}));
}

TEST_F(AcceptBoxesTest, EachButtonClosesTheBoxAndAnswers) {
  const struct {
    Request request;
    bool ok;
    // Each entry is message, a, b, c. The answer is normally 1 or 0 in b; the friend request needs
    // a and b for its two ids, so its answer moves to c. The star, bound and mix boxes stay silent
    // on Cancel.
    Msgs sent;
    Bytes packet;       // what the box sends itself
    int opens = 0;      // the window the answer opens
  } cases[] = {
      {kGuild, true, {{114, 700, 1, 0}}, {}},
      {kGuild, false, {{114, 700, 0, 0}}, {}},
      {kProposal, true, {{167, 222, 1, 0}}, {}},
      {kProposal, false, {{167, 222, 0, 0}}, {}},
      {kAdoption, true, {}, {}, WindowId::BabyAccept2},  // asks again before it answers
      {kAdoption, false, {{173, 222, 0, 0}}, {}},
      {kWarning, true, {{173, 222, 1, 0}}, {}},
      {kWarning, false, {{173, 222, 0, 0}}, {}},
      {kFriend, true, {{175, 11, 22, 1}}, {}},
      {kFriend, false, {{175, 11, 22, 0}}, {}},
      {kStar, true, {{190, 10, 0, 0}}, {}},
      {kStar, false, {}, {}},
      {kBound, true, {}, {0x98, 0x09, 0x05, 0x00, 0x10, 0x00, 0x00, 0x00}},
      {kBound, false, {}, {}},
      {kMix, true, {{266, 0, 0, 0}}, {}},
      {kMix, false, {}, {}},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.request.id) + (c.ok ? " OK" : " Cancel");
    UIAcceptBox* box = Ask(c.request.id, c.request.message, c.request.a1, c.request.a2, c.request.name);
    ASSERT_NE(box, nullptr) << label;
    // Drops whatever making the box and showing its request may have sent, so that only the
    // button's effect is compared.
    Sent();
    h.Commands().packets.clear();
    box->SendMsg(nullptr, WindowMsg::Command, c.ok ? UIAcceptBox::kOk : UIAcceptBox::kCancel);
    // Looked up by id because the button removes the box; the box pointer must not be used from
    // here on.
    EXPECT_EQ(m.GetWindow(c.request.id), nullptr) << label;
    EXPECT_EQ(Sent(), c.sent) << label;
    // An empty packet in the table means that no packet is sent at all, not that one empty packet
    // is.
    EXPECT_EQ(h.Commands().packets, c.packet.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.packet}) << label;
    if (c.opens) {
      auto* next = dynamic_cast<UIAcceptBox*>(m.GetWindow(c.opens));
      ASSERT_NE(next, nullptr) << label;
      EXPECT_EQ(next->Lines().size(), 2u);
      // The warning was opened by the adoption's answer, not by Ask, so it is removed here before
      // the kWarning cases make their own.
      m.DeleteWindow(c.opens);
    }
  }
}

TEST_F(AcceptBoxesTest, OtherControlsAnswerNothingAndKeepTheBox) {
  UIAcceptBox* box = Ask(kGuild.id, kGuild.message, kGuild.a1, kGuild.a2, kGuild.name);
  ASSERT_NE(box, nullptr);
  Sent();
  // 999 stands for a control that is neither OK nor Cancel.
  box->SendMsg(nullptr, WindowMsg::Command, 999);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(m.GetWindow(kGuild.id), box);
  // A second request replaces the question.
  box->SendMsg(nullptr, WindowMsg::GuildInvitation, 701, reinterpret_cast<intptr_t>("Bears"));
  // Comparing the whole list shows that the old line was replaced and not added to.
  EXPECT_EQ(box->Lines(), std::vector<std::string>{"(Bears)" + Text(377)});
}

namespace {

// A block is a 16-bit tag and a 32-bit length, both low byte first, then the data. Only the lowest
// length byte is filled in, so data must stay under 256 bytes. Block(21802, "Wolves") gives 2A 55
// 06 00 00 00 and six letters, 12 bytes in all.
Bytes Block(uint16_t tag, const std::string& data = {}) {
  Bytes out{uint8_t(tag), uint8_t(tag >> 8), uint8_t(data.size()), 0, 0, 0};
  out.insert(out.end(), data.begin(), data.end());
  return out;
}
// Joins the blocks in the order given, with nothing between them.
Bytes Record(std::initializer_list<Bytes> blocks) {
  Bytes out;
  for (const Bytes& b : blocks) out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace

TEST_F(AcceptBoxesTest, ReplayRecordsKeepTheNameAndPlayItBack) {
  const Request party{WindowId::JoinPartyAccept, WindowMsg::ShowRequest, 2000002, 0, "Crew"};
  const struct {
    Request request;
    // The begin block comes first, then the data block tagged begin + 2, then the end block tagged
    // begin + 1. The star box stores its kind, 10, as a single data byte; the warning has no data
    // block, and the bound box has one with no data.
    Bytes record;
    bool playsBack;
  } cases[] = {
      {party, Record({Block(21750), Block(21752, "Crew"), Block(21751)}), true},
      {kGuild, Record({Block(21800), Block(21802, "Wolves"), Block(21801)}), true},
      {kAdoption, Record({Block(21500), Block(21502, "Parent"), Block(21501)}), true},
      {kFriend, Record({Block(21600), Block(21602, "Pal"), Block(21601)}), true},
      {kStar, Record({Block(21700), Block(21702, "\x0A"), Block(21701)}), true},
      {kWarning, Record({Block(21550), Block(21551)}), false},
      // These write the trade request box's record and play nothing back.
      {kProposal, Record({Block(21650), Block(21652, "Romeo"), Block(21651)}), false},
      {kBound, Record({Block(21650), Block(21652), Block(21651)}), false},
  };
  for (const auto& c : cases) {
    UIAcceptBox* box = Ask(c.request.id, c.request.message, c.request.a1, c.request.a2, c.request.name);
    ASSERT_NE(box, nullptr) << c.request.id;
    EXPECT_EQ(box->GetReplayStateBytes(), c.record) << c.request.id;
    // Copied now, because the box is deleted before its lines are compared with the replayed ones.
    const std::vector<std::string> asked = box->Lines();
    m.DeleteWindow(c.request.id);

    // A new box that never got the request, so any matching text can only have come from the
    // record. Until something is played back it shows "deal".
    auto* fresh = dynamic_cast<UIAcceptBox*>(m.MakeWindow(c.request.id));
    ASSERT_NE(fresh, nullptr);
    fresh->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(c.record.data()),
                   intptr_t(c.record.size()));
    if (c.playsBack)
      EXPECT_EQ(fresh->Lines(), asked) << c.request.id;
    else
      EXPECT_EQ(fresh->Lines(), std::vector<std::string>{"deal"}) << c.request.id;
    m.DeleteWindow(c.request.id);
  }
}

TEST_F(AcceptBoxesTest, BrokenReplayRecordsChangeNothing) {
  const Bytes whole = Record({Block(21800), Block(21802, "Wolves"), Block(21801)});
  Bytes inflated = whole;
  // The begin block fills bytes 0 to 5 and the data block's tag 6 and 7, so byte 8 is the lowest
  // length byte. It goes from 6 to 255 in a record of 24 bytes.
  inflated[8] = 0xFF;  // the data block claims more bytes than the record holds
  // The ten-byte cut ends within the second block's head, after two of its four length bytes.
  const Bytes cases[] = {
      Record({Block(21802, "Wolves"), Block(21801)}),  // no begin block
      Bytes(whole.begin(), whole.begin() + 10),        // cut inside the data block
      inflated,
      Bytes(whole.begin(), whole.begin() + 3),         // shorter than a block head
  };
  for (const Bytes& record : cases) {
    auto* box = dynamic_cast<UIAcceptBox*>(m.MakeWindow(kGuild.id));
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(record.data()),
                 intptr_t(record.size()));
    // Still the text of a box without a request, so no part of the broken record was taken over.
    EXPECT_EQ(box->Lines(), std::vector<std::string>{"deal"});
    m.DeleteWindow(kGuild.id);
  }
  // A name longer than the record limit is cut to it.
  const std::string longName(400, 'n');
  // The data head is written by hand because Block cannot express this length: 2A 55 is tag 21802
  // and 90 01 is 400.
  Bytes big = Record({Block(21800), {0x2A, 0x55, 0x90, 0x01, 0, 0}, Block(21801)});
  // Offset 12 is just past the begin block and the data head, six bytes each, so the name lands
  // before the end block.
  big.insert(big.begin() + 12, longName.begin(), longName.end());
  auto* box = dynamic_cast<UIAcceptBox*>(m.MakeWindow(kGuild.id));
  ASSERT_NE(box, nullptr);
  box->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(big.data()), intptr_t(big.size()));
  EXPECT_EQ(box->Name().size(), UIAcceptBox::kReplayNameLimit);
}

TEST_F(AcceptBoxesTest, RecordingReplaysWriteTheButtonsOfTheRecordedBoxesOnly) {
  // Switched on before the boxes are made, so it covers their whole life.
  h.Replay().recording = true;
  for (const Request& request : {kGuild, kProposal}) {
    // Cleared for each box, so the count below belongs to that box alone.
    h.Replay().events.clear();
    UIAcceptBox* box = Ask(request.id, request.message, request.a1, request.a2, request.name);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, WindowMsg::Command, UIAcceptBox::kCancel);
    // The guild box writes one event for its button and the proposal box none, the same split as
    // in playing records back.
    EXPECT_EQ(h.Replay().events.size(), request.id == kGuild.id ? 1u : 0u) << request.id;
  }
}
