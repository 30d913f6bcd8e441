#include "reader/reader_link.h"

namespace rmt {

void ReaderLink::connected() {}
void ReaderLink::dataArrived() {}
void ReaderLink::closedByPeer() {}
void ReaderLink::socketError(const QString&) {}
bool ReaderLink::readid() { return false; }
bool ReaderLink::buzzer() { return false; }
void ReaderLink::replyTick() {}

} // namespace rmt
