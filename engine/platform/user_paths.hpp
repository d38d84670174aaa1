// Where the game keeps the player's files, following the desktop's base-directory conventions.
#pragma once

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/drivingschool, else ~/.local/share/drivingschool (relative names in the variables are
// ignored, as the conventions ask); the current directory's .drivingschool when there is no home at all.
std::filesystem::path defaultDataDirectory();

}  // namespace engine
