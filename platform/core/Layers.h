#pragma once
#include <array>
#include <initializer_list>
#include <string>

namespace engine {

// The 32 named layers of the project settings and the masks made from them.
struct LayerMask {
    static constexpr int COUNT = 32;
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static const std::string& LayerToName(int layer);
    static int GetMask(std::initializer_list<const char*> names);
    static void SetLayerName(int layer, std::string name);
    static void ResetNames();  // the built-in ones only
    static constexpr int Everything = -1;
};

}  // namespace engine
