// Module configuration on the wire: AddressedFrame and ConfigPayload with the
// item encodings and the write steps, and the ConfigBlock a module reports.
#pragma once

#include "config/codec_block.h"
#include "config/codec_frame.h"
#include "config/codec_items.h"
#include "config/codec_steps.h"
