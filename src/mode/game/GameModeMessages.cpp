#include "mode/game/GameModeMessages.h"

#include <cstdint>

GameMsgGroup GameMsgGroupOf(int message) {
  // One letter per message 1..329: B base mode, 0 nothing, C chat, I items,
  // S shops, K skills and camera, P party, guild and companions, O the rest.
  static constexpr char kGroups[] =
      "OBBKKCCBOOCPPOOIIIIIIOOPOOIBOOKOKSS0SSBOOOPPPPPPII"
      "IIIIIIIPPPPPPPPCKBKKKKOOOIIIIOSSSS0KIOOOOOKKKOK0OO"
      "PPPPPPPBPPPPKPPCCPPPIKOOPBOOCIKBBIKIKKKPOOOOOOOPPP"
      "CCOKOOOO00OBOOC0PPOPPPPOPOPPPBBOBPOPBBPPOIIOOOOOBB"
      "BBBBBBOBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBOOBBSO"
      "BBOCBOBBPPOSSSSSSPOOSSSOOOOOOOOOBBPPPBCBOOII0SSSSB"
      "SIIIIOOSOOOOIOOOOOOOSOSBIOBB0";
  static_assert(sizeof kGroups == 330, "one letter per message 1..329");
  if (static_cast<uint32_t>(message - 1) >= 329u) return GameMsgGroup::kBase;
  switch (kGroups[message - 1]) {
    case '0': return GameMsgGroup::kNone;
    case 'C': return GameMsgGroup::kChat;
    case 'I': return GameMsgGroup::kItem;
    case 'S': return GameMsgGroup::kShop;
    case 'K': return GameMsgGroup::kSkill;
    case 'P': return GameMsgGroup::kSocial;
    case 'O': return GameMsgGroup::kOther;
    default: return GameMsgGroup::kBase;
  }
}
