/*
 * Draws pictures in small windows: repeated background images, a captcha, item icons and an image
 * menu. The drawing handlers work from stored names and flags, so the setters and messages that
 * change these mostly end in Invalidate. Background pictures share QueueRepeatedImage; the item
 * controls look their bitmap up by name each time and fall back to a second name. The menu needs
 * its setup message first, since that sizes the per-entry flags which later messages, drawing and
 * clicks index.
 */
#include "ui/controls/UIPictureControls.h"

#include <algorithm>
#include <cstdio>

#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowId.h"

// The solid quad comes first so that the image copies lie over it. Without a context, or with a
// count of zero or less, only that quad is set.
void QueueRepeatedImage(UIWindow& window, const std::string& image, int count) {
  window.SetSolidQuad(window.GetWidth(), window.GetHeight(), 0);
  const ui::WindowContext* c = window.Context();
  if (!c) return;
  const std::string path = c->resources.GetUIPath(image);
  for (int i = 0; i < count; ++i) window.AddImageQuad(0, 0, path, 0xFFFFFFFF, 0, 0);
}

// ---- UIRPImageWnd ----

void UIRPImageWnd::OnProcess() {
  // Serial 0 means no owner, so the picture stays until something else removes it.
  if (!ownerSerial_) return;
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (m->FindWindowBySerial(ownerSerial_)) return;
  // Clearing the serial first makes later passes return at the top, so the deletion is posted only
  // once.
  ownerSerial_ = 0;
  m->PostDeleteWindow(this);
}

void UIRPImageWnd::OnDraw() { QueueRepeatedImage(*this, image_, repeat_); }

// ---- UIRPImageWnd2 ----

void UIRPImageWnd2::SetImage(const std::string& image, int count) {
  image_ = image;
  count_ = count;
  // Until this is set OnDraw queues nothing at all, not even the solid quad.
  ready_ = 1;
  Invalidate();
}

void UIRPImageWnd2::OnDraw() {
  if (ready_) QueueRepeatedImage(*this, image_, count_);
}

intptr_t UIRPImageWnd2::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message == WindowMsg::SetModeMessage) {
    // a1 carries a pointer to zero-terminated text, which is copied before the call returns. Null
    // keeps the old image, and the message still counts as handled.
    if (const char* name = reinterpret_cast<const char*>(a1)) SetImage(name, static_cast<int>(a2));
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// ---- UICaptchaImage ----

bool UICaptchaImage::LoadPicture(const char* name, const uint8_t* data, size_t size) {
  if (!name || !data) return false;
  const bool ok = picture_.LoadFromBuffer(name, data, size, false);
  // Redraws even after a failed decode, whose result goes back to the caller.
  Invalidate();
  return ok;
}

void UICaptchaImage::OnDraw() { DrawBitmap(0, 0, &picture_, true); }

void UICaptchaImage::OnMouseHover(int, int) { ui_art::ShowTip(*this, toolTip, 0, -20); }

// ---- UIStaticItem ----

std::string UIStaticItem::PictureName() const {
  std::string path;
  if (const ui::WindowContext* c = Context()) c->state.GetItemBmpPath(item_.itemIdText, path, item_.identified != 0);
  return path;
}

std::string UIStaticItem::FallbackName() const { return "유저인터페이스\\item\\사과.bmp"; }

// Both names come from virtual methods, so the illustration variant changes the art without its
// own lookup. An empty name skips the first lookup; the result can still be null when the fallback
// is missing too.
const CBitmapRes* UIStaticItem::Picture() const {
  const std::string name = PictureName();
  if (const CBitmapRes* b = name.empty() ? nullptr : ui_art::Bitmap(*this, name)) return b;
  return ui_art::Bitmap(*this, FallbackName());
}

void UIStaticItem::SetItem(const ITEM_INSTANCE& item) {
  // The item must be stored before Picture() runs, because the name is built from item_. With no
  // bitmap at all the control becomes 24 x 24.
  item_.Assign(item);
  const CBitmapRes* b = Picture();
  Create(b ? b->GetWidth() : 24, b ? b->GetHeight() : 24);
}

void UIStaticItem::SetItemId(int32_t itemId, bool identified) {
  item_.SetItemId(itemId);
  item_.identified = identified ? 1 : 0;
  const CBitmapRes* b = Picture();
  Create(b ? b->GetWidth() : 24, b ? b->GetHeight() : 24);
}

void UIStaticItem::OnDraw() {
  if (const CBitmapRes* b = Picture()) DrawBitmap(0, 0, b, true);
}

void UIStaticItem::OnMouseHover(int, int) {
  std::string name;
  item_.CopyDescName(ItemKinds(), name);
  ui_art::ShowTip(*this, name, 0, -20);
}

void UIStaticItem::OnRBtnDown(int, int) {
  ShowItemDescription(*this, item_);
}

std::string UIStaticItem_Illust::PictureName() const {
  std::string name;
  if (item_.identified) item_.CopyDescName(ItemKinds(), name);
  else item_.CopyUnidentifiedName(ItemKinds(), name);
  // An empty item name must stay empty rather than become a path ending in "\.bmp", so that
  // Picture() goes straight to the fallback.
  return name.empty() ? std::string() : "유저인터페이스\\collection\\" + name + ".bmp";
}

std::string UIStaticItem_Illust::FallbackName() const { return "유저인터페이스\\collection\\사과.bmp"; }

// ---- UIImgMenu ----

void UIImgMenu::Create(int width, int height, bool horizontal, int count, const std::string& picture) {
  // The picture text is only lent for this call; the handler copies it into prefix_. The 3 extra
  // pixels added below are taken off again in EntryWidth, EntryHeight and EntryAt.
  SendMsg(this, WindowMsg::SetupRecord, horizontal, count, reinterpret_cast<intptr_t>(picture.c_str()));
  UIWindow::Create(width + 3, height + 3);
}

int UIImgMenu::EntryWidth() const { return count_ > 0 ? (width_ - 3) / count_ : 0; }
int UIImgMenu::EntryHeight() const { return count_ > 0 ? (height_ - 3) / count_ : 0; }

int UIImgMenu::EntryAt(int x, int y) const {
  if (count_ <= 0 || !(0 < x && x < width_ - 3 && 0 < y && y < height_ - 3)) return -1;
  const int step = horizontal_ ? EntryWidth() : EntryHeight();
  if (step <= 0) return -1;
  // The division drops the remainder, so the last pixels could give an index one too high. Created
  // 100 wide with 3 entries, width_ is 103 and the step 33; x = 99 gives 99 / 33 = 3, held to
  // entry 2.
  return std::min((horizontal_ ? x : y) / step, count_ - 1);
}

void UIImgMenu::OnMouseHover(int x, int y) {
  const int entry = EntryAt(x, y);
  // Mouse moves arrive here too, so a redraw is asked for only when the entry changes.
  if (entry != hovered_) {
    hovered_ = entry;
    Invalidate();
  }
}

void UIImgMenu::OnSetCursor(int, int) { ui_art::SetCursor(*this, 2); }

void UIImgMenu::OnDraw() {
  FillRect(0, 0, width_, height_, 0x99A8AC);
  if (const CBitmapRes* bg = ui_art::Bitmap(*this, background_)) DrawBitmap(1, 1, bg, false);
  if (hovered_ < 0 || Disabled(hovered_)) return;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "_%d.bmp", hovered_);
  // A shifted entry's highlight moves 3 pixels along the menu's direction. In a column with entry
  // height 20, shifted entry 2 is drawn at y = 1 + 3 + 2 * 20 = 44.
  const int shift = Shifted(hovered_) ? 3 : 0;
  const CBitmapRes* lit = ui_art::Bitmap(*this, prefix_ + suffix);
  if (!lit) return;
  if (horizontal_) DrawBitmap(1 + shift + hovered_ * EntryWidth(), 1, lit, false);
  else DrawBitmap(1, 1 + shift + hovered_ * EntryHeight(), lit, false);
}

