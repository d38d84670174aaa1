// Reading a stored car-option index for a list of the scene: an index the list does not hold is served as
// the first entry, with one warning line, and the stored value is left as it is.
#pragma once

#include <string>

namespace frontend {

// The stored value of `key` when it lies in 0..count-1, else 0. `count` must be at least 1.
int storedIndex(const std::string& key, int count);

}  // namespace frontend
