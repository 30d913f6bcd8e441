// An apply file read from its path, as apply and site-test take it.
#pragma once

#include "site/apply_file.h"

#include <string>

namespace rmt {

// The file's modules, or the error named with the path; read no further
// than one byte past the most an apply file may hold.
ApplyFile readApplyFileAt(const std::string& path);

} // namespace rmt
