#pragma once
#include <gtest/gtest.h>

#include <string>

#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/pool/SimplePool.h"
#include "framework/userlog/UserLogTypes.h"
#include "gameplay/manager/CameraManager.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneManager.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/ui/UiTypes.h"
#include "ui/panels/UiPanelTypes.h"

// What the game registers before it opens a scene (the panels with the gameplay types they point
// at), and the game-wide pools and cameras a previous test may have left.
inline void PrepareGameTypes() {
    engine::RegisterUiTypes();
    RegisterFrameworkAudioTypes();
    RegisterUserLogTypes();
    RegisterUiPanelTypes();
    engine::PrimitiveMeshes::RegisterAll();
    SimplePool::ClearPool();
    CameraManager::Release();
}

// The shipped project's settings (layers, tags) and build list, as the game's start reads them.
inline void LoadShippedProject() {
    std::string error;
    ASSERT_TRUE(engine::ProjectSettings::Load(error)) << error;
    ASSERT_TRUE(engine::SceneManager::LoadBuildList(error)) << error;
}
