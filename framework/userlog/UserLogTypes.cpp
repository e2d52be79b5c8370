#include "framework/userlog/UserLogTypes.h"

#include "framework/config/FirebaseService.h"
#include "framework/userlog/DayManager.h"
#include "platform/core/TypeRegistry.h"

void RegisterUserLogTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterType<FirebaseService>("FirebaseService");
    engine::RegisterType<DayManager>("DayManager");
}
