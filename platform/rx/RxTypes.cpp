/*
 * Registers the async module's types first, then the component that turns trigger-enter callbacks
 * into a stream.
 */
#include "platform/rx/RxTypes.h"

#include "platform/async/AsyncTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/ObservableTriggerTrigger.h"

namespace engine {

void RegisterRxTypes() {
    RegisterAsyncTypes();
    RegisterType<ObservableTriggerTrigger>("ObservableTriggerTrigger");
}

}  // namespace engine
