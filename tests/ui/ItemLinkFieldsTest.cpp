// Item-link codes read into their field list and back into items: golden
// codes, a round trip through decoding and rebuilding, the bounds that keep a
// code from another player from writing outside the list, and the item tags
// of a chat line (caret, Backspace, send form).
#include <gtest/gtest.h>

#include <random>

#include "TagFixtures.h"
#include "UiFixture.h"
#include "shell/Language.h"
#include "ui/text/TagMgr.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIItemTag.h"

namespace uitest {
namespace {

ITEM_INSTANCE Item(int32_t id, int32_t type) {
  ITEM_INSTANCE item;
  item.SetItemId(id);
  item.type = type;
  return item;
}

class LinkFields : public ::testing::Test {
 protected:
  LinkFields() {
    kinds.Add(501, "Red Potion", 0);
    kinds.Add(1201, "Knife", 2);
  }
  ItemTables tables;
  ScopedItemKinds kinds{tables};
};

TEST_F(LinkFields, GoldenCodesGiveTheirFields) {
  std::vector<int32_t> f;
  ASSERT_TRUE(DecodeItemLinkFields("000020jn&00'00)00)00)00)00", f));
  ASSERT_EQ(f.size(), kItemLinkFieldCount);
  EXPECT_EQ((std::vector<int32_t>(f.begin(), f.begin() + 12)),
            (std::vector<int32_t>{2, 0, 1201, 0, 0, 0, 4, 0, 0, 0, 0, 0}));
  // No card part: -1 in entry 6 and the options from entry 8 on.
  ASSERT_TRUE(DecodeItemLinkFields("000001jn%07&01'02+0d,01-3e+01,02-03", f));
  EXPECT_EQ((std::vector<int32_t>(f.begin(), f.begin() + 15)),
            (std::vector<int32_t>{0, 1, 1201, 7, 1, 2, -1, 0, 2, 13, 1, 200, 1, 2, 3}));
  // A code that ends right after the grade keeps the grade; a character
  // below '0' that is no mark is skipped inside a token.
  ASSERT_TRUE(DecodeItemLinkFields("000001jn&00'0\"5", f));
  EXPECT_EQ(f[5], 5);
  // Four characters leave the list untouched.
  f.assign(3, 9);
  EXPECT_FALSE(DecodeItemLinkFields("0000", f));
  EXPECT_EQ(f, (std::vector<int32_t>{9, 9, 9}));
}

TEST_F(LinkFields, RoundTripOverRefineCardsAndOptions) {
  ITEM_INSTANCE knife = Item(1201, 4);
  knife.identified = 1;
  knife.refine = 10;
  knife.lookId = 3;
  knife.grade = 2;
  knife.cards[0] = 4001;
  knife.cards[2] = 4700;
  knife.optionCount = 5;
  for (int i = 0; i < 5; ++i)
    knife.options[i] = {static_cast<uint16_t>(i + 1), static_cast<uint16_t>(65535 - i), static_cast<uint8_t>(i)};
  const std::string code = EncodeItemLinkCode(tables, knife);
  std::vector<int32_t> fields;
  ASSERT_TRUE(DecodeItemLinkFields(code, fields));
  ITEM_INSTANCE back;
  ASSERT_TRUE(MakeItemFromLinkFields(tables, fields, back));
  EXPECT_EQ(EncodeItemLinkCode(tables, back), code);
  EXPECT_EQ(back.cards[2], 4700);
  EXPECT_EQ(back.options[4].value, 65531);
  std::string name, expected;
  ASSERT_TRUE(DecodeItemLinkName(tables, code, name));
  EXPECT_EQ(name, knife.GetDisplayName(tables, expected));
}

TEST_F(LinkFields, HostileCodesAreRefusedWithoutAWriteOutside) {
  std::vector<int32_t> fields;
  struct Case {
    std::string code;
    bool decodes;
  };
  const Case cases[] = {
      {"000001jnZZZZZZ", false},                    // beyond 32 bits
      {"000001jn&4GFfc3", true},                    // 2^32 - 1 (a negative written unsigned) still fits
      {"000001jn&4GFfc4", false},                   // 2^32
      {"000001jn" + std::string(300, ')'), false},  // more cards than the list holds
      {"000001jn" + std::string(90, '+'), false},   // too many options
      {"000001" + std::string(240, '0') + "jn", true},  // leading zeros add nothing
      {"000001" + std::string(250, '0') + "jn", false},  // longer than a code may be
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeItemLinkFields(c.code, fields), c.decodes) << c.code;

  // Lists made elsewhere: counts reaching past the list and a negative id.
  ITEM_INSTANCE item = Item(501, 0);
  std::vector<int32_t> list(kItemLinkFieldCount, 0);
  list[2] = 501;
  list[6] = 300;
  EXPECT_FALSE(MakeItemFromLinkFields(tables, list, item));
  list[6] = -1;
  list[8] = 100;
  EXPECT_FALSE(MakeItemFromLinkFields(tables, list, item));
  list[8] = -5;
  EXPECT_FALSE(MakeItemFromLinkFields(tables, list, item));
  list[8] = 7;  // seven options fit the list; the record keeps five
  ASSERT_TRUE(MakeItemFromLinkFields(tables, list, item));
  EXPECT_EQ(item.optionCount, 5);
  list[2] = -3;
  EXPECT_FALSE(MakeItemFromLinkFields(tables, list, item));
  EXPECT_FALSE(MakeItemFromLinkFields(tables, std::vector<int32_t>{0, 0, 501}, item));
}

TEST_F(LinkFields, MutatedCodesNeverReadOrWriteOutside) {
  // Golden codes mutated byte by byte (run under ASan in the sanitizer build).
  ITEM_INSTANCE knife = Item(1201, 4);
  knife.refine = 4;
  knife.cards[1] = 4001;
  knife.optionCount = 2;
  knife.options[0] = {7, 100, 3};
  const std::string seeds[] = {EncodeItemLinkCode(tables, knife), "00005085&00'00)00)00)00)00"};
  const char alphabet[] = "!#$%&'()*+,-/09azAZ\x80\xFF\"";
  std::mt19937 random(26);
  for (int round = 0; round < 4000; ++round) {
    std::string code = seeds[round % 2];
    const int edits = 1 + int(random() % 8);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % (code.size() + 1);
      const char c = alphabet[random() % (sizeof(alphabet) - 1)];
      switch (random() % 4) {
        case 0: code.insert(at, 1, c); break;
        case 1: if (at < code.size()) code[at] = c; break;
        case 2: if (at < code.size()) code.erase(at, 1); break;
        default: code.insert(at, std::string(random() % 40, c)); break;
      }
    }
    std::vector<int32_t> fields;
    ITEM_INSTANCE item;
    if (DecodeItemLinkFields(code, fields)) {
      ASSERT_EQ(fields.size(), kItemLinkFieldCount);
      if (MakeItemFromLinkFields(tables, fields, item)) {
        EXPECT_LE(item.optionCount, 5);
        EXPECT_GE(item.optionCount, 0);
      }
    }
  }
}

// --- item tags in the chat line ---

class ItemTagsTest : public UiTest {
 protected:
  ItemTagsTest() {
    kinds.Add(501, "Red Potion", 0);
    kinds.Add(1201, "Knife", 2);
  }
  void SetUp() override {
    auto* frame = Top("frame", 0, 0, 300, 40);
    edit = frame->NewChild<UIChatEditCtrl>();
    edit->Create(280, 20);
    edit->SetId(485);
    frame->AddChild(edit);
    m.SetFocusEdit(edit);
  }
  CLanguage& Input() { return h.Keyboard().language; }
  void Caret(int at) { Input().SetSelection(at, at); }
  int CaretNow() {
    int anchor = 0, caret = 0;
    Input().GetSelection(&anchor, &caret);
    return caret;
  }
  void Draw() { edit->OnDraw(); }
  ItemTables& tables = h.State().m_itemTables;
  ScopedItemKinds kinds{tables};
  UIChatEditCtrl* edit = nullptr;
};

TEST_F(ItemTagsTest, LinksShowAsNamesAndSendAsCodes) {
  Input().InsertText("see ");
  ASSERT_TRUE(edit->InsertItemLink(Item(501, 0)));
  Draw();
  EXPECT_EQ(std::string(edit->GetText()), "see <Red Potion>");
  EXPECT_EQ(edit->ItemLinkSendText(), "see <ITEML>00000085&00'00)00)00)00)00</ITEML>");
  ASSERT_EQ(edit->ItemTags()->tags.size(), 1u);
  UIItemTagButton* button = edit->ItemTags()->tags[0].button;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetParent(), edit);
  EXPECT_EQ(button->GetId(), 459);
  EXPECT_EQ(button->toolTip, "<Red Potion>");
  EXPECT_GT(button->GetX(), 2);  // after "see "

