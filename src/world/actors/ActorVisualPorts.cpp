#include "world/actors/ActorVisualPorts.h"

#include "world/view/GameObject.h"

// Out of line: the empty answer destroys a render object, which the header
// only names.
