#pragma once
// Screenshot sharing. The posting window (282) takes a screenshot of the
// whole screen or of a dragged area, saves it as a JPEG file under the
// screenshot folder, shows it scaled down above a comment editor of 140
// characters and hands comment and picture to the web service. The capture
// window (283) covers the screen with a dark layer in which the player drags
// the area (or takes the whole screen at the first mouse move) and hands it
// to the posting window. The picture is read from a frame drawn after the
// capture window went away and the posting window was hidden, so neither
// shows in it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/sns/SnsWindowPorts.h"

class CBitmapRes;
class CWebBrowser;
class UIBitmapButton;
class UICheckBox;
class UIWindowMgr;
class WindowRegistry;

// The comment editor's bar: 5-pixel arrows, the editor's background and the
// thumb picture, drawn only while there is something to scroll.
class UITwitterScrollBar : public UIScrollBar {
 public:
  UITwitterScrollBar() { arrowSize = 5; }
  void OnDraw() override;
  uint32_t background = 0xFFF7CEBD;  // 0x00BBGGRR once the editor's is given
};

// The comment editor: the characters left drawn in its lower right corner,
// its own bar 5 pixels from the right edge.
class UITwitterEditCtrl3 : public UIEditCtrl3 {
 public:
  void OnDraw() override;
  // 140 less the length of the text.
  int CharactersLeft() const;
  // The bar takes the editor's background colour.
  void SyncScrollBarColour();

 protected:
  UIScrollBar* MakeScrollBar(int width, int height) override;
  int ScrollBarInset() const override { return 5; }
};

// The base of the posting windows: the area to capture and the saved picture.
class UIConnectSnsWnd : public UIFrameWnd {
 public:
  CaptureRect captureRect;
  const std::string& ImagePath() const { return imagePath_; }

 protected:
  std::string imagePath_;
};

class UIConnectTwitterWnd : public UIConnectSnsWnd {
 public:
  static constexpr int kWindowId = 282;
  static constexpr int kCloseId = 196, kFullCaptureId = 184, kAreaCaptureId = 185, kSendId = 340, kConnectId = 208;
  static constexpr int kCommentLimit = 140;
  static constexpr int kMargin = 9, kButtonStrip = 29, kEditorInset = 2, kEditorHeight = 82;
  // The sign-in browser's size at most (the screen's when it is smaller).
  static constexpr int kSignInWidth = 620, kSignInHeight = 850;

  explicit UIConnectTwitterWnd(SnsWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Lays the window out around a preview of a picture of that size (fitted
  // to 582 x 436, at least 300 x 226) and centres it on the screen.
  void SizeForImage(int width, int height);
  // Takes the screenshot of the capture rectangle: with no area the window
  // just shows again; otherwise the picture is read from the next frame drawn.
  void CaptureScreenshot();
  // Sets the connect box without a notification.
  void SetConnectedCheck(bool connected);
  void Post();

  UITwitterEditCtrl3* Editor() const { return editor_; }
  UICheckBox* ConnectBox() const { return connect_; }
  bool CapturePending() const { return pending_; }
  const CBitmapRes* Picture() const { return picture_.get(); }
  // The preview's size (the capture's size fitted), 0 x 0 without a picture.
  int PreviewWidth() const { return previewWidth_; }
  int PreviewHeight() const { return previewHeight_; }

 private:
  void StartCapture(int mode);
  void TakePicture();
  void OnConnectBox();
  CWebBrowser* SignInBrowser();
  int EditorTop() const;
  std::vector<std::string> CautionLines() const;
  int CautionHeight() const;
  void Line(const std::string& text, uint32_t colour);

  SnsWindowData& data_;
  UIBitmapButton* close_ = nullptr;
  UITwitterEditCtrl3* editor_ = nullptr;
  UIBitmapButton* fullCapture_ = nullptr;
  UIBitmapButton* areaCapture_ = nullptr;
  UIBitmapButton* send_ = nullptr;
  UICheckBox* connect_ = nullptr;
  std::shared_ptr<CBitmapRes> picture_;
  int previewWidth_ = 0, previewHeight_ = 0;
  // A picture to read once a frame drawn after the hand-over has been shown
  // (the frame shown at the hand-over still holds the capture layer); the
  // frame count then, and the steps waited (a screen that shows no frame
  // for this long is read as it is).
  static constexpr int kMaxWaitSteps = 240;
  bool pending_ = false;
  int64_t pendingFrom_ = 0;
  int waitSteps_ = 0;
  bool firstDraw_ = true;
};

// The dark layer in which the area is picked.
class UIControlRectWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 283;
  static constexpr int kDragArea = 1, kWholeScreen = 2;

  void OnCreate(int width, int height) override { (void)width, (void)height; }
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnSetCursor(int x, int y) override;

  // Starts picking in a mode (1 drag an area, 2 the whole screen).
  void Start(int mode);

  int32_t mode = 0;
  bool Dragging() const { return dragging_; }

 private:
  bool dragging_ = false;
  int32_t startX_ = 0, startY_ = 0, mouseX_ = 0, mouseY_ = 0;
};

// Whether the posting window is open, and the hand-over of an area to it.
class ConnectSns {
 public:
  explicit ConnectSns(UIWindowMgr& windows) : windows_(windows) {}
  bool IsWindowClosed();
  // Closes the capture window; while the posting window is open, captures
  // the area into it.
  void CaptureInto(const CaptureRect& area);

 private:
  UIWindowMgr& windows_;
};

void RegisterSnsWindows(WindowRegistry& registry, SnsWindowData* data);
