/*
 * Journals map marks, rankings, unit talk and other server notices, mostly as a name followed by
 * bare values. The ignore target and the agency party master are questions to the journal.
 */
#pragma once
// ServerNoticePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/notices/ServerNoticePort.h"

class RecordingServerNoticePort : public ServerNoticePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void SetBossMark(int32_t x, int32_t y) override { Record("boss mark", x, y); }
  void SetMinimapMark(uint32_t id, int32_t x, int32_t y) override { Record("minimap mark", id, x, y); }
  void SetScriptMark(int number, int32_t x, int32_t y, int32_t type, uint32_t colour) override {
    // The number and position go in bare, the type gets a label, and the colour is wrapped in
    // journal::Hex instead of being passed as a plain number.
    Record("script mark", number, x, y, journal::Field{"type", type}, journal::Hex{colour, 8});
  }
  void RemoveScriptMark(int number) override { Record("script mark removed", number); }
  void ShowRankingDisplay(std::span<const uint8_t> record) override {
    // The record's contents are not shown, just its length in bytes.
    Record("ranking display", static_cast<int>(record.size()));
  }
  void SetStatWithBonus(uint32_t kind, int32_t value, int32_t bonus) override {
    Record("stat with bonus", kind, value, bonus);
  }
  void UnitTalk(uint32_t unitId, std::string_view text) override { Record("unit talk", unitId, text); }
  std::string IgnoreTarget() override { return Ask<std::string>("ignore target"); }
  bool AgencyPartyMaster() override { return Ask<bool>("agency party master"); }
  void ForgetAgencyEntry(uint32_t id) override { Record("agency entry forgotten", id); }
  void SetCellType(int x, int y, int32_t type) override { Record("cell type", x, y, type); }
};
