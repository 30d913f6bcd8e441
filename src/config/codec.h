// Module configuration on the wire: AddressedFrame and ConfigPayload with the
// item encodings and the write steps, and the ConfigBlock a module reports.
// Around a write: the form a record fills, the preview and the read-back.
#pragma once

#include "config/codec_block.h"
#include "config/codec_fields.h"
#include "config/codec_frame.h"
#include "config/codec_items.h"
#include "config/codec_preview.h"
#include "config/codec_steps.h"
#include "config/codec_values.h"
#include "config/codec_verify.h"
#include "protocol/setting_checks.h"
