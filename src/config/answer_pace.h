// When a configuration answer is handed on: the main window's pace, or the
// network's.
#pragma once

namespace rmt {

// One reply tick after the answer came (the main window's texts are paced by
// it), or at once when it came whole in a datagram. Over TCP only the quiet
// after the bytes shows where they end, so there the tick stays.
enum class AnswerPace { ReplyTick, AtOnce };

// At the network's pace a wait holds at least this many tries over UDP: no
// reply tick is waited for, so a try is only there to make up for a frame
// lost on the way, and at 30 % loss ten tries all fail once in 170,000.
inline constexpr int kLeastTriesAtOnce = 10;

} // namespace rmt