void UIImgMenu::OnLBtnUp(int x, int y) {
  // The release point alone decides the entry, whatever was hovered before. Releasing outside or
  // on a disabled entry leaves the menu open.
  hovered_ = EntryAt(x, y);
  if (hovered_ < 0 || Disabled(hovered_)) return;
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (UIWindow* target = m->GetWindow(target_)) target->SendMsg(this, WindowMsg::MenuCommand, hovered_, id_);
  // Comes last, after hovered_ and id_ have been read for the message. The menu closes even when
  // the target window does not exist.
  m->DeleteWindow(WindowId::ImageMenu);
}

intptr_t UIImgMenu::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  switch (message) {
    case WindowMsg::SetupRecord: {
      horizontal_ = a1 != 0;
      count_ = std::max<int>(0, static_cast<int>(a2));
      const char* name = reinterpret_cast<const char*>(a3);
      prefix_ = name ? name : "";
      background_ = prefix_ + ".bmp";
      // Both flag lists get exactly count_ entries, all cleared, so shift and disable messages
      // must follow the setup. The hovered index is reset too, as it may lie beyond the new count.
      shift_.assign(size_t(count_), 0);
      disabled_.assign(size_t(count_), 0);
      hovered_ = -1;
      Invalidate();
      return 0;
    }
    case WindowMsg::SetTarget:
      target_ = static_cast<int32_t>(a1);
      return 0;
    case WindowMsg::SelectQuest:
      SetId(static_cast<int32_t>(a1));
      return 0;
    case WindowMsg::MenuShift:
    case WindowMsg::MenuDisabled:
      // Entries are numbered from 1 here but from 0 in the command sent on a click: a1 = 1 changes
      // entry 0. Numbers outside 1 to count_ are ignored.
      if (a1 >= 1 && a1 <= count_) (message == WindowMsg::MenuShift ? shift_ : disabled_)[size_t(a1 - 1)] = a2 != 0;
      return 0;
    default: return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- the factory ----

bool IsWindowOpen(UIWindowMgr& manager, int id) {
  // Ids that have a named pointer are looked up through it, the others through the manager's
  // general lookup.
  return (manager.HasNamedPointer(id) ? manager.NamedWindow(id) : manager.GetWindow(id)) != nullptr;
}

UIRPImageWnd* AddBackgroundPicture(UIWindowMgr& manager, const std::string& image, int repeat, int width,
                                   int height, int x, int y) {
  // The new picture has owner serial 0, so OnProcess leaves it alone until the caller uses
  // FollowOwner.
  auto* picture = new UIRPImageWnd(image, repeat);
  manager.Adopt(picture);
  picture->Create(width, height);
  picture->Move(x, y);
  manager.AddWindow(picture);
  return picture;
}

void RegisterPictureWindows(WindowRegistry& registry) {
  // The window starts without an image and draws nothing until SetImage or its message supplies
  // one.
  registry.RegisterClass("UIRPImageWnd2", [](int) -> UIWindow* { return new UIRPImageWnd2(); });
}
