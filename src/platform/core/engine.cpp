/*
 * Drives the game's objects: it switches scenes, brings components to life and destroys them, and
 * calls them in a set order every frame. refresh turns flag changes into awake, onEnable and
 * onDisable, while start waits for the next start pass. Components are known by their slot in
 * registry_, which the phase lists also refer to, so destruction only blanks a slot and
 * compactRegistry renumbers later. Scene loads and destroys asked for during a frame are held in
 * queues until its end; loadSceneNow and destroyNow act at once.
 */
#include "platform/core/engine.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

#include <algorithm>
#include <bit>
#include <cassert>

namespace swish {
namespace {
Engine* g_engine = nullptr;
// Repeated float additions can leave the accumulator a hair below a full step; this tolerance lets
// that step run now rather than a frame late.
constexpr double kFixedEpsilon = 1e-7;
} // namespace

BuildScope::BuildScope() { Engine::get().beginBuild(); }
BuildScope::~BuildScope() { Engine::get().endBuild(); }

// Starts with an empty scene, so activeScene() and GameObject::create work before any registered
// scene is loaded.
Engine::Engine() {
    g_engine = this;
    active_ = std::make_unique<Scene>("Untitled", -1);
}

// Objects go while g_engine is still set, because their onDisable and onDestroy may call
// Engine::get().
Engine::~Engine() {
    destroyAll();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::get() {
    assert(g_engine && "no Engine is live");
    return *g_engine;
}

// ---- scenes ---------------------------------------------------------------------------------

void Engine::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    sceneTable_.push_back({std::move(name), buildIndex, std::move(builder)});
}

// The first entry with the name wins. The pointer goes into sceneTable_, so it holds only until
// the next registerScene.
const Engine::SceneEntry* Engine::sceneEntry(std::string_view name) const {
    for (auto& e : sceneTable_)
        if (e.name == name) return &e;
    return nullptr;
}

const Engine::SceneEntry* Engine::sceneEntry(int buildIndex) const {
    for (auto& e : sceneTable_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

bool Engine::hasScene(std::string_view name) const { return sceneEntry(name) != nullptr; }

std::optional<int> Engine::buildIndexOf(std::string_view name) const {
    if (auto* e = sceneEntry(name)) return e->buildIndex;
    return std::nullopt;
}

// Only notes the request; frame() performs it after destroys. A second call in the same frame
// replaces the first, so the last one wins.
bool Engine::loadScene(std::string_view name) {
    if (!sceneEntry(name)) {
        Log::error("scene '{}' is not in the build", name);
        return false;
    }
    pendingLoad_ = std::string(name);
    return true;
}

bool Engine::loadScene(int buildIndex) {
    const SceneEntry* e = sceneEntry(buildIndex);
    if (!e) {
        Log::error("no scene has build index {}", buildIndex);
        return false;
    }
    pendingLoad_ = e->name;
    return true;
}

// An unknown name yields an operation that is already done, so a caller waiting on isDone does not
// hang; completed is not called for it.
std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!sceneEntry(name)) {
        Log::error("scene '{}' is not in the build", name);
        op->isDone = true;
        return op;
    }
    // The 2 counts down once per frame: progress goes to 0.45, then 0.9, and the third
    // processAsyncLoads pass switches the scene if activation is allowed.
    asyncLoads_.push_back({std::string(name), op, 2});
    return op;
}

void Engine::loadSceneNow(std::string_view name) {
    if (const SceneEntry* e = sceneEntry(name)) switchScene(*e);
    else Log::error("scene '{}' is not in the build", name);
}

Scene& Engine::activeScene() { return *active_; }

std::vector<Scene*> Engine::loadedScenes() { return {active_.get(), &persistent_}; }

// Moves the whole tree that holds obj, not just obj, since only roots belong directly to a scene.
// No component is woken or disabled by the move.
void Engine::dontDestroyOnLoad(GameObject& obj) {
    GameObject& root = *obj.root();
    if (root.scene_ == &persistent_) return;
    auto& roots = root.scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(),
                           [&](const std::shared_ptr<GameObject>& r) { return r.get() == &root; });
    if (it == roots.end()) return;
    // Holds the root alive between leaving one list and entering the other.
    std::shared_ptr<GameObject> keep = *it;
    roots.erase(it);
    persistent_.addRoot(keep);
    // Each object stores its own scene pointer, so the whole subtree is updated; a child left out
    // would point at a scene that the next switch deletes.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = &persistent_;
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
}

