#pragma once
// The macro check and the captcha pictures as the map-server handlers reach
// them: the check window's picture and countdown, the preview window's
// picture, the registration's upload and the reporter's candidates.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "state/macro/CaptchaPicture.h"

class MacroCheckPort {
 public:
  virtual ~MacroCheckPort() = default;
  using Key = state::macro::CaptchaKey;

  // The check window (made when missing) starts a picture; false when it
  // cannot be made.
  virtual bool BeginCheckPicture(const Key& key, uint16_t size) = 0;
  // A piece for the check window; true when it completed the picture.
  virtual bool AddCheckPiece(const Key& key, std::span<const uint8_t> piece) = 0;
  // A round of the check: the check window is shown, then the round starts
  // with the chances left and the time limit (ms).
  virtual void StartCheckRound(uint8_t chances, uint32_t limitMs) = 0;
  // The preview window (made when missing) starts a picture.
  virtual bool BeginPreviewPicture(const Key& key, uint16_t size) = 0;
  virtual void AddPreviewPiece(const Key& key, std::span<const uint8_t> piece) = 0;
  // The registration's picture upload under the server's key (the register
  // window is open).
  virtual void UploadCaptcha(const Key& key) = 0;
  // The registration finished: the register window's OK button comes back.
  virtual void CaptchaRegistered() = 0;
  virtual void AddReportCandidate(int32_t actorId) = 0;
};
