/*
 * Tests for the notifier suite before using it, so a missing one surfaces as an error code, not a
 * null dereference.
 */
#include "ui/OwnNotification.h"

#include "hostcall/Errors.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

void PostOwnNotification(const char* type, void* data) {
    const AINotifierSuite* notifiers = sAINotifier();
    if (!notifiers) throw ai::Error(kSuiteNotFoundErr);
    ai::Check(notifiers->Notify(type, data));
}

}  // namespace zorlat