void Engine::addSceneLoadedListener(std::function<void(Scene&)> listener) {
    sceneLoaded_.push_back(std::move(listener));
}

void Engine::switchScene(const SceneEntry& e) {
    // Copy the entry first: tearing the old scene down may register or change scenes.
    const SceneEntry entry = e;
    // A copy, because destroyNow erases each root from active_->roots_ while this loop runs.
    auto roots = active_->roots_;
    for (auto& r : roots) destroyNow(*r);
    active_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    ++sceneSwitches_;
    {
        // The scope closes before the listeners run, so they see a scene whose active components
        // have already had awake and onEnable. Their start calls are still queued.
        BuildScope scope;
        if (entry.builder) entry.builder();
    }
    for (auto& l : sceneLoaded_) l(*active_);
}

// ---- objects --------------------------------------------------------------------------------

void Engine::registerComponent(Component& c) {
    // The index must equal the slot about to be filled; teardown and the phase lists find the
    // component by it.
    c.registryIndex_ = registry_.size();
    registry_.push_back(&c);
    listByPhase(c);
}

// Bit k of phases_ selects byPhase_[k]: a value of 5 (binary 101) lists the component in 0 and 2.
// With no bit set it is in no list and costs the frame loop nothing.
void Engine::listByPhase(Component& c) {
    for (unsigned k = 0; k < 3; ++k)
        if (c.phases_ & (1u << k)) byPhase_[k].push_back(std::uint32_t(c.registryIndex_));
}

// Safe to call after any change of flags: it acts only when the wanted state differs from live_.
// awake runs once, when the object is first active, even if the component itself is disabled;
// onEnable also needs enabled_.
void Engine::refresh(Component& c) {
    if (c.destroyed_ || !c.owner_) return;
    if (buildDepth_ > 0) {
        // The same component may be queued several times in one build; later refreshes find
        // nothing to change.
        pendingRefresh_.push_back(&c);
        return;
    }
    GameObject& obj = *c.owner_;
    if (!c.awoken_ && obj.activeInHierarchy() && !obj.destroyed_) {
        c.awoken_ = true;
        c.awake();
        if (c.destroyed_) return;
    }
    // Worked out after awake, which may have disabled the component or deactivated its object.
    const bool want = c.awoken_ && c.enabled_ && obj.activeInHierarchy() && !obj.destroyed_;
    if (want == c.live_) return;
    // Set before the callbacks, so a refresh made from inside onEnable or onDisable compares
    // against the new state and does not repeat the call.
    c.live_ = want;
    if (want) {
        if (!c.started_) queueStart(c);
        c.onEnable();
    } else {
        // A component disabled before its first start leaves the queue; as started_ is still
        // false, enabling it again queues it anew.
        dropQueuedStart(c);
        routines_.stopAll(&c);
        c.onDisable();
    }
}

// Only the outermost scope does the work. A callback that opens and closes its own scope during
// the loop runs the whole list and clears it, after which this loop ends on the size check.
void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    // Index loop: waking one component may create more.
    for (std::size_t i = 0; i < pendingRefresh_.size(); ++i) {
        Component* c = pendingRefresh_[i];
        if (buildDepth_ > 0) break;
        refresh(*c);
    }
    if (buildDepth_ == 0) pendingRefresh_.clear();
}

// A delay of zero or less means the end of the current frame. Weak references let the object go
// earlier by another path without leaving a dangling entry.
void Engine::scheduleDestroy(GameObject& obj, double delaySeconds) {
    if (delaySeconds > 0)
        delayed_.push_back({obj.weak_from_this(), Time::time() + delaySeconds});
    else
        destroyQueue_.push_back(obj.weak_from_this());
}

