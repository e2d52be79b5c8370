#pragma once
// A headless engine with the gameplay types, the built-in meshes and the project's layers, for
// benchmarks that run the game's own content.
#include <string>

#include "bench/support/BenchAssets.h"
#include "framework/pool/SimplePool.h"
#include "gameplay/GameplayTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"
#include "platform/data/ProjectSettings.h"
#include "platform/render/PrimitiveMeshes.h"

struct GameplayBench {
    engine::Engine eng;
    engine::HeadlessHost host{eng};
    GameplayBench() {
        engine::Debug::SetLogEnabled(false);
        UseShippedAssets();
        RegisterGameplayTypes();
        engine::PrimitiveMeshes::RegisterAll();
        SimplePool::ClearPool();
        std::string error;
        engine::ProjectSettings::Load(error);
    }
    ~GameplayBench() { SimplePool::ClearPool(); }
};
