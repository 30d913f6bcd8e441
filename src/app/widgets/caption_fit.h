// The layout's places are made for the source language. A translated text
// that is wider than its control (or, where it wraps, taller) gets a smaller
// font, step by step down to a floor, so that all of it shows. Texts in the
// source language are never touched.
#pragma once

class QWidget;

namespace rmt {

// `wraps`: the text may take as many lines as the control's height holds.
void fitTranslatedText(QWidget& control, bool wraps);

} // namespace rmt
