// The row type of the window layouts: one row per frame or control, with its
// place in twips, caption, font, flags and accessible texts.
#pragma once

#include "app/widgets/lamp.h"

#include <QStringView>
#include <span>

namespace rmt {

enum class ControlKind {
    Frame,
    Label,
    Text,
    StatusBox,
    Combo,
    List,
    Header,
    Button,
    Check,
    Option,
    Circle,
    Oval
};

// Left, top, width and height in twips, relative to the enclosing frame or
// the window's client area.
struct Twips {
    int left = 0, top = 0, width = 0, height = 0;
};

// An empty family leaves the font the control inherits.
struct FontSpec {
    QStringView family;
    qreal points = 0;
    bool bold = false;
    bool underline = false;
};

enum ControlFlag : unsigned {
    Disabled = 1u << 0,    // disabled at start
    Centred = 1u << 1,     // text centred
    Border = 1u << 2,      // a sunken border around a label
    Transparent = 1u << 3, // a label that shows what lies behind it
    Wraps = 1u << 4,       // a label whose text breaks into lines
    Selected = 1u << 5,    // an option button selected at start
    Editable = 1u << 6,    // a combo box whose text can be typed
    Fits = 1u << 7,        // a label that shrinks its text to show all of it
    Selectable = 1u << 8,  // a label whose text can be selected and copied
};


struct ControlRow {
    ControlKind kind;
    QStringView name;
    QStringView frame; // the enclosing frame; empty: the client area
    Twips place;
    // The texts are UTF-8 in the source language, marked for translation in
    // the context "WindowText" and translated when the control is built.
    const char* text; // caption, default text or header; entries of a combo box
    FontSpec font{};
    unsigned flags = 0;
    const char* accessibleName = nullptr;        // for a control without a caption
    const char* accessibleDescription = nullptr; // for a display whose text is its value
    LampState fill = LampState::White;           // what a lamp shows at start
    QStringView labelFor{};                      // the input a label names
    const char* tip = nullptr;                   // the tooltip of a button, check box or input
    const char* spot = nullptr;                  // what the control's place says: "relay 3"
    LampWord lampWord = nullptr;         // a lamp whose name tells its state

    constexpr ControlRow withFont(FontSpec f) const {
        ControlRow r = *this;
        r.font = f;
        return r;
    }
    constexpr ControlRow withFlags(unsigned f) const {
        ControlRow r = *this;
        r.flags |= f;
        return r;
    }
    constexpr ControlRow named(const char* n) const {
        ControlRow r = *this;
        r.accessibleName = n;
        return r;
    }
    constexpr ControlRow described(const char* d) const {
        ControlRow r = *this;
        r.accessibleDescription = d;
        return r;
    }
    constexpr ControlRow naming(QStringView input) const {
        ControlRow r = *this;
        r.labelFor = input;
        return r;
    }
    constexpr ControlRow tipped(const char* t) const {
        ControlRow r = *this;
        r.tip = t;
        return r;
    }
    constexpr ControlRow placed(const char* p) const {
        ControlRow r = *this;
        r.spot = p;
        return r;
    }
    constexpr ControlRow telling(LampWord word) const {
        ControlRow r = *this;
        r.lampWord = word;
        return r;
    }
};

// Entries of a combo box are separated by this character; entry i carries
// item data i.
inline constexpr QChar kEntrySeparator = u'|';

// The main window: every frame before the controls it holds.
std::span<const ControlRow> form1Rows();
// The notice windows and the Help window, each one label or two.
std::span<const ControlRow> scanStatusRows();
std::span<const ControlRow> mainNoticeRows();
std::span<const ControlRow> readerHelpRows();

} // namespace rmt
