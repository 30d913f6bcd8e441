#include "session/reader_stream.h"

#include "protocol/module_values.h"

#include <algorithm>

namespace rmt {

namespace {

constexpr std::size_t kShortCard = 12;
constexpr std::size_t kLongCard = 14;

bool endMarkAt(Bytes bytes, std::size_t at) {
    return at + kCardEndMark.size() <= bytes.size() &&
           std::equal(kCardEndMark.begin(), kCardEndMark.end(), bytes.begin() + std::ptrdiff_t(at));
}

bool isControl(std::uint8_t byte) {
    return byte < 0x20;
}

} // namespace

std::size_t cardFrameLengthAt(Bytes bytes, std::size_t at) {
    // The two forms exclude each other: a long frame holds 0D at offset 11,
    // where a short one must hold 03.
    if (endMarkAt(bytes, at + kShortCard - 3))
        return kShortCard;
    if (endMarkAt(bytes, at + kLongCard - 3) && !isControl(bytes[at + 1]) &&
        !isControl(bytes[at + 2]))
        return kLongCard;
    return 0;
}

bool mayBecomeCardFrame(Bytes bytes) {
    auto mayBe = [bytes](std::size_t length) {
        const std::size_t markAt = length - kCardEndMark.size();
        if (bytes.size() >= length)
            return false;
        for (std::size_t i = 1; i < bytes.size(); ++i)
            if (i < markAt ? isControl(bytes[i]) : bytes[i] != kCardEndMark[i - markAt])
                return false;
        return true;
    };
    return mayBe(kShortCard) || mayBe(kLongCard);
}

void ReaderStream::append(Bytes chunk) {
    // Taken frames leave the store here, once per chunk, not once per frame.
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_head));
    m_head = 0;
    m_bytes.insert(m_bytes.end(), chunk.begin(), chunk.end());
    countCards();
    dropOldest();
}

// Whole frames go, split as next() splits them, so that every card frame
// that goes is counted.
void ReaderStream::dropOldest() {
    while (size() > kCapacity) {
        const Bytes bytes = Bytes(m_bytes).subspan(m_head);
        if (const std::size_t length = cardFrameLengthAt(bytes, 0)) {
            ++m_cardsDropped;
            drop(length);
            continue;
        }
        if (setDeviceIdAside())
            continue;
        std::size_t card = 1;
        while (card < size() - kCapacity && cardFrameLengthAt(bytes, card) == 0)
            ++card;
        // What came before the device-ID request goes, but not its answer after it.
        if (m_deviceIdAsked && !m_keptDeviceId && m_answerFrom > 0)
            card = std::min(card, m_answerFrom);
        drop(card);
    }
}

// Where the head starts no card frame and came after the device-ID request,
// its six bytes are the answer, as next() would take them: past the bound
// nothing that follows can make them the start of a card any more.
bool ReaderStream::setDeviceIdAside() {
    if (!m_deviceIdAsked || m_keptDeviceId || m_answerFrom > 0 || size() < kDeviceIdAnswer)
        return false;
    m_keptDeviceId = take(ReaderFrame::Kind::Reply, kDeviceIdAnswer).bytes;
    return true;
}

void ReaderStream::countCards() {
    const Bytes bytes = Bytes(m_bytes).subspan(m_head);
    for (std::size_t at = m_counted; at < bytes.size();) {
        if (const std::size_t length = cardFrameLengthAt(bytes, at)) {
            ++m_cardsArrived;
            at = m_counted = at + length;
        } else {
            ++at;
        }
    }
    // A byte before the last thirteen that starts no card frame now never
    // will. One within them may, unless a card frame whole after it settles
    // it: the two forms cannot overlap a whole frame's end mark.
    if (bytes.size() >= kLongCard)
        m_counted = std::max(m_counted, bytes.size() - (kLongCard - 1));
}

void ReaderStream::clear() {
    m_bytes.clear();
    m_head = 0;
    m_answerFrom = 0;
    m_answerBegun = false;
    m_counted = 0;
    m_deviceIdAsked = false;
    m_keptDeviceId.reset();
}

