#pragma once
#include "gameplay/traps/HammerTrap.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// Three sticks on one hub; it works as a hammer, only its controller differs.
class TripleStickTrap : public HammerTrap {};

}  // namespace Velmaro::Scripts::GameEntities::Trap
