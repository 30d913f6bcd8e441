#include "config/config_writer.h"

namespace rmt {

void ConfigWriter::peizhiClicked() {}
void ConfigWriter::SENDW() {}
void ConfigWriter::acknowledge(Bytes) {}
void ConfigWriter::linkConnected() {}
void ConfigWriter::linkFailed() {}

} // namespace rmt
