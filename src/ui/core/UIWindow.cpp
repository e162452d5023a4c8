/*
 * Runs the window tree: ownership of children, the link to the manager, repainting and hit tests.
 * Create makes the surface and then calls the creation hooks; after that Invalidate marks a window
 * dirty and the next Render redraws it, renders its shown children and passes the result to the
 * parent. A plain window blends its surface into a plain parent, while a render-primitive window
 * composes quads into its texture. Renderer, clock and text settings are reached through
 * Manager(), and the accessors fall back to defaults without one.
 */
#include "ui/core/UIWindow.h"

#include <algorithm>

#include "3dlib/RenderPrim.h"
#include "3dlib/Surface.h"
#include "3dlib/text/DC.h"
#include "platform/ByteReader.h"
#include "platform/Clock.h"
#include "script/ItemTables.h"
#include "state/ClientState.h"
#include "ui/replay/ReplayEvents.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

// No manager exists yet, so the fade starts on the platform clock; AttachManager restarts it on
// the manager's clock.
UIWindow::UIWindow(bool renderPrimitives) : renderPrimitives_(renderPrimitives ? 1 : 0) {
  fadeStart_ = platform::GetTickMs();
}

UIWindow::~UIWindow() {
  delete surface_;
  surface_ = nullptr;
  // The list is emptied before the children go, so code they run on the way out finds no
  // half-deleted siblings in children_.
  std::vector<UIWindow*> children;
  children.swap(children_);
  for (UIWindow* child : children) DestroyWindow(child);
  // The manager drops every reference it holds to this window (pending
  // invalidation, input pointers, id map, named pointers).
  if (manager_) manager_->WindowDestroyed(this);
}

void UIWindow::DestroyWindow(UIWindow* window) {
  if (!window) return;
  // Must come before delete: inside a base destructor a virtual call no longer reaches the derived
  // class's override.
  window->OnDestroy();
  delete window;
}

void UIWindow::AttachManager(UIWindowMgr* manager) {
  // The same manager again ends the walk here, so the subtree below is not visited either.
  if (!manager || manager_ == manager) return;
  bool first = manager_ == nullptr;
  manager_ = manager;
  // A serial number is given once and kept if the window later moves to another manager.
  if (serial_ == 0) serial_ = manager->NextSerial();
  if (first) fadeStart_ = NowMs();
  for (UIWindow* child : children_) child->AttachManager(manager);
}

UIWindowMgr* UIWindow::Manager() const {
  // The nearest manager on the way up wins, so a child that was never handed one still finds its
  // parent's.
  for (const UIWindow* w = this; w; w = w->parent_)
    if (w->manager_) return w->manager_;
  return nullptr;
}

const ui::WindowContext* UIWindow::Context() const {
  UIWindowMgr* manager = Manager();
  return manager ? &manager->Context() : nullptr;
}

const char* UIWindow::MsgText(int number) const {
  return MsgStringTable::TextOf(MsgStrings(), number);
}

const MsgStringTable* UIWindow::MsgStrings() const {
  const ui::WindowContext* context = Context();
  return context ? &context->state.MsgStrings() : nullptr;
}

int UIWindow::LanguageType() const {
  const ui::WindowContext* context = Context();
  return context ? context->text.LanguageType() : 0;
}

const ItemTables& UIWindow::ItemKinds() const {
  // Static because a reference is returned: the empty tables must outlive the call.
  static const ItemTables kNoItemKinds;
  const ui::WindowContext* context = Context();
  return context ? context->state.m_itemTables : kNoItemKinds;
}

int UIWindow::TextCodePage() const {
  const ui::WindowContext* context = Context();
  return context ? context->text.CodePage() : 949;
}

bool UIWindow::TextCharsetMarks() const {
  const ui::WindowContext* context = Context();
  return context && context->text.MultiCharset();
}

ui::ScreenRenderer* UIWindow::Screen() const {
  const ui::WindowContext* context = Context();
  return context ? &context->screen : nullptr;
}

uint32_t UIWindow::NowMs() const {
  const ui::WindowContext* context = Context();
  return context ? context->clock.TickMs() : platform::GetTickMs();
}

// --- virtual operations ---

void UIWindow::Resize(int width, int height) { ResetSurface(width, height); }

