#include "log/record_mask.h"

#include "protocol/module_values.h"
#include "reader/codec.h"
#include "session/reader_stream.h"

#include <algorithm>

namespace rmt {

namespace {

constexpr std::size_t kPasswordOffset = 61;
constexpr std::size_t kPasswordEnd = kPasswordOffset + kLongestRecordText;
constexpr std::uint8_t kBlank = 0x20;
constexpr int kMostAsked = 16; // repeats of one read, bounded
constexpr std::size_t kShortCard = 12;
constexpr std::size_t kLongCard = 14;

bool isPassword(std::size_t recordAt) {
    return recordAt >= kPasswordOffset && recordAt < kPasswordEnd;
}

// The bytes there so far match the card end mark that would sit at `at`.
bool markFits(Bytes bytes, std::size_t at) {
    for (std::size_t i = 0; i < kCardEndMark.size() && at + i < bytes.size(); ++i)
        if (bytes[at + i] != kCardEndMark[i])
            return false;
    return true;
}

// The bytes may still grow into a card frame, by the rule of cardFrameLengthAt.
bool mayBecomeCard(Bytes bytes) {
    const bool shortForm = bytes.size() < kShortCard && markFits(bytes, kShortCard - 3);
    const bool longForm = bytes.size() < kLongCard && markFits(bytes, kLongCard - 3) &&
                          (bytes.size() < 2 || bytes[1] >= 0x20) &&
                          (bytes.size() < 3 || bytes[2] >= 0x20);
    return shortForm || longForm;
}

} // namespace

void maskRecordDatagram(std::span<std::uint8_t> datagram) {
    std::size_t start = 0;
    while (start + 1 < datagram.size() && datagram[start] == kBlank && datagram[start + 1] == 0)
        start += 2;
    for (std::size_t i = start + kPasswordOffset; i < start + kPasswordEnd && i < datagram.size();
         ++i)
        datagram[i] = kPasswordMask;
}

void RecordStreamMask::recordAsked(Bytes cardStart) {
    // While a record is awaited already, what comes is settled as it was.
    if (!awaiting()) {
        m_lead.assign(cardStart.begin(), cardStart.end());
        m_leadBefore = m_lead.size();
    }
    m_asked = std::min(m_asked + 1, kMostAsked);
}

std::optional<std::size_t> RecordStreamMask::mask(std::span<std::uint8_t> chunk) {
    std::optional<std::size_t> recordAt;
    for (std::size_t at = 0; at < chunk.size(); ++at) {
        std::uint8_t& byte = chunk[at];
        if (!awaiting())
            return recordAt;
        if (m_inRecord) {
            takeRecordByte(byte);
            continue;
        }
        // Before the record a byte waits until what it begins is known. The
        // first bytes of a record hold no password byte, so one that turns
        // out to begin it needs no masking where it was.
        m_lead.push_back(byte);
        while (!m_lead.empty() && !m_inRecord && settleLead()) {
        }
        if (m_inRecord) {
            ByteFrame early;
            early.swap(m_lead);
            if (early.size() <= at + 1)
                recordAt = at + 1 - early.size();
            for (std::uint8_t& b : early)
                takeRecordByte(b);
        }
    }
    return recordAt;
}

bool RecordStreamMask::settleLead() {
    const Bytes lead = m_lead;
    const auto skip = [this](std::size_t count) {
        m_lead.erase(m_lead.begin(), m_lead.begin() + static_cast<std::ptrdiff_t>(count));
        m_leadBefore -= std::min(m_leadBefore, count);
        return true;
    };
    if (const std::size_t card = cardFrameLengthAt(lead, 0);
        card && decodeCardFrame(lead.first(card)))
        return skip(card); // a card the reader pushed before the record
    if (mayBecomeCard(lead) || (lead[0] == kBlank && lead.size() < 2))
        return false;
    if (m_leadBefore > 0)
        return skip(1); // it began no card after all
    if (lead[0] == kBlank && lead[1] == 0x00)
        return skip(2);
    m_inRecord = true;
    m_recordAt = 0;
    return true;
}

void RecordStreamMask::takeRecordByte(std::uint8_t& byte) {
    if (isPassword(m_recordAt))
        byte = static_cast<std::uint8_t>(kPasswordMask);
    if (++m_recordAt == kRecordOnWire) {
        m_inRecord = false;
        --m_asked;
    }
}

} // namespace rmt
