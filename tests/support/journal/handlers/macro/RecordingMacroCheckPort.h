/*
 * Journals the macro check and its preview as they arrive in pieces, with the key as hex text and
 * picture data as byte counts. Both Begin methods accept at once by returning true, whereas
 * AddCheckPiece leaves completion to the journal.
 */
#pragma once
// MacroCheckPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/macro/MacroCheckPort.h"

class RecordingMacroCheckPort : public MacroCheckPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool BeginCheckPicture(const Key& key, uint16_t size) override {
    Record("check picture", journal::Field("key", Text(key)), journal::Field("size", size));
    return true;
  }
  bool AddCheckPiece(const Key& key, std::span<const uint8_t> piece) override {
    Record("check piece", journal::Field("key", Text(key)), journal::Field("bytes", piece.size()));
    // No bytes are added up here; the journal decides which piece completes the picture. The piece
    // is recorded before the question.
    return Ask<bool>("check picture complete");
  }
  void StartCheckRound(uint8_t chances, uint32_t limitMs) override {
    Record("check round", journal::Field("chances", chances), journal::Field("limit", limitMs));
  }
  bool BeginPreviewPicture(const Key& key, uint16_t size) override {
    Record("preview picture", journal::Field("key", Text(key)), journal::Field("size", size));
    return true;
  }
  void AddPreviewPiece(const Key& key, std::span<const uint8_t> piece) override {
    // Unlike a check piece, a preview piece asks nothing about completion.
    Record("preview piece", journal::Field("key", Text(key)), journal::Field("bytes", piece.size()));
  }
  void UploadCaptcha(const Key& key) override { Record("captcha upload", journal::Field("key", Text(key))); }
  void CaptchaRegistered() override { RecordLine("captcha registered", "captcha registered"); }
  void AddReportCandidate(int32_t actorId) override { Record("report candidate", actorId); }

 protected:
  static std::string Text(const Key& key) {
    char text[12];
    // Two digits per element keep leading zeros: 1, 171, 0, 16 gives "01AB0010". Eight digits and
    // the terminator fit in the 12 characters.
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", key[0], key[1], key[2], key[3]);
    return text;
  }
};
