#pragma once
// The neutral answers of the ports of ui/sns/SnsWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/sns/SnsWindowPorts.h"

class FakeSnsWindowData : public SnsWindowData {
 public:
  std::string NextCaptureFile() override { return {}; }
  bool SaveScreenArea(const std::string& file, const CaptureRect& area) override {
    (void)file, (void)area;
    return false;
  }
  int64_t FramesShown() override { return 0; }
  std::shared_ptr<CBitmapRes> LoadPicture(const std::string& file) override {
    (void)file;
    return nullptr;
  }
  bool Connected() override { return false; }
  void SetConnected(bool connected) override { (void)connected; }
  std::string SignInAddress() override { return {}; }
  WebBrowserMap* WebBrowsers() override { return nullptr; }
  bool CanPost() override { return false; }
  void Post(const std::string& text, const std::string& file) override { (void)text, (void)file; }
};
