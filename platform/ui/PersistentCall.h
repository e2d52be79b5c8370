#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Component;

// A call wired in scene data on a widget event:
//   {"target": {"id": 12}, "method": "GameSetting.SetMusic", "argument": true}
// The target is an object or component of the same file; the method is one registered on that
// component type (TypeBuilder::Method). The argument is a bool, integer, number, string or an
// object reference ({"id": n}, an asset path, or null), as the method takes; without one, a
// no-argument method is called, or a method taking the event's own value (a toggle's bool)
// gets that value. Everything is checked when the file loads.
struct PersistentCall {
    Ref<Component> target;
    const std::function<void(Object*)>* noArgMethod = nullptr;
    const MethodInfo* method = nullptr;
    bool passesEventValue = false;
    MethodArg argument;
    std::string label;  // "Type.Method", for messages

    // eventValue: the event's own value, used when passesEventValue.
    void Invoke(const MethodArg* eventValue) const;
};

// Reads a list of calls for an event whose own value is of kind eventKind (None for clicks).
void ReadPersistentCalls(const Json& v, std::vector<PersistentCall>& out, ReadContext& ctx,
                         MethodArgKind eventKind);
// Copies the calls with targets and object arguments moved to their copies.
void CopyPersistentCalls(const std::vector<PersistentCall>& src, std::vector<PersistentCall>& dst,
                         const CloneMap& map);

}  // namespace engine
