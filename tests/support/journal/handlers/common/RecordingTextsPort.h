/*
 * Answers text lookups from the journal instead of from the client's tables. It writes no lines of
 * its own, and the arguments of a call are part of the question.
 */
#pragma once
// TextsPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/common/TextsPort.h"

class RecordingTextsPort : public TextsPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  std::string Msg(int number) override { return Ask<std::string>("message", number); }
  bool FilterBadWords(std::string& text) override {
    // Without a value the text stays untouched and the result is false. With one, even an empty
    // one, it replaces the text and the result is true. The view passed here points into text, so
    // text may change only after the question is answered.
    std::optional<std::string> filtered = Ask<std::optional<std::string>>("bad words", std::string_view(text));
    if (!filtered) return false;
    text = *std::move(filtered);
    return true;
  }
  std::string ItemName(uint32_t itemId, bool identified) override {
    return Ask<std::string>("item name", itemId, identified);
  }
  std::string SkillName(int skillId) override { return Ask<std::string>("skill name", skillId); }
  std::string JobName(int job) override { return Ask<std::string>("job name", job); }
  std::string CCode(uint32_t number) override { return Ask<std::string>("character code", number); }
  std::string DecodeLinkText(std::string_view text) override {
    // The input itself is the fallback answer, so a test that doesn't care about links gets its
    // text back unchanged.
    return AskOr<std::string>(std::string(text), "decode link", text);
  }
  std::string ShowNaviLink(std::string_view text) override {
    return AskOr<std::string>(std::string(text), "navigation link", text);
  }
};
