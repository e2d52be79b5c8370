/*
 * Hands out channel slots 0, 1, 2 and so on from one process-wide counter.
 */
#include "platform/rx/MessageBroker.h"

namespace engine {

size_t MessageBroker::NextIndex() {
    static size_t next = 0;
    return next++;
}

}  // namespace engine
