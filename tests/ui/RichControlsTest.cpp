// The rich-text string, the extended text viewer, the tree view, the table
// boxes and the tag list box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "harness/BoxFont.h"
#include "script/MsgStringTable.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/text/UIString.h"
#include "ui/controls/UITagListBox.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UITreeView.h"

namespace {

using uitest::UiTest;

TEST(RichString, TagGrammar) {
  struct Case {
    const char* text;
    const char* shown;
    int red, green, blue;
    const char* link;
    const char* image;
    int size;
    const char* font;
  } cases[] = {
      {"plain words", "plain words", 0, 0, 0, "", "", 0, ""},
      {"  \t<x>lead blanks go", "lead blanks go", 0, 0, 0, "", "", 0, ""},
      {"<color= FF8000 link=\"mob\">go</>", "go", 10, 10, 255, "mob", "", 0, ""},
      {"<link=\"mob\" color= 102030 >go", "go", 0x10, 0x20, 0x30, "mob", "", 0, ""},
      {"<size= 14>big</>", "big", 0, 0, 0, "", "", 14, ""},
      {"<bold=1>only bold</>", "only bold", 0, 0, 0, "", "", 0, ""},
      {"<image=\" 501 \">Apple</>", "Apple", 0, 0, 0, "", "501", 0, ""},
      {"<font=\"gulim\" size= 9 >x", "x", 0, 0, 0, "", "", 9, "gulim"},
      {"<link=\"open>text", "text", 10, 10, 255, "open", "", 0, ""},  // no closing quote: runs to the tag's end
      {"< =1 color= FF0000 >t", "t", 0, 0, 0, "", "", 0, ""},  // an empty name ends the list
      {"<color=FF0000>t", "t", 255, 0, 0, "", "", 0, ""},  // no blank after "=": the value runs to the tag's end
      {"<unknown=\"z\" size= 3 >t<b>rest", "t", 0, 0, 0, "", "", 0, ""},
  };
  for (const Case& c : cases) {
    StringMarkup m;
    UIString::ParseMarkup(c.text, &m);
    EXPECT_EQ(m.shown, c.shown) << c.text;
    EXPECT_EQ(m.red, c.red) << c.text;
    EXPECT_EQ(m.green, c.green) << c.text;
    EXPECT_EQ(m.blue, c.blue) << c.text;
    EXPECT_EQ(m.link, c.link) << c.text;
    EXPECT_EQ(m.image, c.image) << c.text;
    EXPECT_EQ(m.size, c.size) << c.text;
    EXPECT_EQ(m.font, c.font) << c.text;
  }
}

class RichTest : public UiTest {
 protected:
  UITextViewEX* Viewer(int width, int height) {
    auto* v = new UITextViewEX();
    m.Adopt(v);
    v->CreateList(0, 0, width, height, 0);
    m.AddWindow(v);
    return v;
  }
};

TEST_F(RichTest, StringSizesItself) {
  auto* s = new UIString();
  m.Adopt(s);
  s->SetText(100, 100, "\n");
  EXPECT_EQ(s->GetWidth(), 5);
  EXPECT_EQ(s->GetHeight(), 5);
  s->SetText(100, 100, "<image=\"501\">Apple");
  EXPECT_EQ(s->GetWidth(), uiharness::BoxTextWidth("Apple", 12) + 24);
  EXPECT_EQ(s->GetHeight(), 24);
  UIWindow::DestroyWindow(s);
}

TEST_F(RichTest, ViewerLaysWordsIntoLines) {
  UITextViewEX* v = Viewer(200, 100);
  v->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>(""));
  EXPECT_TRUE(v->Elements().empty());
  EXPECT_EQ(v->Lines().size(), 1u);

