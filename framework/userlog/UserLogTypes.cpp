/*
 * Ties each component type to the name it is registered under.
 */
#include "framework/userlog/UserLogTypes.h"

#include "framework/config/FirebaseService.h"
#include "framework/userlog/DayManager.h"
#include "platform/core/TypeRegistry.h"

void RegisterUserLogTypes() {
    engine::RegisterType<FirebaseService>("FirebaseService");
    engine::RegisterType<DayManager>("DayManager");
}