  ASSERT_TRUE(edit->InsertItemLink(Item(1201, 4)));
  ASSERT_TRUE(edit->InsertItemLink(Item(501, 0)));
  EXPECT_FALSE(edit->InsertItemLink(Item(501, 0)));  // a fourth link
  Draw();
  EXPECT_EQ(edit->ItemTags()->tags.size(), 3u);
  EXPECT_EQ(edit->ItemTags()->tags[2].order, 2);
}

// A tag's button is as wide as its drawn name (not the byte count's guess,
// which a Latin name outgrows): the name's glyphs stay inside it.
TEST_F(ItemTagsTest, ATagsButtonHoldsItsDrawnName) {
  kinds.Add(502, "Mastela Fruit Basket", 0);
  h.KeepTexts();
  for (int id : {501, 502, 1201}) ASSERT_TRUE(edit->InsertItemLink(Item(id, 0))) << id;
  Draw();
  h.Frame();
  int seen = 0;
  for (const auto& t : h.ShownTexts()) {
    const auto* button = dynamic_cast<const UIItemTagButton*>(t.window);
    if (!button) continue;
    ++seen;
    EXPECT_EQ(button->GetWidth(), button->TextWidth() + 2) << t.drawn.text;
    EXPECT_LE(t.drawn.inkRight, button->GetWidth()) << t.drawn.text;
  }
  EXPECT_EQ(seen, 3);
}