  v->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>("alpha beta"));
  ASSERT_EQ(v->Elements().size(), 2u);
  ASSERT_EQ(v->Lines().size(), 1u);
  v->OnDraw();
  EXPECT_EQ(v->Elements()[0]->joined, 1);
  EXPECT_EQ(v->Elements()[0]->GetX(), 0);
  EXPECT_EQ(v->Elements()[1]->GetX(), v->Elements()[0]->GetWidth() + 5);
  EXPECT_EQ(v->Elements()[1]->GetY(), 7);

  // A line feed starts a new line; its element is never shown.
  v->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>("one\ntwo"));
  ASSERT_EQ(v->Elements().size(), 3u);
  ASSERT_EQ(v->Lines().size(), 2u);
  v->OnDraw();
  EXPECT_FALSE(v->Elements()[1]->IsShown());
  EXPECT_EQ(v->Elements()[2]->GetY(), 28);

  // A word wider than the viewer less 20 stands alone on the next line.
  const std::string wide(40, 'W');
  ASSERT_GT(uiharness::BoxTextWidth(wide, 12), 180);
  v->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>((wide + " tail").c_str()));
  ASSERT_EQ(v->Lines().size(), 3u);
  EXPECT_TRUE(v->Lines()[0].empty());
  EXPECT_EQ(v->Lines()[1].size(), 1u);
  EXPECT_EQ(v->Lines()[2].size(), 1u);
}

TEST_F(RichTest, ViewerColourSpansAndJoinedElements) {
  UITextViewEX* v = Viewer(400, 100);
  v->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>("a ^FF0000red words^000000 b"));
  ASSERT_EQ(v->Elements().size(), 4u);
  EXPECT_EQ(v->Elements()[0]->Colour(), 0u);
  EXPECT_EQ(v->Elements()[1]->Colour(), 0x0000FFu);
  EXPECT_EQ(v->Elements()[2]->Colour(), 0x0000FFu);
  EXPECT_EQ(v->Elements()[3]->Colour(), 0u);
  // An embedded element joins the word before it.
  v->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>("see<link=\"mob\">Poring<\\end>now"));
  ASSERT_EQ(v->Elements().size(), 3u);
  EXPECT_EQ(v->Elements()[1]->Markup().link, "mob");
  v->OnDraw();
  EXPECT_EQ(v->Elements()[1]->GetX(), v->Elements()[0]->GetWidth());
  // No end mark: the rest is one element and the layout ends.
  v->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>("x <size= 3 >y z"));
  ASSERT_EQ(v->Elements().size(), 2u);
  EXPECT_EQ(v->Elements()[1]->Text(), "y z");
}

// --- tree view ---

class TreeTest : public UiTest {
 protected:
  void SetUp() override {
    tree = new UITreeView();
    m.Adopt(tree);
    tree->Create(200, 300);
    m.AddWindow(tree);
  }
  TreeNode* Add(TreeNode* parent, intptr_t id, const char* name) {
    auto* node = new TreeNode(id, 0, name);
    node->parent = parent;
    return tree->AddNode(node, false);
  }
  UITreeView* tree = nullptr;
};

TEST_F(TreeTest, AddAndRemoveRules) {
  TreeNode* a = Add(nullptr, 1, "a");
  EXPECT_EQ(a->parent, tree->Root());
  EXPECT_NE(a->collapsedButton, nullptr);  // top-level nodes get their buttons
  TreeNode* b = Add(nullptr, 2, "b");
  // The same id and key under the same parent adds nothing and answers the node.
  auto* twin = new TreeNode(1, 0, "twin");
  EXPECT_EQ(tree->AddNode(twin, false), twin);
  EXPECT_FALSE(tree->Contains(twin));
  delete twin;
  EXPECT_EQ(tree->Root()->children.size(), 2u);

  TreeNode* c = Add(b, 3, "c");
  EXPECT_TRUE(tree->Contains(c));
  EXPECT_EQ(tree->FindNode(b, 3, 0), c);
  EXPECT_EQ(tree->FindNode(b, 3, 1), nullptr);
  // A collapsed node's children take no rows; expanding shows them at the next draw.
  tree->OnDraw();
  EXPECT_EQ(tree->RowCount(), 0);  // two rows do not scroll: the count is reset
  EXPECT_EQ(c->caption->GetX(), -100);
  tree->SendMsg(b->caption, WindowMsg::LinkClicked, reinterpret_cast<intptr_t>(b), 0, 0);
  EXPECT_EQ(b->expanded, 1);
  tree->OnDraw();
  EXPECT_NE(c->caption->GetX(), -100);
  EXPECT_GT(c->caption->GetY(), b->caption->GetY());

  // Removing the last child parks and drops the parent's buttons.
  Add(a, 4, "d");
  ASSERT_NE(a->expandedButton, nullptr);
  EXPECT_TRUE(tree->RemoveNode(a, 4, false));
  EXPECT_EQ(a->expandedButton, nullptr);
  EXPECT_FALSE(tree->RemoveNode(a, 4, false));
}

