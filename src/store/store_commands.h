#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver's store command: the open store panel, the overlay, the
// per-product records, the sandbox's open confirmation and its purchases.
void RegisterStoreCommands(engine::Driver& driver);

}  // namespace tumo