void UIWindow::ResetSurface(int width, int height) {
  delete surface_;
  ui::ScreenRenderer* screen = Screen();
  // Made filled with the colour key, its pixels from the manager's pool.
  UIWindowMgr* manager = Manager();
  // Negative sizes are clamped because they would turn into huge unsigned values; width_ and
  // height_ below keep the values as given.
  surface_ = new CDCBitmap(unsigned(std::max(width, 0)), unsigned(std::max(height, 0)),
                           screen ? screen->SurfaceBridge() : nullptr, kDcColourKey,
                           manager ? manager->SurfacePixels() : nullptr);
  width_ = width;
  height_ = height;
  // The texture was made for the old surface, so it is dropped before the redraw is requested.
  ReleaseTexture();
  Invalidate();
}

void UIWindow::Move(int x, int y) {
  x_ = x;
  y_ = y;
}

void UIWindow::OnDropObject(int, int, intptr_t) {
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
}

void UIWindow::OnSetCursor(int, int) {
  if (const ui::WindowContext* context = Context()) context->mode.SetCursorAction(0);
}

intptr_t UIWindow::SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  // The two default commands climb one parent at a time, with this window as the new sender, until
  // an override handles them. The parent's answer is not passed back: the result is 0 either way.
  if ((message == WindowMsg::DefaultCommand || message == WindowMsg::SecondDefaultCommand) && parent_)
    parent_->SendMsg(this, message, a1, a2, a3, a4);
  return 0;
}

void UIWindow::Invalidate() {
  dirty_ = 1;
  // A render-primitive parent shows this window through its own texture and must be composed
  // again, so the mark climbs. A plain parent is not marked; its Render visits shown children
  // anyway.
  if (parent_ && parent_->renderPrimitives_) parent_->Invalidate();
}

void UIWindow::SetTargetAlpha(uint32_t target) {
  targetAlpha_ = target;
  fadeStart_ = NowMs();
}

uint32_t UIWindow::UpdateAlpha() {
  // One step per 16 ms: 160 ms into a fade from 255 to 0, the first call takes off 10 and leaves
  // 245. The unsigned subtraction stays right when the tick counter wraps.
  uint32_t step = (NowMs() - fadeStart_) / 16;
  // Widened to 64 bits so the signed alpha and the unsigned target compare correctly and the
  // arithmetic cannot overflow.
  int64_t current = alpha_, target = targetAlpha_;
  if (current < target) {
    current = std::min(target, current + int64_t(step));
  } else if (current > target) {
    current = std::max(target, current - int64_t(step));
  }
  if (current > 255) current = target;
  alpha_ = int32_t(current);
  // Alpha goes in the top byte above white: 128 gives 0x80FFFFFF.
  return (uint32_t(alpha_) << 24) + 0xFFFFFFu;
}

bool UIWindow::Render(bool force) {
  bool drawn = force;
  if (dirty_) {
    // A surface made before the window met its manager gets the screen's bridge.
    if (surface_ && !surface_->Bridge())
      if (ui::ScreenRenderer* screen = Screen()) surface_->SetBridge(screen->SurfaceBridge());
    OnDraw();
    dirty_ = 0;
    drawn = true;
  }
  bool changed = false;
  // Children come after OnDraw and are forced when this window was drawn, because the fresh
  // background has covered their earlier pixels.
  for (UIWindow* child : children_)
    if (child->shown_ == 1 && child->Render(drawn)) changed = true;
  if (renderPrimitives_) {
    if (drawn || changed) {
      ui::ScreenRenderer* screen = Screen();
      if (screen) {
        // Works on a copy, so the children's quads last for this composition only and do not pile
        // up in prims_. Own primitives come first and children follow in list order, the last on
        // top.
        std::vector<RenderPrim*> list(prims_);
        for (UIWindow* child : children_) {
          if (child->shown_ != 1) continue;
          if (RenderPrimQuad* quad = child->MakeQuad()) list.push_back(quad);
        }
        screen->RenderListToTexture(width_, height_, list, texture_);
      }
      return parent_ != nullptr;
    }
    return false;
  }
  if (!parent_) return false;
  // Nothing is copied here: the parent fetches this window through MakeQuad once it hears of the
  // change.
  if (parent_->renderPrimitives_) return drawn || changed;
  if (drawn || changed) {
    // Blending happens after the children have blended into this surface, so the parent receives
    // the finished subtree in one copy.
    if (surface_ && parent_->surface_) parent_->surface_->BlendFrom(x_, y_, width_, height_, *surface_);
    return true;
  }
  return false;
}

