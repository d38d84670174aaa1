// The whole math library in one include.
#pragma once

#include "engine/math/color.hpp"
#include "engine/math/functions.hpp"
#include "engine/math/geometry.hpp"
#include "engine/math/matrix.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
