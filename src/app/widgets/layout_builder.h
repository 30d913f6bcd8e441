// Turns layout rows into widgets: one place converts twips to pixels, one
// function makes each kind of control.
#pragma once

#include "app/widgets/layout_table.h"

#include <QRect>
#include <QWidget>
#include <functional>

namespace rmt {

// 15 twips are one pixel at 96 dots per inch; Qt scales pixels for denser screens.
constexpr int kTwipsPerPixel = 15;
constexpr QRect toPixels(const Twips& t) {
    return {t.left / kTwipsPerPixel, t.top / kTwipsPerPixel, t.width / kTwipsPerPixel,
            t.height / kTwipsPerPixel};
}

// Creates the controls of `rows` inside `root`, each with its name as
// objectName, and hands each to `keep` as it is made. A row's frame must
// come earlier in `rows`.
void buildControls(QWidget& root, std::span<const ControlRow> rows,
                   const std::function<void(QWidget&)>& keep = {});

} // namespace rmt
