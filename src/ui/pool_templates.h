#pragma once

#include "ui/object_pool.h"

namespace tumo {

// The game's pool templates, one per ObjectType and VFXType value. Kinds
// whose screens are not built yet stand in as placeholders of their size.
PoolTemplates DefaultPoolTemplates();

}  // namespace tumo