TEST_F(ItemTagsTest, BackspaceOnABracketTakesTheWholeTagAndTheCaretSkipsTags) {
  ASSERT_TRUE(edit->InsertItemLink(Item(501, 0)));
  Input().InsertText("!");
  Draw();
  // "<Red Potion>!": the caret moved right into the tag lands after it,
  // moved left into it lands before it.
  Caret(3);
  Draw();
  EXPECT_EQ(CaretNow(), 12);
  Caret(10);
  Draw();
  EXPECT_EQ(CaretNow(), 0);
  // Backspace after ">" leaves "<Red Potion" with the caret after the name.
  Caret(12);
  Input().OnChar(8, 0);
  Draw();
  Draw();  // the control goes the frame after its last tag
  EXPECT_EQ(std::string(edit->GetText()), "!");
  EXPECT_EQ(edit->ItemTags(), nullptr);  // no tags left: the control went
  EXPECT_TRUE(edit->GetChildren().empty());
}

// The text goes back into the input whole, so the caret stands at its end.
TEST_F(ItemTagsTest, ATagTakenInTheMiddleLeavesTheCaretAtTheEnd) {
  Input().InsertText("ab");
  ASSERT_TRUE(edit->InsertItemLink(Item(501, 0)));
  Input().InsertText("cd");
  Draw();
  ASSERT_EQ(std::string(edit->GetText()), "ab<Red Potion>cd");
  Caret(14);  // after ">"
  Input().OnChar(8, 0);
  Draw();
  Draw();
  EXPECT_EQ(std::string(edit->GetText()), "abcd");
  EXPECT_EQ(CaretNow(), 4);
}

TEST_F(ItemTagsTest, NoSuitableInputClearsTheTags) {
  ASSERT_TRUE(edit->InsertItemLink(Item(501, 0)));
  Draw();
  m.SetFocusEdit(nullptr);
  EXPECT_FALSE(edit->InsertItemLink(Item(501, 0)));
  EXPECT_TRUE(edit->GetChildren().empty());
}

// --- item tags in the mail being composed and the NPC's text dialog ---

// A window with a text editor that carries links, as the mail compose window
// and the NPC text dialog are to the window manager.
class TagHostWindow : public UIWindow, public ItemTagHost {
 public:
  UIWindow& HostWindow() override { return *this; }
  ItemTagEditorView TagEditor() override { return view; }
  ItemTagEditorView view;
};

class ItemTagHostsTest : public UiTest {
 protected:
  ItemTagHostsTest() {
    kinds.Add(501, "Red Potion", 0);
    kinds.Add(1201, "Knife", 2);
  }
  TagHostWindow* Host(int width, int height) {
    auto* w = new TagHostWindow;
    m.Adopt(w);
    w->Create(width, height);
    m.AddWindow(w);
    return w;
  }
  // The owner's steps for one link: ask, take the editor's text, append, record.
  template <class Control>
  bool AddLink(Control& control, TagHostWindow& host, const ITEM_INSTANCE& item, int width) {
    std::string name;
    item.GetDisplayName(tables, name);
    if (!control.CanAddItemTag(name, width)) return false;
    control.displayText = host.view.text;
    host.view.text = control.AppendItemTag(name);
    control.AddItemLink(item, 0xD630A9);
    return true;
  }
  int Width(UIWindow& w, const std::string& text) { return w.GetTextWidth(text, 0, 0, 12, false, false); }
  ItemTables& tables = h.State().m_itemTables;
  ScopedItemKinds kinds{tables};
};

