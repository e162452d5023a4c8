/*
 * Records the entry queue's changes and sounds, and asks the journal for the entry now current.
 * FindCurrentByName only records the search; its outcome reaches the handler through
 * CurrentDisplayName.
 */
#pragma once
// EntryQueuePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/entryqueue/EntryQueuePort.h"

class RecordingEntryQueuePort : public EntryQueuePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void SetQueued(bool queued) override { Record("queue queued", queued); }
  // An empty optional means there is no current entry, which is not the same as an entry with an
  // empty name.
  std::optional<std::string> CurrentDisplayName() override { return Ask<std::optional<std::string>>("queue current"); }
  void FindCurrentByName(std::string_view name) override { Record("queue find", name); }
  void ClearCurrent() override { RecordLine("queue current cleared", "queue current cleared"); }
  void SetNotifiedName(std::string_view name) override { Record("queue notified name", name); }
  void SetNotifiedSecondName(std::string_view name) override { Record("queue notified second name", name); }
  void ShowStandByInfo(std::string_view name, int32_t position) override {
    Record("queue stand-by info", name, position);
  }
  void PlayWave(std::string_view wave) override { Record("queue sound", wave); }
};