bool UIWindow::PaintInPlace(bool force) {
  bool drawn = force;
  if (dirty_) {
    OnDraw();
    dirty_ = 0;
    drawn = true;
  }
  bool changed = false;
  // Iterates over a copy, so a child that changes the list while rendering does not invalidate the
  // loop.
  for (UIWindow* child : std::vector<UIWindow*>(children_))
    if (child->shown_ == 1 && child->Render(drawn)) changed = true;
  return drawn || changed;
}

RenderPrimQuad* UIWindow::MakeQuad() {
  ui::ScreenRenderer* screen = Screen();
  if (!screen) return nullptr;
  // A plain window's pixels are uploaded now; a render-primitive window's texture was already
  // filled by Render, which therefore has to run first.
  if (!renderPrimitives_ && surface_) screen->UploadSurface(*surface_, texture_);
  RenderPrimQuad* quad = screen->NewQuad();
  if (!quad) return nullptr;
  quad->texture = texture_;
  float tw = texture_ && texture_->textureWidth ? float(texture_->textureWidth) : 1.0f;
  float th = texture_ && texture_->textureHeight ? float(texture_->textureHeight) : 1.0f;
  float ou = screen->TexelOffsetU(), ov = screen->TexelOffsetV();
  // The texture may be larger than the window: with no offset, 100 pixels of a 128-wide texture
  // end at u = 0.78125. The colour 0 is a placeholder that the next loop overwrites.
  SetCorners(quad, float(x_), float(y_), float(x_ + width_), float(y_ + height_), ou / tw, ov / th,
             (float(width_) + ou) / tw, (float(height_) + ov) / th, 0);
  for (TLVertex& v : quad->quad) v.diffuse = UpdateAlpha();
  return quad;
}

UIWindow* UIWindow::HitTest(int px, int py) {
  // A hidden window, or one that refuses the mouse, takes its whole subtree out of the test.
  if (!AcceptsMouse() || shown_ == 0) return nullptr;
  // Right and bottom edges are exclusive: x_ = 10 with width 20 accepts 10 to 29. Parts of a child
  // outside this rectangle cannot be hit.
  if (px < x_ || px >= x_ + width_ || py < y_ || py >= y_ + height_) return nullptr;
  // Walks backwards because the last child is painted on top; the point is shifted into this
  // window's coordinates for the children.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if (UIWindow* hit = (*it)->HitTest(px - x_, py - y_)) return hit;
  return this;
}

void UIWindow::PostRender() {
  for (UIWindow* child : children_) child->PostRender();
}

// --- construction and the tree ---

void UIWindow::Create(int width, int height) {
  // The surface has to exist before the hooks run, since they may draw on it or read the size.
  ResetSurface(width, height);
  OnCreate(width, height);
  OnPostCreate(width, height);
}

size_t UIWindow::AddChild(UIWindow* child) {
  if (!child) return children_.size();
  // The child must not still be in another parent's list, because every parent deletes the
  // children it lists.
  child->parent_ = this;
  child->AttachManager(Manager());
  children_.push_back(child);
  return children_.size();
}

void UIWindow::AddChildAtBottom(UIWindow* child) {
  if (!child) return;
  child->parent_ = this;
  child->AttachManager(Manager());
  children_.insert(children_.begin(), child);
}

void UIWindow::RemoveChild(UIWindow* child, bool deleteIt) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Done while the child is still linked and alive, so the manager can drop its references before
  // any deletion.
  if (UIWindowMgr* manager = Manager()) manager->ForgetWindow(child);
  children_.erase(it);
  child->parent_ = nullptr;
  if (deleteIt) DestroyWindow(child);
}

void UIWindow::DeleteAllChildren() {
  std::vector<UIWindow*> children;
  // With the list already empty, a child that calls RemoveChild on this window while being
  // destroyed finds nothing and is not deleted twice.
  children.swap(children_);
  for (UIWindow* child : children) DestroyWindow(child);
}

UIWindow* UIWindow::GetRootWindow() {
  UIWindow* w = this;
  while (w->parent_) w = w->parent_;
  return w;
}