TEST_F(TreeTest, DropRules) {
  TreeNode* a = Add(nullptr, 1, "a");
  TreeNode* b = Add(nullptr, 2, "b");
  TreeNode* child = Add(a, 3, "child");
  TreeNode* grandchild = Add(child, 4, "grandchild");
  const auto drag = [&](TreeNode* node, TreeNode* over) {
    tree->SendMsg(node->caption, WindowMsg::NodeChosen, reinterpret_cast<intptr_t>(node));
    tree->SendMsg(over->caption, WindowMsg::NodeCursor, reinterpret_cast<intptr_t>(over));
    tree->SendMsg(over->caption, WindowMsg::NodeDropped, reinterpret_cast<intptr_t>(over));
  };
  // Onto its own parent, onto its own child or grandchild: nothing changes.
  drag(child, a);
  EXPECT_EQ(child->parent, a);
  drag(a, child);
  EXPECT_EQ(a->parent, tree->Root());
  drag(a, grandchild);
  EXPECT_EQ(a->parent, tree->Root());
  EXPECT_TRUE(tree->Contains(grandchild));
  // A real move: the child goes last under b, the parent is told.
  drag(child, b);
  EXPECT_EQ(child->parent, b);
  ASSERT_EQ(b->children.size(), 1u);
  EXPECT_TRUE(a->children.empty());
  EXPECT_TRUE(tree->Contains(grandchild));
  EXPECT_EQ(tree->Dragged(), nullptr);
  // A node that accepts no children passes the drop to its parent.
  TreeNode* leaf = Add(nullptr, 5, "leaf");
  leaf->acceptsChildren = 0;
  drag(grandchild, leaf);
  EXPECT_EQ(grandchild->parent, tree->Root());
  // A node that is not draggable does not move.
  b->draggable = 0;
  drag(b, a);
  EXPECT_EQ(b->parent, tree->Root());
}

TEST_F(TreeTest, RenameIsBounded) {
  TreeNode* a = Add(nullptr, 1, "a");
  tree->SendMsg(nullptr, WindowMsg::NodeRenamed, reinterpret_cast<intptr_t>(a), 0, 1000);
  EXPECT_EQ(tree->Editing(), a);
  EXPECT_EQ(tree->RenameEdit()->maxLength, TreeNode::kMaxName);
  tree->RenameEdit()->SetText("renamed");
  tree->SendMsg(nullptr, WindowMsg::NodeRenamed, 0, 2, 1);
  EXPECT_EQ(a->name, "renamed");
  EXPECT_EQ(tree->Editing(), nullptr);
}

TEST_F(RichTest, TableBoxGrid) {
  auto* table = new UITableBox();
  m.Adopt(table);
  table->Create(100, 50);
  table->MakeGrid(3, 2);
  ASSERT_EQ(table->GetChildren().size(), 6u);
  EXPECT_EQ(table->GetChildren()[4]->GetX(), 33);
  EXPECT_EQ(table->GetChildren()[4]->GetY(), 25);
  EXPECT_EQ(table->GetChildren()[4]->GetWidth(), 33);
  table->MakeGrid(0, 2);  // no cells, no division by zero
  EXPECT_EQ(table->GetChildren().size(), 6u);
  UIWindow::DestroyWindow(table);
}

// --- tag list box ---

