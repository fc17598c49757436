// The plug-in's own notification types: posted by the panel and dialog listeners, handled in
// OnNotify inside a regular host message.
#pragma once

inline constexpr char kZorlatHideLayerNotifier[] = "ZORLAT Hide Layer Notifier";
inline constexpr char kZorlatObjectSelectedNotifier[] = "ZORLAT Object Selected Notifier";
inline constexpr char kZorlatDialogApplyNotifier[] = "ZorlatDialog Apply Filter Notifier";
