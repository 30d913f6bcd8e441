#include "relay/relay_panel.h"

namespace rmt {

void RelayPanel::buttonClicked(const QString&) {}
bool RelayPanel::runProcedure(int) { return false; }
void RelayPanel::decodeReply(int, Bytes) {}

} // namespace rmt
