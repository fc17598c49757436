#include "ui/OwnNotification.h"

#include "hostcall/Errors.h"
#include "hostcall/InteractionCalls.h"

namespace zorlat {

void PostOwnNotification(const char* type, void* data) {
    NotifierCalls::Notify(type, data).Check();
}

}  // namespace zorlat
