// GamManager: the gameplay scene's manager. It sets the scene up for the stored mode and level, owns the
// pause, restart, home and next-level buttons, and is how the rules and cut-scenes reach the panels,
// the player car, the cameras and the canvases.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/list.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class GamManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> levelFail;
    engine::Ref<engine::GameObject> completePanel;
    engine::Ref<engine::GameObject> pausepanel;
    engine::List<engine::Ref<engine::GameObject>> levels;
    engine::List<engine::Ref<engine::GameObject>> playerPos;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> driveCam;
    engine::Ref<engine::GameObject> mainCanvus;
    engine::Ref<engine::GameObject> driveCanvus;
    engine::Ref<engine::GameObject> cutsceneBrainCam;
    engine::Ref<engine::GameObject> levelManager;
    static engine::Ref<GamManager> instance;
    int checkLevel = 0;
    engine::Ref<engine::Text> levelNoText;
    int Coins = 0;
    // The completion panel's next-level button, hidden on the last test of the mode so the player is not
    // sent past the scene's tests. Optional.
    engine::Ref<engine::GameObject> nextLevelButton;
    // The AI traffic, shown in the open world and in the tests listed in trafficLevels (by index into
    // levels). Optional.
    engine::Ref<engine::GameObject> traffic;
    engine::List<int> trafficLevels;

    void start() override;

    void pause();
    void resume();
    void Restart();
    void Home();
    void nextLevel();
    void LevelFail();
    void GameCp();
    void GameCp2();

    static void describe(engine::TypeInfo<GamManager>& t);

private:
    // The stored level of mode 1, held inside the scene's lists (one warning when it is not).
    int levelToServe(bool report) const;
};

}  // namespace gameplay
