#pragma once
// What the screenshot-sharing windows ask of the running client: a file name
// for the next capture, the capture of a screen area of the last drawn frame
// as a JPEG file, the saved picture read back for the preview, the run's
// connected flag, the sign-in page's address and the in-game browsers that
// show it, and the upload of a post.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/core/WindowContext.h"

class CBitmapRes;
class WebBrowserMap;

// A screen area: left and top inside, right and bottom outside.
struct CaptureRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool operator==(const CaptureRect&) const = default;
};

class SnsWindowData : public ui::WindowPort {
 public:
  // The file of the next capture under the screenshot folder (made when
  // missing); empty when the folder cannot be made.
  virtual std::string NextCaptureFile() = 0;
  // Writes the area of the last drawn frame as a JPEG file; false when there
  // is no frame to read or the file cannot be written.
  virtual bool SaveScreenArea(const std::string& file, const CaptureRect& area) = 0;
  // The number of frames drawn and shown so far (it only grows).
  virtual int64_t FramesShown() = 0;
  // The saved picture read back (null when it cannot be read).
  virtual std::shared_ptr<CBitmapRes> LoadPicture(const std::string& file) = 0;
  // Whether the account is connected to the social network (for the run).
  virtual bool Connected() = 0;
  virtual void SetConnected(bool connected) = 0;
  // The web service's sign-in page for the account ("" without a service).
  virtual std::string SignInAddress() = 0;
  // The in-game browsers (null: none).
  virtual WebBrowserMap* WebBrowsers() = 0;
  // Whether the web service takes uploads.
  virtual bool CanPost() = 0;
  // Queues the upload of the comment and the picture; the window does not wait.
  virtual void Post(const std::string& text, const std::string& file) = 0;
};
