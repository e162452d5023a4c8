// The mail windows side by side: the inbox's general tab with an unread mail
// from a stranger (zeny and an item attached, a "<MSG>" tag in its title shown
// as written), a read mail from a friend, a deleted one and a mail from the
// game; the compose window with a confirmed receiver and an item link in the
// body; and the contents window of the stranger's mail with its zeny and item.
#include <map>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIEditCustom.h"
#include "ui/mail/UIQydexComposeWnd.h"
#include "ui/mail/UIQydexContentsWnd.h"
#include "ui/mail/UIQydexInboxWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/mail/MailWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

constexpr int64_t kNow = 1'800'000'000;
constexpr int64_t kWide = 0x1'0000'0005;

class SceneMailData : public FakeMailWindowData {
 public:
  state::MailBoxes* Boxes() override { return &boxes; }
  int64_t Now() override { return kNow; }
  std::string JobName(int) override { return "Swordman"; }
  std::string CharacterCode(int32_t) override { return "C7QF2"; }
  ITEM_INSTANCE MailAttachment(int slot) override { return slot == 0 ? attached : ITEM_INSTANCE(); }
  state::MailBoxes boxes;
  // The one item of the mail on show, in the first attachment slot.
  ITEM_INSTANCE attached;
};

void AddMailArt(decltype(HarnessResources::bitmaps)& b) {
  const std::string mail = kBasic + "qydexsystem\\renewal\\";
  // The window grounds: a light body under a title strip, panels where the
  // rows, the body and the attachments sit.
  auto ground = [](int width, int height, int panelTop, int panelBottom) {
    return Art(width, height, [=](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return 0xFF6E6A60;
      if (y < 17) return 0xFFB0C4E0;
      if (y >= panelTop && y < panelBottom && x > 8 && x < width - 9) return 0xFFFFFFFF;
      return 0xFFF4EFE6;
    });
  };
  b[mail + "bg_qydex_list.bmp"] = ground(309, 416, 112, 384);
  b[mail + "bg_qydex_read.bmp"] = ground(300, 400, 300, 370);
  b[mail + "bg_qydex_read2.bmp"] = ground(300, 333, 280, 300);
  b[mail + "checkbox_off.bmp"] = Block(14, 14, 0xFFFFFFFF, 0xFF505050);
  b[mail + "checkbox_on.bmp"] = Art(14, 14, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 13 || y == 13) return 0xFF505050;
    return (x == y || x == 13 - y) ? 0xFF2050A0 : 0xFFFFFFFF;
  });
  auto envelope = [](uint32_t fill) {
    return Art(26, 18, [=](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 25 || y == 17) return 0xFF505050;
      return std::abs(y - x * 9 / 13) <= 0 || std::abs(y - (25 - x) * 9 / 13) <= 0 ? 0xFF505050 : fill;
    });
  };
  b[mail + "icon_status_mail_received.bmp"] = envelope(0xFFF0D070);
  b[mail + "icon_status_mail_read.bmp"] = envelope(0xFFE8E8E8);
  b[mail + "icon_reze.bmp"] = Art(16, 16, [](int x, int y) -> uint32_t {
    const int dx = x - 8, dy = y - 8;
    return dx * dx + dy * dy <= 49 ? 0xFFE0B030 : 0xFFFF00FF;
  });
  b[mail + "icon_reze_n_item.bmp"] = b[mail + "icon_reze.bmp"];
  b[mail + "icon_item.bmp"] = Block(16, 16, 0xFF70A0E0, 0xFF304060);
  b[mail + "shadow_item_on.bmp"] = Block(32, 32, 0xFFE8E0D0, 0xFF908070);
  b[mail + "shadow_item_off.bmp"] = Block(32, 32, 0xFFF0ECE4, 0xFFC0B8A8);
  for (const char* look : {"_out.bmp", "_over.bmp", "_press.bmp"}) {
    b[mail + "btn_listtab_empty" + look] = Block(66, 20, 0xFFDCD8D0, 0xFF707070);
    b[mail + "btn_receive" + look] = Block(40, 22, 0xFFD8E8D0, 0xFF206020);
    b[mail + "btn_return" + look] = Block(24, 20, 0xFFE8D8D0, 0xFF802020);
    for (const char* stem : {"btn_refresh", "btn_write", "btn_prev", "btn_next"})
      b[mail + stem + look] = Block(20, 20, 0xFFDCD8D0, 0xFF505050);
  }
  b[mail + "btn_listtab_empty_press.bmp"] = Block(66, 20, 0xFFFFFFFF, 0xFF303030);
  // The search line's radios and button, and the returned mail's envelope.
  b[mail + "checkbox_search_off.bmp"] = Block(12, 12, 0xFFFFFFFF, 0xFF654939);
  b[mail + "checkbox_search_on.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 11 || y == 11) return 0xFF654939;
    return x >= 3 && x <= 8 && y >= 3 && y <= 8 ? 0xFF654939 : 0xFFFFFFFF;
  });
  b[mail + "icon_status_mail_returned.bmp"] = envelope(0xFFE0A0A0);
  for (const char* look : {"_out.bmp", "_over.bmp", "_press.bmp"})
    b[mail + "btn_search" + look] = Block(36, 18, 0xFFDCD8D0, 0xFF505050);
  b[mail + "bg_id_balloon.bmp"] = Block(130, 42, 0xFFFFF8E0, 0xFFC0A060);
}

