/*
 * Keeps a tree of nodes and shows it as rows of buttons, icons and captions. Drawing is also the
 * layout: OnDraw parks the nodes' buttons out of view, LayoutPass counts the rows of the open
 * branches and moves the buttons of visible rows into place, and UpdateScrollBar then works from
 * that count. Clicks come back through SendMsg with the node's address, and from there nodes are
 * selected, toggled, dragged or renamed and the parent window is told. The selected, dragged,
 * target and edited nodes are plain pointers into the tree that root_ owns, so code that deletes
 * nodes must clear them.
 */
#include "ui/controls/UITreeView.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITextButton.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

const std::string kArt = std::string(ui_art::kUiFolder) + "basic_interface\\";

// Hides a button without destroying it; null is accepted, because a node may lack some of its
// buttons.
void Park(UIWindow* window) {
  if (window) window->Move(-100, -100);
}

// Looks at the direct children only and returns the first match. The list still owns the node
// returned.
template <typename Node>
Node* FindChild(const std::vector<std::unique_ptr<Node>>& children, intptr_t id, int32_t key, bool compareKey) {
  for (const auto& child : children)
    if (child->id == id && (!compareKey || child->key == key)) return child.get();
  return nullptr;
}

}  // namespace

UITreeView::~UITreeView() = default;  // the nodes go with root_, their buttons with the children

void UITreeView::Create(int width, int height) {
  // The owner places the view (Move); creating it builds the bar and the edit.
  UIWindow::Create(width, height);
  // The root is never drawn itself: layout starts with its children, which are the top rows.
  root_ = std::make_unique<TreeNode>(0, 0, "Root");
  UpdateScrollBar();
}

void UITreeView::OnCreate(int width, int height) {
  bar_ = NewChild<UIScrollBar3>();
  bar_->Create(width - 10, 0, 1, height);
  AddChild(bar_);
  edit_ = NewChild<UIEditCtrl2>();
  edit_->Create(100, 19);
  // The edit waits out of view until LayoutPass puts it over the caption of the node being
  // renamed.
  Park(edit_);
  AddChild(edit_);
}

void UITreeView::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  if (bar_) {
    bar_->Move(width - 10, 0);
    bar_->Resize(bar_->GetWidth(), height);
  }
  // The rows that fit depend on the height, so the range of the bar has to follow.
  UpdateScrollBar();
}

// With a height of 200 and rows of 20 a page is 10 rows: 25 rows give a range of 15, while 10 rows
// give 0 and switch scrolling off.
void UITreeView::UpdateScrollBar() {
  if (!bar_) return;
  const int page = rowHeight_ > 0 ? height_ / rowHeight_ : 0;
  bar_->total = rowCount_;
  bar_->page = page;
  if (rowCount_ - page < 1) {
    scrolling_ = 0;
    bar_->range = 0;
    firstRow_ = 0;
    // With the count at 0, Scroll clamps any request to row 0; the next OnDraw counts the rows
    // again.
    rowCount_ = 0;
  } else {
    scrolling_ = 1;
    bar_->range = rowCount_ - page;
  }
  if (bar_->pos > bar_->range) bar_->pos = bar_->range;
  bar_->Invalidate();
}

// Makes both buttons of a node at once; LayoutPass later shows the one that fits its state and
// leaves the other parked.
void UITreeView::MakeNodeButtons(TreeNode* node, intptr_t id) {
  const auto make = [&](const std::string& name) {
    auto* button = NewChild<UITVBitmapButton>();
    // The same bitmap serves for the three looks.
    for (int look = 0; look < 3; ++look) button->SetBitmapName(kArt + name, look);
    // At least one pixel each way, even when the bitmap gives no size.
    button->Create(std::max(button->bitmapWidth, 1), std::max(button->bitmapHeight, 1));
    Park(button);
    button->SetId(int32_t(id));
    // The node's address is what the view gets back as a1 in its messages, so the button must not
    // outlive the node.
    button->node = reinterpret_cast<intptr_t>(node);
    AddChild(button);
    // The row height only grows: it follows the tallest button or caption seen so far.
    rowHeight_ = std::max(rowHeight_, button->GetHeight() + gap);
    return button;
  };
  node->collapsedButton = make("battle_option_b.bmp");
  node->expandedButton = make("wnd_mini_b.bmp");
}

