// The one translation unit that compiles the glTF parser's implementation.
#define TINYGLTF_IMPLEMENTATION
#include "engine/render/detail/tiny_gltf.hpp"
