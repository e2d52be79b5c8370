#pragma once
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/pool/SimplePool.h"
#include "framework/userlog/UserLogTypes.h"
#include "gameplay/manager/CameraManager.h"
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