void UITreeView::MakeCaptionButton(TreeNode* node, intptr_t id) {
  auto* button = NewChild<UITVTextButton>();
  // The size is provisional; FitToCaption sets it from the text, and LayoutPass later stretches it
  // to the room left in the row.
  button->Create(1, 1);
  button->SetText(node->name);
  button->FitToCaption();
  Park(button);
  button->SetId(int32_t(id));
  button->node = reinterpret_cast<intptr_t>(node);
  AddChild(button);
  node->caption = button;
  rowHeight_ = std::max(rowHeight_, button->GetHeight() + gap);
}

// Takes ownership of the node only when it is really inserted. On the early returns (null, no
// root, or a sibling with the same id and key) the same pointer comes back and the tree does not
// own it.
TreeNode* UITreeView::AddNode(TreeNode* node, bool atFront) {
  if (!node || !root_) return node;
  node->collapsedButton = node->expandedButton = nullptr;
  // A node without a parent becomes a top row.
  if (!node->parent) node->parent = root_.get();
  TreeNode* parent = node->parent;
  if (FindChild(parent->children, node->id, node->key, true)) return node;
  // A top node gets its open and close buttons at once, a deeper parent only when its first child
  // arrives. The root ends up with none, as it is caught by the first case.
  if (parent == root_.get())
    MakeNodeButtons(node, node->id);
  else if (!parent->collapsedButton && !parent->expandedButton)
    MakeNodeButtons(parent, parent->id);
  MakeCaptionButton(node, node->id);
  std::unique_ptr<TreeNode> owned(node);
  if (atFront)
    parent->children.insert(parent->children.begin(), std::move(owned));
  else
    parent->children.push_back(std::move(owned));
  return node;
}

// A null parent means the root; the search does not go below the direct children.
TreeNode* UITreeView::FindNode(TreeNode* parent, intptr_t id, int32_t key) {
  if (!parent) parent = root_.get();
  return parent ? FindChild(parent->children, id, key, true) : nullptr;
}

void UITreeView::DropButtons(TreeNode* node) {
  for (UIWindow* button : {static_cast<UIWindow*>(node->collapsedButton), static_cast<UIWindow*>(node->expandedButton)})
    if (button) RemoveChild(button, true);
  // Null pointers tell AddNode and Drop that the node needs new buttons when it gets a child
  // again.
  node->collapsedButton = node->expandedButton = nullptr;
}

void UITreeView::DeleteButtonsOf(TreeNode* node) {
  DropButtons(node);
  if (node->caption) RemoveChild(node->caption, true);
  node->caption = nullptr;
}

// Works from the bottom up: the buttons of a child and the view's pointers to it go while the
// child still exists, and clearing the list then frees the nodes. The node passed in stays, with
// its own buttons.
void UITreeView::DeleteChildren(TreeNode* node) {
  if (!node) return;
  for (auto& child : node->children) {
    DeleteChildren(child.get());
    DeleteButtonsOf(child.get());
    for (TreeNode** seen : {&selected_, &dragged_, &target_, &editing_})
      if (*seen == child.get()) *seen = nullptr;
  }
  node->children.clear();
}

// Takes the first direct child with that id; the key is not compared. A detached node keeps its
// subtree and its buttons, which stay children of the view, and the view's pointers to it are left
// alone.
bool UITreeView::RemoveNode(TreeNode* parent, intptr_t id, bool detach, std::unique_ptr<TreeNode>* detached) {
  if (!parent) parent = root_.get();
  if (!parent) return false;
  auto it = std::find_if(parent->children.begin(), parent->children.end(),
                         [id](const std::unique_ptr<TreeNode>& child) { return child->id == id; });
  if (it == parent->children.end()) return false;
  // Moved out before the erase, which would otherwise delete the node while its buttons still have
  // to be removed.
  std::unique_ptr<TreeNode> node = std::move(*it);
  parent->children.erase(it);
  if (!detach) {
    DeleteChildren(node.get());
    DeleteButtonsOf(node.get());
    for (TreeNode** seen : {&selected_, &dragged_, &target_, &editing_})
      if (*seen == node.get()) *seen = nullptr;
  } else if (detached) {
    *detached = std::move(node);
  }
  // A parent that has lost its last child has nothing to open, so its buttons go too.
  if (parent->children.empty()) DropButtons(parent);
  return true;
}

