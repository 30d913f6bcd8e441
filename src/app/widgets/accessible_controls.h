// What assistive technology hears of the window's controls, where Qt's own
// interfaces would hide what the eye sees: a label is named by the text it
// shows, a combo box by its label rather than by its current entry, a button
// whose place tells more than its caption by both ("打开, relay 3"), a lamp is
// a piece of text that says its state, and a plain widget that is a window
// is a window.
#pragma once

namespace rmt {

// The property that holds what a button's place says ("relay 3").
inline constexpr char kPlaceProperty[] = "accessiblePlace";

// Takes effect for the interfaces made after it; calling it again does nothing.
void installAccessibleControls();

} // namespace rmt
