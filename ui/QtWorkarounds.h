#pragma once

#include <array>

// The places where the window leans on how Qt works inside, beyond its documented interface.
// Each was checked on the Qt version below; tests/ui/QtWorkaroundsTest.cpp probes what each
// relies on and fails on another Qt, so that each is checked again before the version moves.
namespace tallywick::qt_workarounds {

inline constexpr char kCheckedQtVersion[] = "6.4.2";

// Fusion's nine-patch image for a group box's frame, which ui/Style.cpp reads as PNG itself:
// Fusion's own reader guesses the format and loads every image-format plugin at the first paint.
inline constexpr char kFusionGroupBoxImage[] =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

struct Workaround {
    const char* where;
    const char* reliesOn;
};

inline constexpr std::array kWorkarounds = {
    Workaround{"ui/Accessibility.cpp HandOn",
               "QAccessible::updateAccessibility with no update handler installed reaches the "
               "platform's bridge, so the handler steps aside and re-dispatches"},
    Workaround{"ui/Accessibility.cpp ReportCurrentEntryOnFocus",
               "QApplication::focusChanged comes before Qt's own Focus event for the widget, so "
               "the list's current entry is reported by a queued call after it"},
    Workaround{"ui/WholeTextRuns.cpp",
               "Qt keeps its own interface of a text box in its cache under an id of its own, "
               "which the wrapper deletes with itself"},
    Workaround{"ui/EntryBox.h",
               "every paste (keys, menu, X selection, drop) reaches insertFromMimeData, and Qt's "
               "own insertion takes the first offered format without checking there is one"},
    Workaround{"ui/ScaleChange.cpp",
               "Qt's Wayland plugin takes an output's scale only as a surface enters it, so after "
               "a live change of the scale the window's platform window is made anew"},
    Workaround{"ui/Style.cpp DrawGroupBoxFrame",
               "Fusion draws a group box's frame from kFusionGroupBoxImage with 6-pixel margins"},
};

} // namespace tallywick::qt_workarounds
