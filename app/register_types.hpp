// Every component type the game's scenes may name, registered in one place before the first scene loads.
#pragma once

namespace app {

void registerAllTypes();

}  // namespace app
