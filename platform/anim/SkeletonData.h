#pragma once
#include <string_view>
#include <vector>

#include "platform/anim/SkeletonAnimationData.h"
#include "platform/data/DataAsset.h"
#include "platform/render/Texture.h"

namespace engine {

// A 2D skeleton asset: its named animations and the sprite that stands in for its bones.
class SkeletonData : public DataAsset {
public:
    std::vector<SkeletonAnimationData> animations;
    Ref<Texture> texture;        // none: a flat quad in `color`
    Vector2 size{200.f, 200.f};  // pixels for UI skeletons, world units for world ones
    Color color{1.f};

    static void Reflect(TypeBuilder<SkeletonData>& t) {
        t.Field("animations", &SkeletonData::animations)
            .Field("texture", &SkeletonData::texture)
            .Field("size", &SkeletonData::size)
            .Field("color", &SkeletonData::color);
    }

    // -1 when there is none of that name.
    int FindAnimation(std::string_view name) const {
        for (size_t i = 0; i < animations.size(); ++i)
            if (animations[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace engine
