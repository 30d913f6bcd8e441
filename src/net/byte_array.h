// Bytes from the codecs as the QByteArray the sockets send.
#pragma once

#include "common/bytes.h"

#include <QByteArray>

namespace rmt {

inline QByteArray toByteArray(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

} // namespace rmt