bool UITreeView::RemoveNodeOf(TreeNode* node, bool detach, std::unique_ptr<TreeNode>* detached) {
  return node && RemoveNode(node->parent, node->id, detach, detached);
}

// Goes into closed branches as well, since their buttons may still stand where they were before
// the branch was closed.
void UITreeView::HideAllButtons(std::vector<std::unique_ptr<TreeNode>>& children) {
  for (auto& node : children) {
    Park(node->collapsedButton);
    Park(node->expandedButton);
    Park(node->caption);
    HideAllButtons(node->children);
  }
}

void UITreeView::ParkAll() {
  if (root_) HideAllButtons(root_->children);
}

void UITreeView::ClearTree() {
  ParkAll();
  if (root_) {
    // The buttons must go before the old root is replaced below, as they hold addresses of its
    // nodes.
    DeleteChildren(root_.get());
    DropButtons(root_.get());
  }
  selected_ = dragged_ = target_ = editing_ = nullptr;
  root_ = std::make_unique<TreeNode>(0, 0, "Root");
  UpdateScrollBar();
}

// Follows the parent pointers up to the root and checks at each step that the parent really lists
// the node. A node that only names a parent but was never inserted, or was detached, is therefore
// not contained. The root itself counts as contained.
bool UITreeView::Contains(const TreeNode* node) const {
  if (!node || !root_) return false;
  for (const TreeNode* up = node; up; up = up->parent) {
    if (up == root_.get()) return true;
    const TreeNode* parent = up->parent;
    if (!parent) return false;
    const bool linked = std::any_of(parent->children.begin(), parent->children.end(),
                                    [up](const std::unique_ptr<TreeNode>& child) { return child.get() == up; });
    if (!linked) return false;
  }
  return false;
}

// A node is not its own ancestor, which is why Drop tests for the dragged node separately.
bool UITreeView::IsAncestor(const TreeNode* ancestor, const TreeNode* node) {
  for (const TreeNode* up = node ? node->parent : nullptr; up; up = up->parent)
    if (up == ancestor) return true;
  return false;
}