state::MailListEntry Listed(int64_t id, uint8_t read, uint8_t flags, const char* sender, int days,
                            const char* title) {
  state::MailListEntry e;
  e.id = id;
  e.read = read;
  e.flags = flags;
  e.sender = sender;
  e.remainingSeconds = days * 86400 + 3600;
  e.title = title;
  return e;
}

}  // namespace

void MailWindows(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{3, "Reward"}, {356, "Delete this mail?"}, {2727, "Mail"}, {2850, "%d min"},
                   {2851, "%d hours"}, {2852, "%d days"}, {2907, "(deleted)"}, {3034, "/100"},
                   {3136, "Mailbox"}, {3542, "Delete"}, {3543, "Reply"}, {3544, "Send"}, {3545, "Check"},
                   {3546, "Notices"}, {3547, "Mail"}, {3548, "Return"}, {3589, "Delete all"},
                   {3592, "Receive all"}, {3190, "The mail list is being loaded."}, {3191, "NOW LOADING.."},
                   {3192, "Title"}, {3193, "Sender"}, {3549, "Search"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddMailArt(h.Resources().bitmaps);
  NameItem(state.m_itemTables.Items(), h.Resources().bitmaps, 501, "Red Potion", "red_potion", 0xFF3030D0);

  static SceneMailData data;
  data.boxes = state::MailBoxes();
  state::MailBoxes& boxes = data.boxes;
  const auto known = [](std::string_view name) { return name == "Mira"; };
  boxes.AddListed(0, Listed(kWide, 0, 6, "Stranger", 29, "A gift <MSG>3</MSG>"), kNow, known);
  boxes.AddListed(0, Listed(7, 1, 0, "Mira", 12, "See you at the fountain"), kNow, known);
  boxes.AddListed(0, Listed(6, 1, 0, "Mira", 3, "Old news"), kNow, known);
  boxes.AddListed(0, Listed(4, 0, 8, "<MSG>3</MSG>", 0, "<MSG>3</MSG> for you"), kNow, known);
  boxes.mailboxCount = 4;

  Place(m, new UIQydexInboxWnd(data), 10, 10, 309, 416);
  // The inbox asked for the list on opening; the list has come, and the
  // server has since deleted a mail.
  boxes.listComplete = 1;
  boxes.MarkDeleted(0, 6);

  auto* compose = Place(m, new UIQydexComposeWnd(data), 330, 10, 300, 333);
  compose->ShowRecipient(150002, 1, 42, "Mira");
  compose->Title()->SetText("Potions for the road");
  compose->Body()->SetText("Two of these should do. ");
  ITEM_INSTANCE potion;
  potion.SetItemId(501);
  potion.identified = 1;
  potion.count = 2;
  compose->AddItemLink(potion);

  data.attached = potion;
  data.attached.count = 3;
  // The stranger's mail on show (still unread in the inbox behind it).
  state::MailInfo& shown = *boxes.Find(0, kWide);
  shown.body = "Take these with you. They helped me on my first trip to the mountains.";
  shown.zeny = 1500;
  shown.itemCount = 1;
  boxes.openMailId = kWide;
  Place(m, new UIQydexContentsWnd(data), 640, 10, 300, 400)->SendMsg(nullptr, WindowMsg::Rebuild);
  h.Frame();
  h.Frame();
}

// The inbox's search tab: the mails whose sender is "Mira" from the general
// and the returned mailboxes (the returned one with its own envelope and
// note), searched by sender with the text still in the edit.
void MailSearchWindow(UiHarness& h) {
  h.SceneMessages({{2850, "%d min"}, {2851, "%d hours"}, {2852, "%d days"}, {2853, "Returned"},
                   {3034, "/100"}, {3136, "Mailbox"}, {3192, "Title"}, {3193, "Sender"}, {3546, "Notices"},
                   {3547, "Mail"}, {3548, "Return"}, {3549, "Search"}, {3589, "Delete all"},
                   {3592, "Receive all"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddMailArt(h.Resources().bitmaps);

  static SceneMailData data;
  data.boxes = state::MailBoxes();
  state::MailBoxes& boxes = data.boxes;
  const auto known = [](std::string_view name) { return name == "Mira"; };
  boxes.AddListed(0, Listed(9, 0, 2, "Mira", 5, "Your share of the loot"), kNow, known);
  boxes.AddListed(0, Listed(7, 1, 0, "Mira", 12, "See you at the fountain"), kNow, known);
  boxes.AddListed(0, Listed(5, 0, 0, "Stranger", 20, "Cheap potions"), kNow, known);
  boxes.AddListed(1, Listed(8, 0, 0, "GM", 2, "Maintenance on Tuesday"), kNow, known);
  boxes.AddListed(2, Listed(3, 1, 4, "Mira", 1, "Back to you: the red potions"), kNow, known);
  boxes.mailboxCount = 5;

  auto* inbox = Place(m, new UIQydexInboxWnd(data), 10, 10, 309, 416);
  boxes.listComplete = 1;
  inbox->SetSearchByTitle(false);
  inbox->SearchEdit()->SetText("Mira");
  inbox->Search();
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
