// How configuration payloads reach a module: the selected device's address
// and the transport rule (addressed broadcast over UDP, bare over TCP).
#pragma once

#include "app/form_context.h"
#include "config/codec_frame.h"

namespace rmt {

// The row chosen in a device list (the selected one, not merely the current
// one), -1 when there is none.
int chosenRow(const QListWidget& list);

enum class TargetStatus { Ready, NoDevice, NotMacText };

// Rebuilds macParts from the MacText in ListMAC at the row selected in ListIP.
TargetStatus rebuildMacParts(FormContext& form);

enum class SendStatus { Sent, NoTarget, NotConnected, Refused };

// With transport 1 the payload is wrapped for the device in macParts and
// broadcast; with transport 2 it goes bare over the open Winsock1 connection.
// A payload that went out empties rxBuffer: only what comes after it answers it.
SendStatus sendConfigPayload(FormContext& form, Bytes payload);

} // namespace rmt
