// Storage of the shared ring directions; zero until the first ring drawing.
#include "gizmo/cur_vectors.hpp"

namespace gizmo {

engine::Vector3 CurVectors::uForward{0, 0, 0};
engine::Vector3 CurVectors::rForward{0, 0, 0};
engine::Vector3 CurVectors::fForward{0, 0, 0};

}  // namespace gizmo