// Children go before their parent. Each component gets onDisable if it was live, then onDestroy if
// it ever woke, so one that never had awake gets neither.
void Engine::teardown(GameObject& obj) {
    for (auto& ch : obj.children_) teardown(*ch);
    for (auto& c : obj.components_) {
        if (c->destroyed_) continue;
        if (c->live_) {
            c->live_ = false;
            routines_.stopAll(c.get());
            c->onDisable();
        }
        // Needed even for a component that is not live: startRoutine accepts one that is awake but
        // disabled, and the onDisable above may start one too.
        routines_.stopAll(c.get());
        if (c->awoken_) c->onDestroy();
        c->destroyed_ = true;
        dropQueuedStart(*c);
        // Blanked, not erased: erasing would shift the later slots under the indices in byPhase_
        // and under a pass that is running.
        if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c.get())
            registry_[c->registryIndex_] = nullptr;
        registryDirty_ = true;
    }
    obj.destroyed_ = true;
}

void Engine::destroyNow(GameObject& obj) {
    if (obj.destroyed_) return;
    // The owner's list may hold the last reference, so this keeps the object alive through
    // teardown and the erase below.
    std::shared_ptr<GameObject> keep = obj.shared_from_this();
    teardown(obj);
    auto& list = obj.parent_ ? obj.parent_->children_ : obj.scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
}

void Engine::destroyAll() {
    routines_.clear();
    auto roots = active_->roots_;
    for (auto& r : roots) destroyNow(*r);
    auto kept = persistent_.roots_;
    for (auto& r : kept) destroyNow(*r);
    compactRegistry();
}

void Engine::processDestroys() {
    const double now = Time::time();
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].atTime <= now + 1e-9) {
            destroyQueue_.push_back(delayed_[i].obj);
            // Fills the gap with the last entry and leaves i alone, so the moved entry is checked
            // next. Order among delayed entries is not kept.
            delayed_[i] = delayed_.back();
            delayed_.pop_back();
        } else {
            ++i;
        }
    }
    // An index loop, because an onDestroy may schedule more destroys; those without a delay are
    // handled in this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        if (auto obj = destroyQueue_[i].lock()) destroyNow(*obj);
    destroyQueue_.clear();
}

// Closes the gaps in place, keeping registration order: [A, null, C] becomes [A, C], C's index
// drops from 2 to 1, and the phase lists are rebuilt to match.
void Engine::compactRegistry() {
    if (!registryDirty_) return;
    for (auto& list : byPhase_) list.clear();
    std::size_t out = 0;
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (!c || c->destroyed_) continue;
        c->registryIndex_ = out;
        registry_[out++] = c;
        listByPhase(*c);
    }
    registry_.resize(out);
    registryDirty_ = false;
    // Tells a running forEachLive that the slot numbers it reads are no longer the ones it began
    // with.
    ++compactions_;
}

// ---- the loop -------------------------------------------------------------------------------

void Engine::queueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void Engine::dropQueuedStart(Component& c) {
    if (!c.startQueued_) return;
    c.startQueued_ = false;
    // Left as a hole rather than erased: this may run in the middle of the start pass.
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
}

// Starts run in registration order, as a scan of the registry would; a start that brings more
// components to life starts them in the same pass, after the others.
void Engine::runStarts() {
    std::erase(pendingStarts_, nullptr);
    if (pendingStarts_.empty()) return;
    std::stable_sort(pendingStarts_.begin(), pendingStarts_.end(),
                     [](const Component* a, const Component* b) {
                         return a->registryIndex_ < b->registryIndex_;
                     });
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        c->startQueued_ = false;
        pendingStarts_[i] = nullptr; // a start that destroys it finds nothing left to drop
        if (c->live_ && !c->started_ && !c->destroyed_) {
            // Set before the call, so a component that disables and re-enables itself inside start
            // is not queued a second time.
            c->started_ = true;
            c->start();
        }
    }
    pendingStarts_.clear();
}

void Engine::forEachLive(void (Component::*fn)(), unsigned phase) {
    // phase must be a single bit; its position is the list index, so 4 selects list 2, matching
    // the shift in listByPhase.
    const std::vector<std::uint32_t>& list = byPhase_[std::countr_zero(phase)];
    // Components added during the pass wait for the next frame; a scene switched in the middle
    // of it renumbers the registry, which ends the pass.
    const std::size_t n = list.size();
    const std::uint64_t compactions = compactions_;
    for (std::size_t i = 0; i < n && compactions == compactions_; ++i) {
        Component* c = registry_[list[i]];
        if (c && c->live_ && c->started_) (c->*fn)();
    }
}

