#include "client/mail/ClientMailWindows.h"

#include <ctime>

#include "client/ClientObjects.h"
#include "state/ClientState.h"
#include "state/queries/StateLookups.h"
#include "ui/mail/UIQydexInboxWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "platform/WallClock.h"

namespace {

// The item box, upgrade box, enchanting and item-reform windows.
constexpr int kItemWorkWindows[] = {290, 302, 347, 348};

}  // namespace

state::MailBoxes* ClientMailWindows::Boxes() { return &state_.Mail().boxes; }

int64_t ClientMailWindows::Now() { return platform::GetWallSeconds(); }

bool ClientMailWindows::ItemWorkOpen() {
  for (int id : kItemWorkWindows)
    if (windows_.GetWindow(id)) return true;
  return false;
}

bool ClientMailWindows::KnownName(std::string_view name) { return state_.IsInNameList(name) || state_.IsKnownName(name); }

std::string ClientMailWindows::JobName(int job) { return state_.GetJobName(job, state_.Character().sex); }

std::string ClientMailWindows::CharacterCode(int32_t charId) { return MakeCCodeText(static_cast<uint32_t>(charId)); }

ITEM_INSTANCE ClientMailWindows::MailAttachment(int slot) { return state_.GetMailAttachment(slot); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterMailWindowFamily(ServicesRecord& services, WindowsRecord& windows,
                                                                  WindowRegistry& registry) {
  auto facts = std::make_unique<ClientMailWindows>(*services.state_, *windows.windowMgr_);
  RegisterMailWindows(registry, facts.get());
  // The items of a letter not sent go back to the inventory.
  windows.windowMgr_->SetCloseHooks(
      WindowId::QydexCompose, CloseHooks{[&services](UIWindowMgr&) { services.state_->ReturnMailAttachments(); }, {}});
  // The items of a mail read go with its contents window; a letter being
  // written keeps its own.
  windows.windowMgr_->SetCloseHooks(WindowId::QydexContents, CloseHooks{[&services](UIWindowMgr&) {
                                      CClientState& state = *services.state_;
                                      if (state.Mail().openedMailItems) state.ClearMailAttachments();
                                    },
                                                                        {}});
  return facts;
}
