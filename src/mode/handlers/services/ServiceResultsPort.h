#pragma once
// What the service-result and content-window handlers ask beyond windows and
// texts: a yes/no question, the extra inventory size, the overweight
// warning's percentage, the end of a modal box and the private airship's texts.
#include <cstdint>
#include <string_view>

class ServiceResultsPort {
 public:
  virtual ~ServiceResultsPort() = default;

  // A yes/no box captioned "메시지", 280 x 120; its answer (182 yes).
  virtual int AskYesNo(std::string_view text) = 0;
  virtual int ExtraInventorySize() = 0;
  virtual void SetExtraInventorySize(int size) = 0;
  // The percentage of the weight limit from which the player is warned.
  virtual void SetOverweightPercent(int32_t percent) = 0;
  // The open modal message box ends with this answer (nothing when none is open).
  virtual void EndModalBox(int answer) = 0;
  // The private airship window (338): a notice text of the map server's
  // answer, and the free pass button's tool tip.
  virtual void AirshipNotice(std::string_view text) = 0;
  virtual void AirshipPassTip(std::string_view text) = 0;
};
