#pragma once
// The server's notices in the running client: the bank balance and money,
// NPC sounds, music and books, the server-kept options, the announcements'
// server name and skill-tab marker, the boss mark, the ranking display, stats
// with bonuses, ground-unit texts and cell types.
#include <span>
#include <string>

#include "client/map/ClientMapAccess.h"
#include "mode/handlers/announcements/AnnouncePort.h"
#include "mode/handlers/media/MediaPort.h"
#include "mode/handlers/notices/ServerNoticePort.h"
#include "mode/handlers/options/OptionsPort.h"
#include "mode/handlers/rankings/BankPort.h"

class ClientMapHandlers;

class ClientBank : public BankPort {
 public:
  explicit ClientBank(ClientMapAccess& access) : a_(access) {}
  void SetBankBalance(int64_t balance) override;
  void SetMoney(int32_t money) override;
  void RefreshMoney() override;

 private:
  ClientMapAccess& a_;
};

class ClientMedia : public MediaPort {
 public:
  explicit ClientMedia(ClientMapAccess& access) : a_(access) {}
  void PlayNpcSound(std::string_view wave, uint32_t sourceId) override;
  void PlayWave(std::string_view wave) override;
  void RepeatNpcSound(std::string_view wave, uint32_t sourceId, uint32_t intervalMs) override;
  void StopNpcSound(std::string_view wave) override;
  bool MusicOn() override;
  void PlayNpcMusic(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  void OpenBook(std::string_view bookId, uint32_t page) override;
  int LanguageType() override;
  std::string LanguageFolder() override;
  std::string LocalizedPath(std::string_view name) override;

 private:
  ClientMapAccess& a_;
};

class ClientServerOptions : public OptionsPort {
 public:
  explicit ClientServerOptions(ClientMapAccess& access) : a_(access) {}
  void SetConfigOption(int kind, int32_t value) override;
  void SetPetAutoFeed(bool on) override;
  void SetHomunCheck(bool on) override;
  void SetGraphicOption(bool on) override;
  // Client variable 5 goes back to 0 (the handler then drops the held-back sends).
  void MapLoadedAck() override;

 private:
  ClientMapAccess& a_;
};

class ClientAnnounce : public AnnouncePort {
 public:
  explicit ClientAnnounce(ClientMapAccess& access) : a_(access) {}
  std::string ServerName() override;
  // The skill list's extra tab: the changes it has not shown count as shown.
  void MarkSkillTabSeen() override;

 private:
  ClientMapAccess& a_;
};

// The server's notices; the recruitment agency's results reach the board's manager.
class ClientServerNotices : public ServerNoticePort {
 public:
  explicit ClientServerNotices(ClientMapAccess& access) : a_(access) {}
  void SetBossMark(int32_t x, int32_t y) override;
  static constexpr int32_t kMapMarkFrames = 120;
  void SetMinimapMark(uint32_t id, int32_t x, int32_t y) override;
  // The game mode's compass marks hold the scripts' marks by number; a mark
  // of type 0 lives 15 seconds from the time set, the others stay.
  void SetScriptMark(int number, int32_t x, int32_t y, int32_t type, uint32_t colour) override;
  void RemoveScriptMark(int number) override;
  void ShowRankingDisplay(std::span<const uint8_t> record) override;
  void SetStatWithBonus(uint32_t kind, int32_t value, int32_t bonus) override;
  void UnitTalk(uint32_t unitId, std::string_view text) override;
  void SetCellType(int x, int y, int32_t type) override;
  // The name the player's last whisper block or allow command named.
  std::string IgnoreTarget() override;
  // The player leads a party; a forgotten entry is withdrawn from the board.
  bool AgencyPartyMaster() override;
  void ForgetAgencyEntry(uint32_t id) override;
  // The bonuses of the trait stats 219 to 224 (the client state's status record).
  int32_t TraitBonus(int index) const;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterServerNotices(ClientMapHandlers& map);
