#include "framework/app/AppTypes.h"

#include "framework/app/LoadingManager.h"
#include "framework/app/LoadingScene.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

void RegisterAppTypes() {
    // Their fields point at images, sliders, audio sources and clips.
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    engine::RegisterType<LoadingScene>("LoadingScene");
    engine::RegisterType<LoadingManager>("LoadingManager");
}
