// The fixed configuration of the two HTML extensions: their IDs, which must equal the IDs in
// the extensions' manifests, and the prefixes of their event types, which the extensions use too.
#pragma once

inline constexpr char kPanelExtensionId[] = "com.queltar.zorlat.panel";
inline constexpr char kDialogExtensionId[] = "com.queltar.zorlat.dialog";

// Every event type is one of these followed directly by an event name.
inline constexpr char kPanelEventPrefix[] = "com.queltar.zorlat.panel.";
inline constexpr char kDialogEventPrefix[] = "com.queltar.zorlat.dialog.";
