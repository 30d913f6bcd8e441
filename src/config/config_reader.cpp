#include "config/config_reader.h"

namespace rmt {

void ConfigReader::readConfigClicked() {}
void ConfigReader::replyTick() {}

} // namespace rmt
