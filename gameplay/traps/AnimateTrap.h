#pragma once
#include <string_view>

#include "gameplay/traps/BaseTrap.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// A trap that only plays its animation while its level is the current one.
class AnimateTrap : public BaseTrap {
public:
    static constexpr std::string_view ANIMATE_KEY = "Attack";

    void Update() override;
    void Attack() override;
    void ResetState() override;

private:
    static constexpr int ANIMATE_HASH = engine::Animator::StringToHash(ANIMATE_KEY);
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
