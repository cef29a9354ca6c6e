#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace swish {

class GameObject;

// A loaded scene: its name, build index and root objects.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* findRoot(const std::string& name, bool includeInactive) const;
    // How many roots were ever added: lets a watcher notice new ones without walking them all.
    std::uint64_t rootsAdded() const { return rootsAdded_; }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::uint64_t rootsAdded_ = 0;
    void addRoot(std::shared_ptr<GameObject> root) {
        roots_.push_back(std::move(root));
        ++rootsAdded_;
    }
};

// A background scene load: progress runs to 0.9 while the scene is prepared; the scene is
// switched in once `allowSceneActivation` is true, then `isDone`.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void()> completed;
};

using SceneBuilder = std::function<void()>;

} // namespace swish
