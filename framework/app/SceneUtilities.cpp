#include "framework/app/SceneUtilities.h"

#include <stdexcept>

#include "platform/core/Object.h"

engine::Task SceneUtilities::LoadSceneAsync(std::string sceneToLoad, IProgress<float>* progress,
                                            engine::LoadSceneMode loadSceneMode) {
    // A sink that is an engine object may be destroyed while the load runs (the loading screen
    // goes with the old scene); the weak handle tells us so. Other sinks are the caller's to keep.
    auto* asObject = dynamic_cast<engine::Object*>(progress);
    engine::Ref<engine::Object> sinkAlive(asObject);
    auto sink = [&]() -> IProgress<float>* {
        if (!progress) return nullptr;
        if (asObject && !sinkAlive) return nullptr;
        return progress;
    };

    std::shared_ptr<engine::AsyncOperation> op =
        engine::SceneManager::LoadSceneAsync(sceneToLoad, loadSceneMode);
    if (!op) throw std::runtime_error("scene '" + sceneToLoad + "' is not in the build list");
    while (!op->isDone()) {
        if (IProgress<float>* p = sink()) p->Report(op->progress());
        co_await engine::Task::NextFrame();
    }
    if (op->failed()) throw std::runtime_error("scene '" + sceneToLoad + "' failed to load");
}
