// When a configuration answer is handed on: the main window's pace, or the
// network's.
#pragma once

namespace rmt {

// One reply tick after the answer came (the main window's texts are paced by
// it), or at once when it came whole in a datagram. Over TCP only the quiet
// after the bytes shows where they end, so there the tick stays.
enum class AnswerPace { ReplyTick, AtOnce };

} // namespace rmt
