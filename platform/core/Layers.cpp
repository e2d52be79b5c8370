/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks. Reads
 * and writes both go through Names(), which fills in the built-in entries on first use. An empty
 * string marks an unnamed layer.
 */
#include "platform/core/Layers.h"

namespace engine {

namespace {
std::array<std::string, LayerMask::COUNT>& Names() {
    static std::array<std::string, LayerMask::COUNT> n = [] {
        std::array<std::string, LayerMask::COUNT> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so an empty query would otherwise match one of them, such
    // as slot 3.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < COUNT; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= COUNT) return none;
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<const char*> names) {
    int mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit: "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < COUNT) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
    auto& n = Names();
    // Slots 0 to 7 keep whatever name they hold.
    for (int i = 8; i < COUNT; ++i)
        n[static_cast<size_t>(i)].clear();
}

}  // namespace engine
