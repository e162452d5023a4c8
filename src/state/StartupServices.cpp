#include "state/StartupServices.h"

#include "platform/SystemInfo.h"

namespace state {

}  // namespace state