// Lays out one level from x0 and *y and calls itself for open branches. Rows above and below the
// page are counted but not placed, because the scroll bar needs the full count.
void UITreeView::LayoutPass(std::vector<std::unique_ptr<TreeNode>>& children, int x0, int* y) {
  const int page = rowHeight_ > 0 ? height_ / rowHeight_ : 0;
  for (auto& owned : children) {
    TreeNode* node = owned.get();
    const int row = rowCount_++;
    const bool visible = row >= firstRow_ && row < firstRow_ + page;
    // The width of the expanded button is used in both states, so the caption does not shift when
    // the node opens or closes.
    int x = x0 + (node->expandedButton ? node->expandedButton->GetWidth() + gap - 2 : 0);
    int step = 0;
    int bottom = *y;
    if (visible) {
      const CBitmapRes* icon = nullptr;
      // An icon index that is negative or past the end of the list means no icon.
      if (node->icon >= 0 && size_t(node->icon) < node->icons.size()) icon = ui_art::Bitmap(*this, node->icons[size_t(node->icon)]);
      if (icon) bottom = *y + icon->GetHeight();
      if (bottom >= height_) continue;
      if (icon) {
        DrawBitmap(x, *y, icon, true);
        x += icon->GetWidth() + gap - 2;
      }
      if (UITVTextButton* caption = node->caption) {
        const uint8_t selectedLook = node == selected_ ? 1 : 0;
        // A parent is laid out before its children, so a highlight set on its caption in this pass
        // carries on down to the rows below it.
        const bool dropLook = mouseInside_ && dragged_ &&
                              (node == target_ || (node->parent && node->parent->caption && node->parent->caption->highlight));
        // Compared before the new values are stored, so that a caption is redrawn only when its
        // look changes.
        if (caption->background != selectedLook || caption->highlight != (dropLook ? 1 : 0)) caption->Invalidate();
        caption->background = selectedLook;
        caption->fill = selectedLook;
        caption->fillColour = 0xFBDFCA;
        caption->highlight = dropLook ? 1 : 0;
        caption->highlightColour = 0xFF6432;
        caption->Move(x, *y + 2);
        // A view 200 wide with x at 30 and a bar of 10 leaves 200 - 30 - 2 - 10 = 158 for the
        // caption.
        const int room = width_ - x - 2 - (scrolling_ && bar_ ? bar_->GetWidth() : 0);
        if (room != caption->GetWidth() && !node->name.empty()) caption->FitToWidth(room, caption->GetHeight());
        // The edit takes over the place and size of the caption, so they must be read before the
        // caption is parked.
        if (node == editing_ && edit_) {
          edit_->Move(caption->GetX(), caption->GetY());
          edit_->Resize(caption->GetWidth(), caption->GetHeight());
          Park(caption);
        }
        step = caption->GetHeight() + gap;
        rowHeight_ = std::max(rowHeight_, step);
      }
    }
    UITVBitmapButton* shown = node->expanded ? node->expandedButton : node->collapsedButton;
    if (visible) {
      if (shown) shown->Move(x0, *y + 4);
      *y += step;
    }
    // An open node above the page still has its children visited, as some of them may be on the
    // page.
    if (node->expanded && !node->children.empty() && bottom < height_) {
      const int indent = x0 + (node->expandedButton ? node->expandedButton->GetWidth() : 0) + gap - 2;
      int childY = *y;
      LayoutPass(node->children, indent, &childY);
      // Once the count has passed the end of the page, the rows that follow are not visible, and y
      // no longer matters.
      if (rowCount_ <= firstRow_ + page) *y = childY;
    }
  }
}

void UITreeView::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  if (parent_) parent_->Invalidate();
  // Parking first makes the buttons of closed or scrolled-out rows vanish, as the layout only
  // moves those it shows.
  ParkAll();
  rowCount_ = 0;
  int y = 0;
  if (root_) LayoutPass(root_->children, 0, &y);
  UpdateScrollBar();
}

// Returns how many rows the view really moved. With 25 rows and a page of 10, a request for row 40
// ends at 15; coming from row 12 that returns 3. The buttons return to view with the redraw.
int UITreeView::Scroll(int newFirst) {
  ParkAll();
  const int page = rowHeight_ > 0 ? height_ / rowHeight_ : 0;
  newFirst = std::clamp(newFirst, 0, std::max(0, rowCount_ - page));
  const int moved = newFirst - firstRow_;
  firstRow_ = newFirst;
  if (bar_) {
    bar_->pos = firstRow_;
    bar_->Invalidate();
  }
  Invalidate();
  if (parent_) parent_->Invalidate();
  return moved;
}

// A node without children keeps its state. Otherwise the button for the new state is put near the
// sender at once, ahead of the redraw that the callers ask for.
void UITreeView::Toggle(TreeNode* node, UIWindow* sender, int dy) {
  if (node->children.empty()) return;
  ParkAll();
  node->expanded = node->expanded ? 0 : 1;
  if (UITVBitmapButton* shown = node->expanded ? node->expandedButton : node->collapsedButton)
    shown->Move(sender->GetX(), sender->GetY() + dy);
}

