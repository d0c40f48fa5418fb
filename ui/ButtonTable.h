#pragma once

#include "ui/Twips.h"

#include <QtGlobal>
#include <array>
#include <cstdint>

namespace tallywick {

// What a button does when pressed; the window runs it (frmFunCal::Run).
enum class Command : std::uint8_t {
    InsertCaption,
    InsertListEntry,
    Calculate,
    Clear,
    Backspace,
    Help,
    About
};

// A button's face: the keypad's green, the commands' orange, or the style's own.
enum class Face { Green, Orange, Standard };

// One button of the main window: everything about it stands in its row. A key whose caption a
// listener would not understand has a spoken description; one with a tooltip is named by it.
// The commands' captions, the descriptions and the tooltips are English source texts that the
// window translates (context "frmFunCal"); a key's caption is what it inserts, the same in
// every language.
struct ButtonRow {
    const char* name;
    const char* caption;
    TwipsRect place;
    Face face;
    Command command;
    const char* description = nullptr; // what a screen reader says beside the name
    const char* tooltip = nullptr;
};

// The name a screen reader gives a button: its tooltip where it has one, else its caption.
constexpr const char* SpokenName(const ButtonRow& row) {
    return row.tooltip ? row.tooltip : row.caption;
}

namespace button_table {
inline constexpr int kKey = 315;
using Cmd = Command;
} // namespace button_table

// The keypad and the command buttons, in focus order: Tab goes from the entry box to the first
// row and on down the table; the function list follows the key that inserts its entry, and the
// result box comes last. A key inserts its caption.
inline constexpr std::array kButtons = [] {
    using namespace button_table;
    return std::array{
        // clang-format off
        ButtonRow{"Command1",  "1", {165, 1035, kKey, kKey},  Face::Green, Cmd::InsertCaption},
        ButtonRow{"Command2",  "2", {585, 1035, kKey, kKey},  Face::Green, Cmd::InsertCaption},
        ButtonRow{"Command3",  "3", {1005, 1035, kKey, kKey}, Face::Green, Cmd::InsertCaption},
        ButtonRow{"Command4",  "4", {165, 1455, kKey, kKey},  Face::Green, Cmd::InsertCaption},
        ButtonRow{"Command5",  "5", {585, 1455, kKey, kKey},  Face::Green, Cmd::InsertCaption},
        ButtonRow{"Command6",  "6", {1005, 1455, kKey, kKey}, Face::Green, Cmd::InsertCaption},
        ButtonRow{"Command7",  "7", {165, 1875, kKey, kKey},  Face::Green, Cmd::InsertCaption},
        ButtonRow{"Command8",  "8", {585, 1875, kKey, kKey},  Face::Green, Cmd::InsertCaption},
        ButtonRow{"Command9",  "9", {1005, 1875, kKey, kKey}, Face::Green, Cmd::InsertCaption},
        ButtonRow{"Command10", "0", {165, 2295, kKey, kKey},  Face::Green, Cmd::InsertCaption},
        //: What a screen reader says of the "." key.
        ButtonRow{"Command11", ".", {585, 2295, 735, kKey},   Face::Green, Cmd::InsertCaption, QT_TRANSLATE_NOOP("frmFunCal", "Decimal point")},
        //: What a screen reader says of the "^" key: raising to a power.
        ButtonRow{"Command12", "^", {1425, 2295, kKey, kKey}, Face::Green, Cmd::InsertCaption, QT_TRANSLATE_NOOP("frmFunCal", "Power")},
        ButtonRow{"Command13", "+", {1425, 1035, kKey, kKey}, Face::Green, Cmd::InsertCaption, QT_TRANSLATE_NOOP("frmFunCal", "Plus")},
        ButtonRow{"Command14", "-", {1425, 1455, kKey, kKey}, Face::Green, Cmd::InsertCaption, QT_TRANSLATE_NOOP("frmFunCal", "Minus")},
        //: What a screen reader says of the "*" key.
        ButtonRow{"Command15", "*", {1845, 1035, kKey, kKey}, Face::Green, Cmd::InsertCaption, QT_TRANSLATE_NOOP("frmFunCal", "Multiply")},
        //: What a screen reader says of the "/" key.
        ButtonRow{"Command16", "/", {1845, 1455, kKey, kKey}, Face::Green, Cmd::InsertCaption, QT_TRANSLATE_NOOP("frmFunCal", "Divide")},
        //: The button that inserts the entry chosen in the function list into the expression.
        ButtonRow{"Command17", QT_TRANSLATE_NOOP("frmFunCal", "Insert"), {3330, 1095, 915, 255}, Face::Standard, Cmd::InsertListEntry},
        //: The button that works out the expression's value.
        ButtonRow{"Command18", QT_TRANSLATE_NOOP("frmFunCal", "Calculate"), {90, 3660, 855, 375}, Face::Orange, Cmd::Calculate},
        //: The button that clears the expression and the result.
        ButtonRow{"Command19", QT_TRANSLATE_NOOP("frmFunCal", "Clear"), {1200, 3660, 855, 375}, Face::Orange, Cmd::Clear},
        //: The button that opens the About dialog.
        ButtonRow{"Command20", QT_TRANSLATE_NOOP("frmFunCal", "About"), {3420, 3660, 945, 375}, Face::Orange, Cmd::About},
        //: The caption of the Backspace key, one letter on a key 21 pixels wide: the first letter
        //: of the language's word for Backspace, or an arrow pointing left.
        ButtonRow{"Command21", QT_TRANSLATE_NOOP("frmFunCal", "B"), {1845, 2295, kKey, kKey}, Face::Green, Cmd::Backspace,
                  //: The key that deletes the character before the cursor, as the keyboard's key.
                  QT_TRANSLATE_NOOP("frmFunCal", "Backspace"), QT_TRANSLATE_NOOP("frmFunCal", "Backspace")},
        ButtonRow{"Command23", ")", {1845, 1875, kKey, kKey}, Face::Green, Cmd::InsertCaption, QT_TRANSLATE_NOOP("frmFunCal", "Closing parenthesis")},
        ButtonRow{"Command24", "(", {1425, 1875, kKey, kKey}, Face::Green, Cmd::InsertCaption, QT_TRANSLATE_NOOP("frmFunCal", "Opening parenthesis")},
        //: The button that opens the help page.
        ButtonRow{"Command25", QT_TRANSLATE_NOOP("frmFunCal", "Help"), {2280, 3660, 855, 375}, Face::Orange, Cmd::Help},
        // clang-format on
    };
}();

} // namespace tallywick
