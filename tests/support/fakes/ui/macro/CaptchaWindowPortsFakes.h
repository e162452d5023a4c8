#pragma once
// The neutral answers of the ports of ui/macro/CaptchaWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/macro/CaptchaWindowPorts.h"

class FakeCaptchaFiles : public CaptchaFiles {
 public:
  std::string Folder() override { return "captcha\\"; }
  std::vector<std::string> Pictures() override { return {}; }
  std::optional<std::vector<uint8_t>> Read(const std::string& name) override {
    (void)name;
    return std::nullopt;
  }
  void StartUpload(const state::macro::CaptchaKey& key, std::span<const uint8_t> picture) override {
    (void)key;
    (void)picture;
  }
};
