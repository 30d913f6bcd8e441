// What arrives on the reader link, as one stream of bytes split into the
// frames the reader speaks: card frames, which mark their own end with
// 0D 0A 03, the device-ID answer, six bytes, and the replies to a relay
// command, which carry no mark and are told by what was asked last. The
// stream is bounded: a peer sending garbage cannot grow it past kCapacity,
// and the split resynchronises on the next card frame.
#pragma once

#include "common/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace rmt {

struct ReaderFrame {
    enum class Kind {
        Card,  // a short (12 bytes) or long (14 bytes) card frame
        Reply, // the bytes between two card frames that answer a request
    };
    Kind kind;
    ByteFrame bytes;
};

class ReaderStream {
public:
    static constexpr std::size_t kCapacity = 64 * 1024;
    // The device-ID answer: one byte, then the five bytes of the ID.
    static constexpr std::size_t kDeviceIdAnswer = 6;

    // What the bytes that are no card frame may answer.
    enum class Awaiting {
        Nothing,
        Reply,    // a relay command: its reply ends at the next card frame or at the end
        DeviceId, // the device-ID request: its answer is the next six bytes that start no card
        // A configuration request over the link: its answer ends at the next
        // card frame or at the end. Until its first byte that is no blank
        // pair, bytes that may still become a card frame wait for the rest,
        // so that a card cut in two is never taken for the head of the
        // answer; after it they go as they come, so that the answer's last
        // bytes never wait for a card that is not coming.
        ConfigAnswer,
    };

    // Appends a chunk; past kCapacity the oldest frames go, the card frames
    // among them counted in cardsDropped(). The answer to the device-ID
    // request is never among them: it identifies the reader, and is set
    // aside for next() to give first.
    void append(Bytes chunk);
    // A request went out: only bytes that arrive from now on answer it.
    // `answer` tells whether it is the device-ID request.
    void requestSent(Awaiting answer = Awaiting::Reply) {
        m_answerFrom = size();
        m_answerBegun = false;
        m_deviceIdAsked = answer == Awaiting::DeviceId;
        m_keptDeviceId.reset();
    }
    void clear();
    // Takes the start of a card frame the chunks cut, the bytes at the end
    // that may still become one and are part of no whole frame (at most 13),
    // for a stream that goes on where this one stops; empty when there are none.
    ByteFrame takeCardStart();

    // The next whole frame at the head of the stream. Card frames are taken
    // as soon as they are complete. With `replyExpected`, the bytes up to the
    // next card frame (or to the end) that came after the request are its
    // reply; without, they are dropped, except a tail that may still become
    // a card frame. Nothing when no frame is complete yet.
    std::optional<ReaderFrame> next(bool replyExpected) {
        return next(replyExpected ? Awaiting::Reply : Awaiting::Nothing);
    }
    // The same, told what is awaited. While the device ID is, bytes that may
    // still become a card frame wait however long they take, and six that
    // cannot are its answer, whatever chunks they came in.
    std::optional<ReaderFrame> next(Awaiting awaiting);

    std::size_t size() const { return m_bytes.size() - m_head; }
    // The card frames that have come whole so far, counted as they arrive by
    // the rule next() splits by: the frames it gives as cards. A chunk that
    // completes a card raises it.
    std::uint64_t cardsArrived() const { return m_cardsArrived; }
    // The card frames that came whole and went for the bound, untaken.
    std::uint64_t cardsDropped() const { return m_cardsDropped; }

private:
    void drop(std::size_t count);
    void countCards();
    // Drops the oldest frames until the stream fits its bound.
    void dropOldest();
    ReaderFrame take(ReaderFrame::Kind kind, std::size_t count);

    // The device-ID answer taken out of the bytes that went for the bound.
    bool setDeviceIdAside();

    ByteFrame m_bytes;
    std::size_t m_head = 0;       // m_bytes before this are taken
    std::size_t m_answerFrom = 0; // bytes of the stream before this came before the last request
    std::size_t m_counted = 0;    // bytes of the stream before this are counted for cardsArrived
    std::uint64_t m_cardsArrived = 0;
    std::uint64_t m_cardsDropped = 0;
    bool m_answerBegun = false;              // a configuration answer's first byte was taken
    bool m_deviceIdAsked = false;            // the last request sent was the device-ID request
    std::optional<ByteFrame> m_keptDeviceId; // its answer, set aside from the bytes that went
};

// The length of the card frame that starts at `at` (12 or 14), or 0.
// A long frame and a two-byte reply followed by a short frame are the same
// fourteen bytes; a card number is text, so a control byte (below 20 hex)
// where the long number would begin makes it the reply and the short frame.
std::size_t cardFrameLengthAt(Bytes bytes, std::size_t at);

// The bytes are the start of a card frame not yet whole: the end mark where
// it has come, and text where the number has.
bool mayBecomeCardFrame(Bytes bytes);

} // namespace rmt
