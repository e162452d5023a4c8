#pragma once
// What the captcha registration window reads of the client: the folder of
// pictures under the game folder (its shown path, its bitmap names and a
// file's bytes) and the upload of a compressed picture under the server's key.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/macro/CaptchaPicture.h"
#include "ui/core/WindowContext.h"

class CaptchaFiles : public ui::WindowPort {
 public:
  // The folder as the window shows it ("<game folder>\captcha\").
  virtual std::string Folder() = 0;
  // The names of the folder's "*.bmp" files, in the order listed.
  virtual std::vector<std::string> Pictures() = 0;
  // A picture file's bytes by its name in the folder; nullopt when it cannot
  // be read.
  virtual std::optional<std::vector<uint8_t>> Read(const std::string& name) = 0;
  // Sends the compressed picture to the map server in pieces under the key.
  virtual void StartUpload(const state::macro::CaptchaKey& key, std::span<const uint8_t> picture) = 0;
};