void Engine::processAsyncLoads() {
    for (std::size_t i = 0; i < asyncLoads_.size();) {
        AsyncLoad& a = asyncLoads_[i];
        if (a.framesLeft > 0) {
            --a.framesLeft;
            a.op->progress = a.framesLeft == 0 ? 0.9f : 0.45f;
            ++i;
            continue;
        }
        if (!a.op->allowSceneActivation) {
            ++i;
            continue;
        }
        // Taken out of the list before switching, since the builder or the completed callback may
        // add loads and move the vector's storage.
        AsyncLoad done = std::move(a);
        asyncLoads_.erase(asyncLoads_.begin() + long(i));
        if (const SceneEntry* e = sceneEntry(done.name)) switchScene(*e);
        done.op->progress = 1;
        done.op->isDone = true;
        if (done.op->completed) done.op->completed();
    }
}

// One step of the game. Starts come first because forEachLive skips components that have not
// started; removal and scene switches come last, when no phase pass is running.
void Engine::frame(float realDeltaSeconds) {
    Time::State& t = Time::state();
    const float clamped = std::min(std::max(realDeltaSeconds, 0.0f), Time::maximumDeltaTime);
    t.unscaledDeltaTime = clamped;
    t.unscaledTime += std::max(realDeltaSeconds, 0.0f);
    t.deltaTime = clamped * t.timeScale;
    // Moves a fifth of the way to the new delta each frame: from 0.016 with a delta of 0.036 it
    // becomes 0.020. The first frame seeds it.
    t.smoothDeltaTime = t.frameCount == 0 ? t.deltaTime
                                           : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
    t.time += t.deltaTime;

    runStarts();

    fixedAccumulator_ += t.deltaTime;
    const float frameDelta = t.deltaTime;
    // Runs as many whole steps as fit and carries the rest over: with a step of 0.02 and 0.05
    // accumulated, two steps run and 0.01 remains.
    while (fixedAccumulator_ + kFixedEpsilon >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        t.fixedTime += Time::fixedDeltaTime;
        t.inFixedStep = true;
        // Code run inside a step reads the step length as deltaTime; the frame's own value is put
        // back after the loop.
        t.deltaTime = Time::fixedDeltaTime;
        forEachLive(&Component::fixedUpdate, Component::FixedPhase);
        for (std::size_t i = 0; i < fixedHooks_.size(); ++i) fixedHooks_[i]();
        routines_.tickFixedStep();
        t.inFixedStep = false;
    }
    t.deltaTime = frameDelta;

    forEachLive(&Component::update, Component::UpdatePhase);
    routines_.tickFrame();
    for (std::size_t i = 0; i < updateHooks_.size(); ++i) updateHooks_[i]();
    forEachLive(&Component::lateUpdate, Component::LatePhase);
    for (std::size_t i = 0; i < lateHooks_.size(); ++i) lateHooks_[i]();

    processDestroys();
    compactRegistry();
    processAsyncLoads();
    if (pendingLoad_) {
        // Taken and cleared before switching, so a loadScene made while the new scene wakes is
        // kept for the next frame.
        const std::string name = std::move(*pendingLoad_);
        pendingLoad_.reset();
        if (const SceneEntry* e = sceneEntry(name)) switchScene(*e);
        compactRegistry();
    }
    ++t.frameCount;
}

// Goes through the whole registry, as no phase list covers this call, and reaches live components
// even before their start.
void Engine::sendApplicationPause(bool paused) {
    for (std::size_t i = 0; i < registry_.size(); ++i)
        if (Component* c = registry_[i]; c && c->live_) c->onApplicationPause(paused);
}

void Engine::sendApplicationFocus(bool focused) {
    for (std::size_t i = 0; i < registry_.size(); ++i)
        if (Component* c = registry_[i]; c && c->live_) c->onApplicationFocus(focused);
}

void Engine::addFixedStepHook(std::function<void()> hook) { fixedHooks_.push_back(std::move(hook)); }
void Engine::addUpdateHook(std::function<void()> hook) { updateHooks_.push_back(std::move(hook)); }
void Engine::addLateHook(std::function<void()> hook) { lateHooks_.push_back(std::move(hook)); }
// Hooks have no handle to remove one by, so they are dropped all together.
void Engine::clearHooks() {
    fixedHooks_.clear();
    updateHooks_.clear();
    lateHooks_.clear();
}

} // namespace swish
