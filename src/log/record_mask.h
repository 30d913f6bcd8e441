// Where a configuration record's password lies in the bytes that carry it,
// and its masking there: in a datagram, or in a TCP connection's chunks,
// however the record is cut and whatever comes before it. Qt-free, so that
// the fuzz target runs the very code the traffic log does.
#pragma once

#include "common/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace rmt {

// The byte that stands in for each password byte.
inline constexpr char kPasswordMask = '*';

// Masks the password field (offsets 61 to 76 of the record) of a datagram,
// the record starting after the leading 20 00 pairs a module may send before
// it. A record cut short still carries its password: whatever part of the
// field the datagram holds is masked, and shorter datagrams stay whole.
void maskRecordDatagram(std::span<std::uint8_t> datagram);

// One TCP connection's received bytes after a read request: the card frames
// and 20 00 pairs that come first are skipped, however the chunks cut them,
// and what follows is the record, whose password bytes are masked in
// whichever chunks they come. The module sends its record in one piece:
// nothing is taken out of it once it has begun.
class RecordStreamMask {
public:
    // How many bytes a module's record takes on the wire: 128 pairs.
    static constexpr std::size_t kRecordOnWire = 256;

    // A read request went out on the connection: a record follows. A card
    // whose start came before the request (`cardStart`) has its rest skipped.
    void recordAsked(Bytes cardStart = {});
    // Masks, in place, the password bytes the next received chunk carries;
    // where in it the record begins, when it begins there.
    std::optional<std::size_t> mask(std::span<std::uint8_t> chunk);
    // A record is awaited or coming; once false, the state can go.
    bool awaiting() const { return m_asked > 0; }

private:
    // The head of the bytes before the record is settled: skipped, or the
    // record's start. False while more bytes must come to tell.
    bool settleLead();
    void takeRecordByte(std::uint8_t& byte);

    int m_asked = 0;            // records asked for and not yet passed whole
    ByteFrame m_lead;           // bytes that may still be a card or a blank pair, at most 13
    bool m_inRecord = false;    // the record has begun
    std::size_t m_recordAt = 0; // bytes of the record passed so far
    // The bytes at the head of m_lead that came before the request: no record's.
    std::size_t m_leadBefore = 0;
};

} // namespace rmt