ByteFrame ReaderStream::takeCardStart() {
    const Bytes bytes = Bytes(m_bytes).subspan(m_head);
    // The longest such tail: a card's start byte is no text, so no tail
    // that reaches back past it may become a card frame.
    for (std::size_t length = std::min(bytes.size(), kLongCard - 1); length > 0; --length) {
        const std::size_t at = bytes.size() - length;
        if (!mayBecomeCardFrame(bytes.subspan(at)))
            continue;
        bool inWholeFrame = false;
        for (std::size_t frame = at > kLongCard ? at - kLongCard : 0; frame < at; ++frame)
            inWholeFrame = inWholeFrame || frame + cardFrameLengthAt(bytes, frame) > at;
        if (inWholeFrame)
            continue;
        ByteFrame start(bytes.begin() + std::ptrdiff_t(at), bytes.end());
        m_bytes.resize(m_bytes.size() - length);
        m_answerFrom = std::min(m_answerFrom, size());
        m_counted = std::min(m_counted, size());
        return start;
    }
    return {};
}

void ReaderStream::drop(std::size_t count) {
    m_head += count;
    m_answerFrom = m_answerFrom > count ? m_answerFrom - count : 0;
    m_counted = m_counted > count ? m_counted - count : 0;
}

ReaderFrame ReaderStream::take(ReaderFrame::Kind kind, std::size_t count) {
    const Bytes bytes = Bytes(m_bytes).subspan(m_head, count);
    ReaderFrame frame{kind, ByteFrame(bytes.begin(), bytes.end())};
    drop(count);
    return frame;
}

std::optional<ReaderFrame> ReaderStream::next(Awaiting awaiting) {
    // The answer set aside came before every byte still here.
    if (awaiting == Awaiting::DeviceId && m_keptDeviceId) {
        ReaderFrame answer{ReaderFrame::Kind::Reply, std::move(*m_keptDeviceId)};
        m_keptDeviceId.reset();
        m_deviceIdAsked = false;
        return answer;
    }
    while (size() > 0) {
        const Bytes bytes = Bytes(m_bytes).subspan(m_head);
        if (const std::size_t length = cardFrameLengthAt(bytes, 0))
            return take(ReaderFrame::Kind::Card, length);

        std::size_t card = 1;
        while (card < bytes.size() && cardFrameLengthAt(bytes, card) == 0)
            ++card;
        // A card's start that came before the request may still be completed by
        // what follows it.
        const bool answerHead = awaiting == Awaiting::ConfigAnswer && !m_answerBegun;
        if (answerHead && card == bytes.size() && mayBecomeCardFrame(bytes))
            return std::nullopt;
        if (awaiting != Awaiting::Nothing) {
            // What came before the request answers something else.
            if (const std::size_t stale = std::min(m_answerFrom, card)) {
                drop(stale);
                continue;
            }
            if (answerHead) {
                // Blank pairs go on their own: a card may still begin behind them.
                std::size_t blanks = 0;
                while (blanks + 1 < card && bytes[blanks] == 0x20 && bytes[blanks + 1] == 0x00)
                    blanks += 2;
                if (blanks > 0)
                    return take(ReaderFrame::Kind::Reply, blanks);
                m_answerBegun = true;
            }
            if (awaiting == Awaiting::Reply || awaiting == Awaiting::ConfigAnswer)
                return take(ReaderFrame::Kind::Reply, card);
            if (mayBecomeCardFrame(bytes) || bytes.size() < kDeviceIdAnswer)
                return std::nullopt;
            m_deviceIdAsked = false;
            return take(ReaderFrame::Kind::Reply, kDeviceIdAnswer);
        }
        if (card < bytes.size()) {
            drop(card);
            continue;
        }
        // No card frame anywhere: only the last bytes can still become one.
        if (bytes.size() >= kLongCard)
            drop(bytes.size() - (kLongCard - 1));
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace rmt
