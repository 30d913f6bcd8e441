// Why a write stopped, put into words once for every front end: the reason
// a result line of the command line or a report gives, and the window's box.
#pragma once

#include "config/write_stop.h"

#include <QStringList>
#include <string>

namespace rmt {

struct StopWords {
    // In the words of the command line's options: "no acknowledgement of port
    // after 10 tries", the tries that really went out.
    std::string reason;
    // The box: a text of the window (context "WindowText", translated where it
    // is shown) with the values for its places %1, %2, … in order; no text
    // when the first value is the whole box, a fault's own description.
    const char* box = nullptr;
    QStringList boxValues;
};

StopWords stopWords(const WriteStop& why);

// The box when no module is chosen to write to, a text of the window.
extern const char kNoDeviceChosen[];

} // namespace rmt
