#pragma once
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

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    std::vector<std::shared_ptr<GameObject>> roots_;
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
