#include "ui/guild/UIGuildWindows.h"

#include "ui/guild/UIGuildInfoPage.h"
#include "ui/guild/UIGuildListPages.h"
#include "ui/guild/UIGuildMemberPage.h"
#include "ui/guild/UIGuildNoticePage.h"
#include "ui/guild/UIGuildPositionPage.h"
#include "ui/guild/UIGuildSkillPage.h"
#include "ui/guild/UIGuildStorageLogWnd.h"
#include "ui/manager/WindowParts.h"

namespace ui::guild {

std::span<const GuildTabRow> GuildTabRows() {
  // A page added later adds its row here.
  static const GuildTabRow kRows[] = {
      {"UIGuildInfoManageWnd", &MakeInfoPage},
      {"UIGuildMemberManageWnd", &MakeMemberPage},
      {"UIGuildPositionManageWnd", &MakePositionPage},
      {"UIGuildSkillWnd", &MakeSkillPage},
      {"UIGuildBanishedMemberWnd", &MakeBanishedPage},
      {"UIGuildNoticeWnd", &MakeNoticePage},
      {"UIGuildTotalInfoWnd", &MakeRankingPage},
  };
  return kRows;
}

}  // namespace ui::guild

void RegisterGuildWindows(WindowRegistry& registry, ui::GuildWindowData* data) {
  if (!data) return;
  for (const ui::guild::GuildTabRow& row : ui::guild::GuildTabRows())
    registry.RegisterClass(row.className,
                           [data, make = row.make](int) -> UIWindow* { return new UIGuildWnd(*data, make(*data)); });
  RegisterGuildStorageLogWindow(registry, data);
}
