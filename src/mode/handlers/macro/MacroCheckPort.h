#pragma once
// The macro check and the captcha pictures as the map-server handlers reach
// them: the check window's picture and countdown, the preview window's
// picture, the registration's upload and the reporter's candidates.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "mode/router/PortCalls.h"
#include "state/macro/CaptchaPicture.h"

class MacroCheckPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  using Key = state::macro::CaptchaKey;

  // The check window (made when missing) starts a picture; false when it
  // cannot be made.
  virtual bool BeginCheckPicture(const Key& key, uint16_t size) {
    Record("check picture", journal::Field("key", Text(key)), journal::Field("size", size));
    return true;
  }
  // A piece for the check window; true when it completed the picture.
  virtual bool AddCheckPiece(const Key& key, std::span<const uint8_t> piece) {
    Record("check piece", journal::Field("key", Text(key)), journal::Field("bytes", piece.size()));
    return Ask<bool>("check picture complete");
  }
  // A round of the check: the check window is shown, then the round starts
  // with the chances left and the time limit (ms).
  virtual void StartCheckRound(uint8_t chances, uint32_t limitMs) {
    Record("check round", journal::Field("chances", chances), journal::Field("limit", limitMs));
  }
  // The preview window (made when missing) starts a picture.
  virtual bool BeginPreviewPicture(const Key& key, uint16_t size) {
    Record("preview picture", journal::Field("key", Text(key)), journal::Field("size", size));
    return true;
  }
  virtual void AddPreviewPiece(const Key& key, std::span<const uint8_t> piece) {
    Record("preview piece", journal::Field("key", Text(key)), journal::Field("bytes", piece.size()));
  }
  // The registration's picture upload under the server's key (the register
  // window is open).
  virtual void UploadCaptcha(const Key& key) { Record("captcha upload", journal::Field("key", Text(key))); }
  // The registration finished: the register window's OK button comes back.
  virtual void CaptchaRegistered() { RecordLine("captcha registered", "captcha registered"); }
  virtual void AddReportCandidate(int32_t actorId) { Record("report candidate", actorId); }

 protected:
  static std::string Text(const Key& key) {
    char text[12];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", key[0], key[1], key[2], key[3]);
    return text;
  }
};
