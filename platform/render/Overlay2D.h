#pragma once
#include "platform/core/Engine.h"
#include "platform/render/DrawList2D.h"

namespace engine {

// The frame's screen-space overlay: cleared at the start of each frame, filled by the UI, drawn
// after every camera.
class Overlay2D : public EngineService {
public:
    Overlay2D();
    ~Overlay2D() override;
    static DrawList2D& List() { return Engine::Get().Service<Overlay2D>().list; }
    DrawList2D list;

private:
    int hook_ = 0;
};

}  // namespace engine
