// Posting one of the plug-in's own notifications (events/OwnNotifiers.h) through the AI Notifier
// Suite; the host delivers it to OnNotify.
#pragma once

namespace zorlat {

// data stays owned by the caller and must stay valid while the notification is handled.
// Throws ai::Error when the suite is not held or refuses.
void PostOwnNotification(const char* type, void* data = nullptr);

}  // namespace zorlat
