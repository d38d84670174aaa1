// ChangebackgroudImages: the mode panel's carousel. Every 2 seconds it shows the next entry's background,
// picture and OK button alone, and copies the first three entries' objective and name into two labels.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/list.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class ChangebackgroudImages : public engine::Behaviour {
public:
    engine::List<engine::Ref<engine::GameObject>> changesImagesDisplay;
    engine::List<engine::Ref<engine::GameObject>> modeImages;
    // Child 0 holds the mode's objective text, child 1 its name; entries 0..2 are read.
    engine::List<engine::Ref<engine::GameObject>> modebtn;
    engine::List<engine::Ref<engine::GameObject>> okbtn;
    engine::Ref<engine::Text> objectivetext;
    engine::Ref<engine::Text> modename;

    void start() override;

    void OnOkeyBtn(int n);
    void stopFun();

    int shownIndex() const { return currentIndex; }

    static void describe(engine::TypeInfo<ChangebackgroudImages>& t);

private:
    engine::Routine carousel();
    void setEntry(int i, bool shown);

    int currentIndex = 0;
};

}  // namespace frontend