// Moves the dragged node under the target, or to the top level when there is none. With nothing
// dragged it only clears the selection.
void UITreeView::Drop(UIWindow* sender) {
  // A drop reported by the parent window itself did not land on a node, so an earlier target must
  // not count.
  if (sender && sender == parent_) target_ = nullptr;
  if (!dragged_) {
    selected_ = dragged_ = target_ = nullptr;
    Invalidate();
    return;
  }
  TreeNode* newParent = target_ ? target_ : root_.get();
  // A drop on the node's own parent, on the node itself or anywhere below it
  // changes nothing (a node under its own descendant would leave the tree).
  if (newParent == dragged_->parent || newParent == dragged_ || IsAncestor(dragged_, newParent)) return;
  if (const ui::WindowContext* context = Context()) context->mode.SetCursorAction(2);
  // Kept for the message to the parent window, since node->parent is overwritten below.
  TreeNode* oldParent = dragged_->parent;
  std::unique_ptr<TreeNode> moved;
  // Detaching keeps the node, its subtree and its buttons alive for the new place.
  if (!RemoveNode(oldParent, dragged_->id, true, &moved) || !moved) return;
  TreeNode* node = moved.release();
  node->parent = newParent;
  // The new parent may have been without children until now and then needs its open and close
  // buttons; the root goes without.
  if (!newParent->collapsedButton && !newParent->expandedButton && newParent != root_.get())
    MakeNodeButtons(newParent, newParent->id);
  newParent->children.emplace_back(node);
  // Sent only after the node hangs in its new place, so the receiver sees the finished tree.
  if (parent_)
    parent_->SendMsg(this, WindowMsg::NodeDropped, reinterpret_cast<intptr_t>(node),
                     reinterpret_cast<intptr_t>(newParent), reinterpret_cast<intptr_t>(oldParent));
  ParkAll();
  selected_ = dragged_ = target_ = nullptr;
  Invalidate();
}

// Mode 0 starts editing a node, with a3 as the longest name; mode 1 sends the typed text to the
// parent window and leaves the edit open; any other mode ends the editing and takes the text over
// only if a3 is not 0.
void UITreeView::Rename(TreeNode* node, int mode, intptr_t a3) {
  if (!edit_) return;
  UIWindowMgr* manager = Manager();
  if (mode == 0) {
    if (!node) return;
    editing_ = node;
    // A negative length becomes 0, and one above kMaxName is cut down to it.
    edit_->maxLength = uint32_t(std::clamp<intptr_t>(a3, 0, intptr_t(TreeNode::kMaxName)));
    edit_->SetText(node->name);
    if (manager) manager->SetFocusEdit(edit_);
    Invalidate();
  } else if (mode == 1) {
    if (manager && manager->GetFocusEdit() == edit_ && parent_) {
      // The text is local, so the pointer in the message is valid only during the call; the length
      // includes the closing zero.
      const std::string text = edit_->GetText();
      parent_->SendMsg(this, WindowMsg::NodeRenamed, reinterpret_cast<intptr_t>(text.c_str()),
                       intptr_t(text.size() + 1));
    }
  } else {
    // Read before the edit is parked, because the caption, parked during the editing, goes back to
    // this place.
    const int x = edit_->GetX(), y = edit_->GetY();
    Park(edit_);
    if (editing_) {
      if (a3 != 0) {
        editing_->name = std::string(edit_->GetText()).substr(0, TreeNode::kMaxName);
        if (editing_->caption) {
          editing_->caption->SetText(editing_->name);
          editing_->caption->FitToCaption();
        }
      }
      if (editing_->caption) editing_->caption->Move(x, y);
    }
    editing_ = nullptr;
  }
}