void UIWindow::GetAbsolutePos(int* x, int* y) const {
  // Adds to the values passed in, so the caller sets them first. From (0, 0), a window at (10, 5)
  // in a parent at (100, 50) gives (110, 55); starting from a local point converts that point.
  for (const UIWindow* w = this; w; w = w->parent_) {
    *x += w->x_;
    *y += w->y_;
  }
}

bool UIWindow::HasAncestor(const UIWindow* window) const {
  if (!window) return false;
  // Starts at the parent, so a window does not count as its own ancestor.
  for (const UIWindow* w = parent_; w; w = w->parent_)
    if (w == window) return true;
  return false;
}

bool UIWindow::IsSelfOrDescendant(const UIWindow* window) const {
  if (!window) return false;
  if (window == this) return true;
  for (const UIWindow* child : children_)
    if (child->IsSelfOrDescendant(window)) return true;
  return false;
}

UIWindow* UIWindow::FindChildBySerial(uint32_t serial) const {
  // 0 marks a window that has no serial yet, so it must not match one.
  if (serial == 0) return nullptr;
  for (UIWindow* child : children_)
    if (child->serial_ == serial) return child;
  return nullptr;
}

UIWindow* UIWindow::FindPrevFocusable(UIWindow* child) const {
  if (!child || !child->CanTakeFocus()) return nullptr;
  UIWindow* found = nullptr;
  for (UIWindow* w : children_) {
    // Gives the last focusable sibling seen before the child, or null when the child is the first;
    // the search does not wrap round.
    if (w == child) return found;
    if (w->CanTakeFocus()) found = w;
  }
  return nullptr;
}

void UIWindow::InvalidateAll() {
  // Sets the flag directly instead of calling Invalidate, so the mark goes down the tree and not
  // up. Hidden children are skipped together with their subtrees.
  dirty_ = 1;
  Refresh();
  for (UIWindow* child : children_)
    if (child->shown_ == 1) child->InvalidateAll();
}

void UIWindow::SendPageUp() {
  SendMsg(nullptr, WindowMsg::PageUp);
  // A copy, since a message handler may add or remove children. Only direct children are told.
  std::vector<UIWindow*> children = children_;
  for (UIWindow* child : children) child->SendMsg(nullptr, WindowMsg::PageUp);
}

void UIWindow::SendPageDown() {
  SendMsg(nullptr, WindowMsg::PageDown);
  std::vector<UIWindow*> children = children_;
  for (UIWindow* child : children) child->SendMsg(nullptr, WindowMsg::PageDown);
}

void UIWindow::RecordReplayEditTexts() {
  const ui::WindowContext* context = Context();
  UIWindowMgr* manager = Manager();
  if (!context || !manager || !context->replay.IsRecording()) return;
  if (manager->GetBehaviorFlag(6, id_) == 0) return;
  std::vector<std::string> texts;
  for (UIWindow* child : children_) {
    if (child->GetWndKind() != kWndKindEdit) continue;
    auto* edit = dynamic_cast<EditTextParts*>(child);
    // An edit child without EditTextParts still takes an empty entry, because ApplyEditTexts
    // matches texts to children purely by their order.
    texts.push_back(edit ? edit->EditText() : std::string());
  }
  if (texts.empty()) return;
  std::vector<uint8_t> event = replay_events::EditTextsEvent(id_, texts);
  if (!event.empty()) context->replay.RecordEvent(event, false);
}

size_t UIWindow::ApplyEditTexts(const uint8_t* record, size_t size) {
  platform::ByteReader reader(record, size);
  if (reader.U32() == 0) return 0;
  // The whole record is read first: a cut record sets nothing.
  std::vector<std::pair<UIWindow*, std::string>> texts;
  for (UIWindow* child : children_) {
    if (child->GetWndKind() != kWndKindEdit) continue;
    uint32_t length = reader.U32();
    std::span<const uint8_t> bytes = reader.Bytes(length);
    if (!reader.Ok()) return 0;
    // An edit text holds at most 259 bytes.
    if (length != 0) texts.emplace_back(child, std::string(bytes.begin(), bytes.begin() + std::min<size_t>(length, 259)));
  }
  for (auto& [child, text] : texts) {
    if (auto* edit = dynamic_cast<EditTextParts*>(child)) edit->SetText(text);
    child->Invalidate();
  }
  // Two edit children with lengths 3 and 0 take 4 + 4 + 3 + 4 = 15 bytes, which tells the caller
  // where the next data starts.
  return reader.Position();
}