TEST_F(ItemTagHostsTest, MailLinksSitOnTheirWrappedLineOrOutOfSight) {
  TagHostWindow* mail = Host(300, 300);
  mail->view = {486, 10, 40, 260, 60, 15, 0, "abc def", 200, true};
  m.mailCompose = mail;
  // The control is never in the window tree; its owner keeps it.
  std::unique_ptr<UIItemTagOnMail> control(mail->NewChild<UIItemTagOnMail>());
  ASSERT_TRUE(AddLink(*control, *mail, Item(1201, 4), 260));
  EXPECT_EQ(mail->view.text, "abc def<Knife>");
  ASSERT_EQ(control->tags.size(), 1u);
  UIItemTagButton* button = control->tags[0].button;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetParent(), mail);

  // The editor wrapped after "abc ": the tag sits on the second line.
  control->lines = {"abc ", "def<Knife>"};
  struct Case {
    int firstVisible;
    int x, y;  // 0, 0: computed on the second line
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1000, 1000}};
  for (const Case& c : cases) {
    mail->view.firstVisibleLine = c.firstVisible;
    control->SetTagText(mail->view.text, 260);
    control->BuildSendText();
    if (c.x == 1000) {
      EXPECT_EQ(button->GetX(), 1000);
      EXPECT_EQ(button->GetY(), 1000);
      continue;
    }
    EXPECT_EQ(button->GetX() - mail->GetX(), 10 + Width(*mail, "abc def") - Width(*mail, "abc ") + 2) << c.firstVisible;
    EXPECT_EQ(button->GetY() - mail->GetY(), (1 - c.firstVisible) * 15 + 40) << c.firstVisible;
  }
  EXPECT_NE(control->sendText.find("abc def<ITEML>"), std::string::npos);

  // Three links at most, and none beyond the editor's length.
  ASSERT_TRUE(AddLink(*control, *mail, Item(501, 0), 260));
  ASSERT_TRUE(AddLink(*control, *mail, Item(501, 0), 260));
  EXPECT_FALSE(AddLink(*control, *mail, Item(501, 0), 260));
  control->ClearItemTags();
  mail->view.maxLength = mail->view.text.size() + 3;
  EXPECT_FALSE(AddLink(*control, *mail, Item(501, 0), 260));
  EXPECT_TRUE(mail->GetChildren().empty());  // cleared tags took their buttons

  // Without a mail window nothing is added and nothing is placed.
  m.mailCompose = nullptr;
  EXPECT_FALSE(AddLink(*control, *mail, Item(501, 0), 260));
}

TEST_F(ItemTagHostsTest, DialogLinksFollowTheEditorAndHideWhenTooWide) {
  TagHostWindow* dialog = Host(346, 46);
  dialog->view = {487, 20, 12, 200, 20, 0, 0, "hi ", 100, true};
  m.npcTextDialog = dialog;
  std::unique_ptr<UIItemTagOnMegaPhone> owned(dialog->NewChild<UIItemTagOnMegaPhone>());
  UIItemTagOnMegaPhone& control = *owned;
  ASSERT_TRUE(AddLink(control, *dialog, Item(501, 0), 200));
  UIItemTagButton* button = control.tags.at(0).button;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(control.tagPixelWidth, Width(*dialog, "<Red Potion>"));

  control.SetTagText(dialog->view.text, 200);
  control.BuildSendText();
  EXPECT_EQ(button->GetX() - dialog->GetX(), 20 + Width(*dialog, "hi ") + 2);
  EXPECT_EQ(button->GetY() - dialog->GetY(), 13);

  // A text before the tag that pushes it past the editor's width hides it.
  dialog->view.width = control.tagPixelWidth + Width(*dialog, "hi ") - 1;
  control.BuildSendText();
  EXPECT_EQ(button->GetX() - dialog->GetX(), 1000);

  // Another editor id: the button is not moved.
  dialog->view = {488, 0, 0, 500, 20, 0, 0, "hi <Red Potion>", 100, true};
  button->Move(dialog->GetX() + 7, dialog->GetY() + 7);
  control.BuildSendText();
  EXPECT_EQ(button->GetX() - dialog->GetX(), 7);
}

TEST_F(ItemTagsTest, TheCaretRuleWaitsWhileAMailEditorHasNotTheFocus) {
  TagHostWindow mail;
  mail.view.focused = false;
  m.mailCompose = &mail;
  ASSERT_TRUE(edit->InsertItemLink(Item(501, 0)));
  Input().InsertText("!");
  Draw();
  Caret(3);
  Draw();
  EXPECT_EQ(CaretNow(), 3);  // left alone inside the tag
  mail.view.focused = true;
  Draw();
  EXPECT_EQ(CaretNow(), 12);
  m.mailCompose = nullptr;
}

}  // namespace
}  // namespace uitest