intptr_t UITreeView::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)a4;
  // a1 is a node only in the node messages; for scrolling it is a number, and this pointer is then
  // not used.
  TreeNode* node = reinterpret_cast<TreeNode*>(a1);
  const int page = rowHeight_ > 0 ? height_ / rowHeight_ : 0;
  // Passes a message on with a position in the view: a2 is counted from the sender's left edge,
  // and y is the sender's middle, so a button at y 40 that is 16 high gives 48.
  const auto tellParent = [&](WindowMsg msg) {
    if (parent_ && sender)
      parent_->SendMsg(this, msg, a1, a2 + sender->GetX(), sender->GetHeight() / 2 + sender->GetY());
  };
  switch (message) {
    case WindowMsg::DefaultCommand:
      if (editing_ && sender == edit_) Rename(editing_, 1, 0);
      return 0;
    case WindowMsg::ScrollBy:
      return Scroll(firstRow_ + int(a1));
    case WindowMsg::ScrollUp:
      // One row less than a page, so that a row of the old page stays in view: a page of 10 moves
      // by 9.
      return Scroll(firstRow_ - (page - 1));
    case WindowMsg::ScrollDown:
      return Scroll(firstRow_ + (page - 1));
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      if (scrolling_) SendMsg(bar_, WindowMsg::ScrollBy, message == WindowMsg::LineUp ? -1 : 1);
      return 0;
    case WindowMsg::NodeSelected:
      selected_ = node;
      tellParent(WindowMsg::NodeSelected);
      return 0;
    case WindowMsg::LinkClicked:
      dragged_ = target_ = nullptr;
      selected_ = node;
      if (node && sender) Toggle(node, sender, -6);
      Invalidate();
      tellParent(WindowMsg::LinkClicked);
      return 0;
    case WindowMsg::LinkRightClicked:
      selected_ = node;
      tellParent(WindowMsg::LinkRightClicked);
      return 0;
    case WindowMsg::IconClicked:
      dragged_ = target_ = nullptr;
      selected_ = node;
      if (node && sender) Toggle(node, sender, 0);
      Invalidate();
      return 0;
    case WindowMsg::NodeChosen:
      selected_ = node;
      // Pressing a node that may not be dragged also ends any earlier drag.
      dragged_ = node && node->draggable ? node : nullptr;
      return 0;
    case WindowMsg::NodeCursor:
      if (const ui::WindowContext* context = Context()) context->mode.SetCursorAction(0);
      if (dragged_ && node && node != dragged_) {
        // Over a node that takes no children the drop goes to its parent, beside that node. The
        // target is opened so that the place of the drop can be seen.
        target_ = node->acceptsChildren ? node : node->parent;
        if (target_) target_->expanded = 1;
        Invalidate();
      }
      return 0;
    case WindowMsg::NodeDropped:
      Drop(sender);
      return 0;
    case WindowMsg::NodeRenamed:
      // The node matters only for starting; the other modes work on the node already being edited.
      Rename(node, int(a2), a3);
      return 0;
    default:
      return 0;
  }
}

void UITreeView::OnLBtnDown(int x, int y) {
  // The parent expects positions in its own space, so the view's offset is added.
  if (parent_) parent_->OnLBtnDown(x + x_, y + y_);
}

// LayoutPass shows the drop highlight only while this flag is set.
void UITreeView::OnMouseMove(int x, int y) { mouseInside_ = x >= 0 && y >= 0 && x < width_ && y < height_ ? 1 : 0; }

void UITreeView::OnLBtnUp(int x, int y) {
  // A release inside the view clears the selection; the drag ends wherever the release happens.
  if (x >= 0 && y >= 0 && x < width_ && y < height_) selected_ = nullptr;
  dragged_ = target_ = nullptr;
  mouseInside_ = 0;
  Invalidate();
  if (parent_) parent_->OnLBtnUp(x + x_, y + y_);
}

void UITreeView::OnWheel(int delta) {
  // A negative delta moves three rows down, any other three rows up.
  if (scrolling_) SendMsg(bar_, WindowMsg::ScrollBy, delta < 0 ? 3 : -3);
}

// --- table boxes ---

void TableBox::OnDraw() {
  // The fill starts one pixel in, so a box under 3 pixels either way has no inside worth drawing.
  if (width_ < 3 || height_ < 3) return;
  FillRectRaw(WindowRect{1, 1, width_ - 1, height_ - 1}, uint32_t(fill));
}

intptr_t TableBox::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)sender; (void)a1; (void)a2; (void)a3;
  // Only the message and a4 are passed on; the sender and the other arguments are replaced by null
  // and 0.
  return UIWindow::SendMsg(nullptr, message, 0, 0, 0, a4);
}

void UITableBox::OnDraw() { ClearDC(0); }

intptr_t UITableBox::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)sender; (void)a1; (void)a2; (void)a3;
  return UIWindow::SendMsg(nullptr, message, 0, 0, 0, a4);
}

void UITableBox::MakeGrid(int columns, int rows) {
  if (columns <= 0 || rows <= 0) return;  // no grid of no cells (no division by zero)
  // Whole-number division: 100 pixels in 3 columns make cells of 33 and leave 1 pixel free at the
  // right.
  const int cellWidth = width_ / columns, cellHeight = height_ / rows;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      auto* cell = NewChild<TableBox>();
      cell->Create(cellWidth, cellHeight);
      cell->Move(column * cellWidth, row * cellHeight);
      AddChild(cell);
    }
  Invalidate();
}
