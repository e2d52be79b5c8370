#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects (the engine owns the objects themselves).
class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1)
        : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    void SetBuildIndex(int i) { buildIndex_ = i; }
    bool isLoaded() const { return loaded_; }
    void SetLoaded(bool l) { loaded_ = l; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
};

}  // namespace engine