TEST(TagList, ParsingAndRows) {
  std::vector<tag_list::PlacedTag> tags;
  const std::string display =
      tag_list::ParseTags("go to <NAVI>Prontera<INFO>prontera,10,20</INFO></NAVI> now", nullptr, &tags);
  EXPECT_EQ(display, "go to Prontera now");
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].kind, 433);
  EXPECT_EQ(tags[0].start, 6u);
  EXPECT_EQ(tags[0].end, 14u);
  EXPECT_EQ(tags[0].data, "prontera,10,20");

  tags.clear();
  EXPECT_EQ(tag_list::ParseTags("<NAVI>open", nullptr, &tags), "<NAVI>open");  // no closing marker: text
  EXPECT_TRUE(tags.empty());
  EXPECT_EQ(tag_list::ParseTags("a<ITEM>Apple</ITEM>b", nullptr, &tags), "ab");  // no <INFO>: no text
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_TRUE(tags[0].display.empty());

  // Rows: colour codes take no room; a link is never split.
  EXPECT_EQ(tag_list::FindLineEnd("^FF0000abcdef", 0, 3), 10u);
  EXPECT_EQ(tag_list::FindLineEnd("ab\ncd", 0, 10), 3u);
  tags = {{433, 4, 12, "Prontera", ""}};
  std::vector<size_t> starts;
  const std::vector<std::string> rows = tag_list::LayoutRows("abc Prontera x", tags, 8, &starts);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "abc ");
  EXPECT_EQ(rows[1].substr(0, 8), "Prontera");
  // A link longer than a row that starts the row stays whole.
  tags = {{433, 0, 12, "ProntraTown!", ""}};
  EXPECT_EQ(tag_list::LayoutRows("ProntraTown!", tags, 5, nullptr)[0], "ProntraTown!");
  // A box narrower than one character still lays out, a character a row.
  for (const int narrow : {0, -3})
    EXPECT_EQ(tag_list::LayoutRows("^FF0000abc", {}, narrow, nullptr),
              (std::vector<std::string>{"^FF0000a", "b", "c"}))
        << narrow;

  EXPECT_EQ(tag_list::NaviFlags(101), 5);
  EXPECT_EQ(tag_list::NaviFlags(11), 6);
  EXPECT_EQ(tag_list::NaviFlags(0), 0);
}

TEST_F(RichTest, TagButtonsNavigateAndCarryItems) {
  h.State().MsgStrings().Load(nullptr);
  auto* list = new UITagListBox();
  m.Adopt(list);
  list->CreateList(0, 0, 300, 100, 0);
  m.AddWindow(list);
  list->AddTaggedText("to <NAVI>Town<INFO>prontera,10,20</INFO></NAVI> and <ITEM>Apple<INFO>501</INFO></ITEM>", 60);
  ASSERT_EQ(list->TagButtons().size(), 2u);
  UITagButton* navi = list->TagButtons()[0];
  EXPECT_EQ(navi->GetX(), uiharness::BoxTextWidth("to ", 12) + 2);
  EXPECT_EQ(navi->GetY(), 3);
  list->OnLinkClick(433, navi);
  ASSERT_EQ(h.Mode().navigations.size(), 1u);
  EXPECT_EQ(h.Mode().navigations[0], "prontera 2 5 0 10 20 1002");

  UITagButton* item = list->TagButtons()[1];
  EXPECT_EQ(item->item.GetItemId(), 501);
  EXPECT_EQ(item->item.type, 0);
  EXPECT_EQ(item->item.identified, 1);
  list->OnLinkClick(459, item);
  EXPECT_EQ(h.Mode().navigations.size(), 1u);

  list->ClearItems();
  list->AddTaggedText("<NAVI>Hall<INFO>geffen,1,2,7,-222</INFO></NAVI>", 60);
  ASSERT_EQ(list->TagButtons().size(), 1u);
  list->OnLinkClick(433, list->TagButtons()[0]);
  EXPECT_EQ(h.Mode().navigations.back(), "search $$DB geffen 7 0");

  // Width 138: rows of at most 38 bytes, outlined, no links.
  list->ClearItems();
  list->AddText(std::string(60, 'a') + " " + std::string(10, 'b'), 138, false, false);
  EXPECT_EQ(list->outlined, 1);
  EXPECT_TRUE(list->TagButtons().empty());
  for (const std::string& row : list->Rows()) EXPECT_LE(row.size(), 38u);
}

}  // namespace
