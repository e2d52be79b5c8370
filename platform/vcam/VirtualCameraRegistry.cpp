/*
 * Keeps a list of camera pointers that it neither owns nor sorts, with no duplicates, and scans it
 * afresh for each pick.
 */
#include "platform/vcam/VirtualCameraRegistry.h"

#include <algorithm>

#include "platform/vcam/VirtualCamera.h"

namespace engine {

void VirtualCameraRegistry::Add(VirtualCamera* c) {
    if (std::find(_cameras.begin(), _cameras.end(), c) == _cameras.end()) _cameras.push_back(c);
}

void VirtualCameraRegistry::Remove(VirtualCamera* c) {
    std::erase(_cameras, c);
}

VirtualCamera* VirtualCameraRegistry::Highest() const {
    VirtualCamera* best = nullptr;
    // Priorities 5, 10, 10 with activation orders 3, 1, 2 pick the third camera.
    for (VirtualCamera* c : _cameras)
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
            best = c;
    return best;
}

}  // namespace engine
