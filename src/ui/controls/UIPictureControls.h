#pragma once
// Small controls that show one picture: the render-primitive background
// pictures (UIRPImageWnd behind the character selection and creation
// windows, UIRPImageWnd2 as window 325 behind the login window), the captcha
// picture with its tool tip, and the picture menu (UIImgMenu) whose entries
// are cut from one image with a highlight image per entry.
#include <cstdint>
#include <string>
#include <vector>

#include "resource/BitmapRes.h"
#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;
class UIWindowMgr;

// A picture drawn as textured quads, repeated so that a translucent image
// gains opacity with each copy. It may follow an owner window: once no window
// with the owner's serial number is open any more, it deletes itself.
class UIRPImageWnd : public UIWindow {
 public:
  UIRPImageWnd(std::string image, int repeat) : UIWindow(true), image_(std::move(image)), repeat_(repeat) {}
  void OnProcess() override;
  void OnDraw() override;
  const std::string& Image() const { return image_; }
  int Repeat() const { return repeat_; }
  void FollowOwner(uint32_t serial) { ownerSerial_ = serial; }

 private:
  std::string image_;
  int32_t repeat_;
  uint32_t ownerSerial_ = 0;
};

// Window 325: the login screen's background picture. Message 80 (file name
// text, count) sets the image as SetImage does.
class UIRPImageWnd2 : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::RPImage2;
  UIRPImageWnd2() : UIFrameWnd(true) {}
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void SetImage(const std::string& image, int count);
  bool Ready() const { return ready_ != 0; }
  const std::string& Image() const { return image_; }
  int Count() const { return count_; }

 private:
  std::string image_;
  int32_t count_ = 0;
  uint8_t ready_ = 0;
};

// Queues an image count times at (0, 0) of the window in its own size over
// one untextured quad of the window's size (the UI path of the name is used).
void QueueRepeatedImage(UIWindow& window, const std::string& image, int count);

class UICaptchaImage : public UIWindow {
 public:
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  // The picture from an image file's bytes (by the name's extension); false
  // when they do not decode.
  bool LoadPicture(const char* name, const uint8_t* data, size_t size);
  CBitmapRes& Picture() { return picture_; }
  std::string toolTip;

 private:
  CBitmapRes picture_;
};

// The inventory icon of one item (its fallback the apple's icon), its name as
// a tool tip, and the item-collection window on a right click. The
// illustration variant shows the item's collection picture instead.
class UIStaticItem : public UIWindow {
 public:
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  // Copies the item (or sets its id and identified flag) and creates the
  // control at the size of its picture (the fallback's size when missing).
  void SetItem(const ITEM_INSTANCE& item);
  void SetItemId(int32_t itemId, bool identified);
  const ITEM_INSTANCE& Item() const { return item_; }
  // The picture name of the item and the fallback's.
  virtual std::string PictureName() const;
  virtual std::string FallbackName() const;

 protected:
  const CBitmapRes* Picture() const;
  ITEM_INSTANCE item_;
};

class UIStaticItem_Illust : public UIStaticItem {
 public:
  void OnMouseHover(int, int) override {}
  std::string PictureName() const override;
  std::string FallbackName() const override;
};

// A row or column of entries drawn from one picture ("name.bmp"), the hovered
// entry over it from "name_<index>.bmp"; a click on an enabled entry sends the
// target window message 48 (entry, control id) and closes window 122.
class UIImgMenu : public UIWindow {
 public:
  void Move(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  void OnDraw() override;
  void OnMouseMove(int x, int y) override { OnMouseHover(x, y); }
  void OnMouseHover(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  // As message 34, then the control is created (width + 3) x (height + 3).
  void Create(int width, int height, bool horizontal, int count, const std::string& picture);
  // The entry under a point of the control, or -1.
  int EntryAt(int x, int y) const;
  bool Shifted(int entry) const { return entry >= 0 && size_t(entry) < shift_.size() && shift_[size_t(entry)]; }
  bool Disabled(int entry) const {
    return entry >= 0 && size_t(entry) < disabled_.size() && disabled_[size_t(entry)];
  }

 private:
  int EntryWidth() const;
  int EntryHeight() const;
  int32_t hovered_ = -1;
  uint8_t horizontal_ = 0;
  int32_t count_ = 0;
  std::string background_;
  std::string prefix_;
  int32_t target_ = 10007;
  std::vector<uint8_t> shift_;
  std::vector<uint8_t> disabled_;
};

// Window 325's class in the factory, and the rows of windows 277 and 278 that
// build a background picture behind the window (the picture follows the
// window and goes with it).
void RegisterPictureWindows(WindowRegistry& registry);
// Builds, places and adds a background picture behind a window about to be
// made; call FollowOwner on it with the made window's serial.
UIRPImageWnd* AddBackgroundPicture(UIWindowMgr& manager, const std::string& image, int repeat, int width,
                                   int height, int x, int y);
// Whether the factory would hand back an open window of the id.
bool IsWindowOpen(UIWindowMgr& manager, int id);
