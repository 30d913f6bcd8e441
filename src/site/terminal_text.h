// Text from a peer as the command line prints it: no control character of a
// user name, a card number or a reason reaches the terminal as it is.
#pragma once

#include <string>
#include <string_view>

namespace rmt {

// The text with each control character written out: \n, \r and \t as
// those; the other C0 controls and DEL as \x1b, \x7f; the C1 controls
// U+0080 to U+009F as \u0085; a byte that is not part of well-formed UTF-8
// as \xNN; and a backslash as \\, so that no escape can be mistaken for
// text the peer sent. Every other character stays as it is.
std::string terminalText(std::string_view text);

// The same for a cell of a file the tool writes, whose format carries line
// breaks itself (a quoted CSV cell): tab, CR, LF and the backslash stay as
// they are, so that a text without other controls reads back as written.
std::string fileText(std::string_view text);

} // namespace rmt
