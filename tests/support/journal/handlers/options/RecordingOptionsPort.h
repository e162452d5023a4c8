#pragma once
// OptionsPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/options/OptionsPort.h"

class RecordingOptionsPort : public OptionsPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void SetConfigOption(int kind, int32_t value) override { Record("config option", kind, value); }
  void SetPetAutoFeed(bool on) override { Record("pet auto feed option", on); }
  void SetHomunCheck(bool on) override { Record("homunculus option", on); }
  void SetGraphicOption(bool on) override { Record("graphic option", on); }
  void MapLoadedAck() override { Record("map loaded acknowledged"); }
};
