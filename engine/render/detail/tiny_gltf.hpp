// The glTF parser as this library builds it: pictures are neither decoded nor read from files by the
// parser (the reader does both, so textures are shared and decoded once), and nothing is ever written.
#pragma once

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
