/*
 * Builds log records from chat bans and picks the message for the outcome of a lift. The caller
 * supplies the time and the target, so nothing here reads the clock or the world.
 */
#include "client/chatban/ClientChatBanLog.h"

namespace chat_ban {

bool RecordGiven(state::ChatBanLog& log, uint32_t actorId, int32_t minutes, const std::optional<Target>& target,
                 std::string_view server, const std::tm& now) {
  if (!target) return false;
  state::ChatBanRecord record;
  record.actorId = static_cast<int32_t>(actorId);
  record.charId = target->charId;
  record.minutes = minutes;
  // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is packed as
  // January 2024.
  record.date = state::ChatBanLog::PackDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
  record.time = state::ChatBanLog::PackTime(now.tm_hour, now.tm_min, now.tm_sec);
  record.target = target->name;
  record.server = std::string(server);
  log.Add(std::move(record));
  return true;
}

std::string_view LiftedText(state::ChatBanLog::RemoveResult result) {
  switch (result) {
    case state::ChatBanLog::RemoveResult::NoRecord:
      return "채팅 로그 삭제 실패 : 채팅 금지를 준 기록이 없습니다.";
    case state::ChatBanLog::RemoveResult::ShorterThanBan:
      return "채팅 로그 삭제 안함 : 마이너스 된 시간이 기존의 채팅 금지 시간보다 짧습니다.";
    case state::ChatBanLog::RemoveResult::Removed:
      return "채팅 로그 삭제 성공";
  }
  // Reached just for a value outside the three results; the text is then empty.
  return {};
}

}  // namespace chat_ban
