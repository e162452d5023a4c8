#pragma once
// Item reform in the running client: the map server's opening and answer
// reach the reform window; the window family owns the reform tables (read by
// the start-up chain's load step, or on the first opening without it).
#include <functional>
#include <memory>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/reform/ReformPort.h"
#include "ui/reform/UIItemReformWnd.h"

class ClientMapHandlers;
class WindowRegistry;
struct RunRecord;
struct WindowsRecord;

class ClientReformWindows : public ReformWindowData, public ClientWindowFamilyFacts {
 public:
  using TablesMaker = std::function<std::unique_ptr<CItemReformMgr>()>;
  explicit ClientReformWindows(TablesMaker make) : make_(std::move(make)) {}
  // The tables, made and read once on the first call.
  const CItemReformMgr* Reforms() override;

 private:
  TablesMaker make_;
  std::unique_ptr<CItemReformMgr> tables_;
};

class ClientReform : public ReformPort {
 public:
  explicit ClientReform(ClientMapAccess& access) : a_(access) {}
  bool IsReformItem(uint32_t itemId) override;
  void FillReform(uint32_t itemId) override;
  void ShowReformNotice(std::string_view text) override;
  void ShowMadeItem(uint16_t index) override;

 private:
  ClientMapAccess& a_;
};

void RegisterReform(ClientMapHandlers& map);
std::unique_ptr<ClientWindowFamilyFacts> RegisterReformWindowFamily(RunRecord& run, WindowsRecord& windows,
                                                                    WindowRegistry& registry);
