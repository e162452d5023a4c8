#pragma once
// A tree of named nodes shown as indented rows: expand and collapse buttons,
// an optional icon and a caption button per node; nodes are selected,
// dragged under other nodes and renamed in place.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/UIWindow.h"

class UIEditCtrl2;
class UIScrollBar3;
class UITVBitmapButton;
class UITVTextButton;

struct TreeNode {
  static constexpr size_t kMaxName = 349;
  intptr_t id = 0;
  int32_t expanded = 0;
  int32_t icon = -1;
  std::string name;  // at most kMaxName bytes
  uint8_t draggable = 1;
  uint8_t acceptsChildren = 1;
  int32_t key = 0;
  TreeNode* parent = nullptr;
  UITVBitmapButton* collapsedButton = nullptr;
  UITVBitmapButton* expandedButton = nullptr;
  UITVTextButton* caption = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children;
  std::vector<std::string> icons;

  TreeNode() = default;
  TreeNode(intptr_t nodeId, int32_t nodeKey, const std::string& nodeName)
      : id(nodeId), name(nodeName.substr(0, kMaxName)), key(nodeKey) {}
};

class UITreeView : public UIWindow {
 public:
  ~UITreeView() override;
  void Resize(int width, int height) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  virtual void UpdateScrollBar();

  void Create(int width, int height);
  // Adds a node under its parent (the root when none). The view owns the node
  // once it is added; a node whose id and key its parent already has is not
  // added (the caller keeps it). Answers the node.
  TreeNode* AddNode(TreeNode* node, bool atFront);
  TreeNode* FindNode(TreeNode* parent, intptr_t id, int32_t key);
  // Removes the child with the id; with detach the node is handed back
  // (through *detached) with its children instead of being deleted.
  bool RemoveNode(TreeNode* parent, intptr_t id, bool detach, std::unique_ptr<TreeNode>* detached = nullptr);
  bool RemoveNodeOf(TreeNode* node, bool detach, std::unique_ptr<TreeNode>* detached = nullptr);
  void DeleteChildren(TreeNode* node);
  void ClearTree();
  // Whether the node hangs in this view's tree.
  bool Contains(const TreeNode* node) const;

  TreeNode* Root() const { return root_.get(); }
  TreeNode* Selected() const { return selected_; }
  TreeNode* Dragged() const { return dragged_; }
  TreeNode* Target() const { return target_; }
  TreeNode* Editing() const { return editing_; }
  UIEditCtrl2* RenameEdit() const { return edit_; }
  int32_t RowCount() const { return rowCount_; }

  const int32_t gap = 5;

 private:
  void MakeNodeButtons(TreeNode* node, intptr_t id);
  void MakeCaptionButton(TreeNode* node, intptr_t id);
  void DropButtons(TreeNode* node);
  void DeleteButtonsOf(TreeNode* node);
  void HideAllButtons(std::vector<std::unique_ptr<TreeNode>>& children);
  void ParkAll();
  void LayoutPass(std::vector<std::unique_ptr<TreeNode>>& children, int x0, int* y);
  int Scroll(int newFirst);
  void Toggle(TreeNode* node, UIWindow* sender, int dy);
  void Drop(UIWindow* sender);
  void Rename(TreeNode* node, int mode, intptr_t a3);
  static bool IsAncestor(const TreeNode* ancestor, const TreeNode* node);

  UIScrollBar3* bar_ = nullptr;
  int32_t scrolling_ = 0;
  std::unique_ptr<TreeNode> root_;
  TreeNode* selected_ = nullptr;
  TreeNode* dragged_ = nullptr;
  TreeNode* target_ = nullptr;
  TreeNode* editing_ = nullptr;
  UIEditCtrl2* edit_ = nullptr;
  int32_t rowHeight_ = 20;
  int32_t rowCount_ = 0;
  int32_t firstRow_ = 0;
  uint8_t mouseInside_ = 0;
};

// A cell that paints its inside.
class TableBox : public UIWindow {
 public:
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  int32_t fill = 0xFFFFFF;
};

// A panel of a grid of cells.
class UITableBox : public UIWindow {
 public:
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void MakeGrid(int columns, int rows);
};
