#pragma once
#include "platform/core/scene.hpp"
#include "platform/core/scheduler.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

class GameObject;
class Component;

// Defers awake/onEnable of everything created inside it until the outermost scope closes, so a
// scene builder or prefab function can finish setting fields before the components wake up.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// The component engine: scenes, the object registry and the frame loop.
class Engine {
public:
    Engine();
    ~Engine();
    static Engine& get(); // the live engine; one per process at a time

    // Scenes.
    void registerScene(std::string name, int buildIndex, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    std::optional<int> buildIndexOf(std::string_view name) const;
    bool loadScene(std::string_view name); // switched in at the end of the current frame
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    void loadSceneNow(std::string_view name); // immediately; for start-up and tests
    Scene& activeScene();
    // How many times a scene was switched in: lets a watcher notice a new scene cheaply.
    std::uint64_t sceneSwitches() const { return sceneSwitches_; }
    Scene& persistentScene() { return persistent_; }
    std::vector<Scene*> loadedScenes();
    void dontDestroyOnLoad(GameObject& obj);
    void addSceneLoadedListener(std::function<void(Scene&)> listener);

    // The loop.
    void frame(float realDeltaSeconds);
    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);
    void addFixedStepHook(std::function<void()> hook); // after fixedUpdate: physics
    void addUpdateHook(std::function<void()> hook);    // after update and routines: tweens
    void addLateHook(std::function<void()> hook);      // after lateUpdate
    void clearHooks();

    RoutineScheduler& routines() { return routines_; }

    // Object side.
    void registerComponent(Component& c);
    void refresh(Component& c);         // brings live/awake state in line with flags
    void scheduleDestroy(GameObject& obj, double delaySeconds);
    void destroyNow(GameObject& obj);
    bool building() const { return buildDepth_ > 0; }
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    void destroyAll();

private:
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct DelayedDestroy {
        std::weak_ptr<GameObject> obj;
        double atTime;
    };
    struct AsyncLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
    };
    const SceneEntry* sceneEntry(std::string_view name) const;
    const SceneEntry* sceneEntry(int buildIndex) const;
    void switchScene(const SceneEntry& e);
    void runStarts();
    void queueStart(Component& c);
    void dropQueuedStart(Component& c);
    void forEachLive(void (Component::*fn)(), unsigned phase);
    void listByPhase(Component& c);
    void processDestroys();
    void processAsyncLoads();
    void compactRegistry();
    void teardown(GameObject& obj);

    std::vector<SceneEntry> sceneTable_;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"DontDestroyOnLoad", -1};
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
    std::optional<std::string> pendingLoad_;
    std::vector<AsyncLoad> asyncLoads_;

    std::vector<Component*> registry_;
    bool registryDirty_ = false;
    // Registry slots of the components that override each per-frame call, in registration
    // order: the loop visits only those, not every component of the scene four times a frame.
    std::vector<std::uint32_t> byPhase_[3];
    std::uint64_t compactions_ = 0;
    std::uint64_t sceneSwitches_ = 0;
    std::vector<Component*> pendingStarts_; // live and never started, in any order
    std::vector<Component*> pendingRefresh_;
    int buildDepth_ = 0;
    std::vector<std::weak_ptr<GameObject>> destroyQueue_;
    std::vector<DelayedDestroy> delayed_;

    std::vector<std::function<void()>> fixedHooks_, updateHooks_, lateHooks_;
    RoutineScheduler routines_;
    double fixedAccumulator_ = 0;
};

} // namespace swish
