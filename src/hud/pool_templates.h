#pragma once

#include "widgets/object_pool.h"

namespace tumo {

// The game's pool templates, one per ObjectType and VFXType value. Kinds
// whose screens are not built yet stand in as placeholders of their size, and
// so do the kinds built by the subsystems above the pool (the waiting-event
// log, the language rows): the game sets their own templates over these.
PoolTemplates DefaultPoolTemplates();

}  // namespace tumo
