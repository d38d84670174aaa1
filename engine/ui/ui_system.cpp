// The UI's place in the frame.
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/text.hpp"

namespace engine {

UiSystem::UiSystem(EngineContext& context) : context_(context) {
    context.provide<UiSystem>(this);
}
UiSystem::~UiSystem() {
    context_.withdraw(this);
}
UiSystem* UiSystem::current() {
    return findInCurrentContext<UiSystem>();
}

bool UiSystem::rebuild() {
    return tree_.update(context_.runtime().scene());
}

void UiSystem::beginFrame() {
    // A tree built anew is laid out when the frame draws its UI; meanwhile, while the scene updates and
    // renders, workers bake the font atlases its labels will ask for.
    if (rebuild()) bakeFontsAhead();
    if (EventSystem* events = EventSystem::current(); events && events->isActiveAndEnabled())
        events->process();
}

void UiSystem::bakeFontsAhead() const {
    // Labels share a handful of sizes: each is handed to the font once.
    std::vector<int> sizes;
    for (const UiTree::Layer& layer : tree_.layers()) {
        for (std::size_t i = layer.begin; i < layer.end; ++i) {
            const auto* text = dynamic_cast<const Text*>(tree_.elements()[i].graphic.get());
            if (!text) continue;
            const int size = text->atlasPixelSize(layer.scale);
            if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
        }
    }
    for (int size : sizes) Font::standard().bakeAhead(size);
}

void UiSystem::drawUi() {
    rebuild();
    tree_.draw(list_);
}

void UiSystem::afterGui() {
    UiDrawList gui = Gui::takeDrawList();
    list_.quads.insert(list_.quads.end(), std::make_move_iterator(gui.quads.begin()),
                       std::make_move_iterator(gui.quads.end()));
    if (RenderBackend* backend = RenderBackend::current()) backend->drawUi(list_);
}

}  // namespace engine
