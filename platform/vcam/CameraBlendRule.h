#pragma once
#include "platform/core/Object.h"
#include "platform/vcam/CameraBlend.h"

namespace engine {

class VirtualCamera;

// A blend for one pair of cameras; a none camera stands for any camera.
struct CameraBlendRule {
    Ref<VirtualCamera> from;
    Ref<VirtualCamera> to;
    CameraBlend blend;

    static void Reflect(TypeBuilder<CameraBlendRule>& t);
};

}  // namespace engine
