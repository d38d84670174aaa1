// The field codecs' headers reach every component header, so they see the JSON types as declarations only
// and the library stays in the codecs' and the scene loader's .cpp files; one that includes it stops here.
#include <type_traits>

#include "editing/material_codecs.hpp"
#include "engine/anim/animator_state.hpp"
#include "engine/assets/scene_file.hpp"
#include "engine/audio/audio_codecs.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/layer_mask_codec.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/nav/nav_codecs.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/render_codecs.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/ui_binding.hpp"
#include "packages/cinematic/cinematic_shot.hpp"

namespace {

template <class T, class = void>
constexpr bool kDefined = false;
template <class T>
constexpr bool kDefined<T, std::void_t<decltype(sizeof(T))>> = true;

static_assert(!kDefined<nlohmann::json>,
              "a codec header includes <nlohmann/json.hpp> instead of json_fwd.hpp");

}  // namespace
