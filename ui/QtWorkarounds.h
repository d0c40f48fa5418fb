#pragma once

#include <array>

// The places where the window leans on how Qt works inside, beyond its documented interface:
// every such place, each with a one-line pointer here at its site. Each was checked on the Qt
// version below; tests/ui/QtWorkaroundsTest.cpp fails on another Qt, so that each is checked
// again before the version moves, and probes what each relies on where the offscreen platform
// shows it; the rest are probed where named, on a real X server or accessibility bus.
namespace tallywick::qt_workarounds {

inline constexpr char kCheckedQtVersion[] = "6.4.2";

// Fusion's nine-patch image for a group box's frame, which ui/Style.cpp reads as PNG itself:
// Fusion's own reader guesses the format and loads every image-format plugin at the first paint.
inline constexpr char kFusionGroupBoxImage[] =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

struct Workaround {
    const char* where;
    const char* reliesOn;
    const char* probe; // a test of QtWorkaroundsTest, or the test that meets it for real
};

inline constexpr std::array kWorkarounds = {
    Workaround{"ui/Accessibility.cpp HandOn",
               "QAccessible::updateAccessibility with no update handler installed reaches the "
               "platform's bridge, so the handler steps aside and re-dispatches",
               "installing_an_update_handler_hands_back_the_one_in_place; ui.atspi"},
    Workaround{"ui/Accessibility.cpp ReportCurrentEntryOnFocus",
               "QApplication::focusChanged comes before Qt's own Focus event for the widget, so "
               "the list's current entry is reported by a queued call after it",
               "ui.atspi (the list's entry spoken as the focus comes)"},
    Workaround{"ui/Accessibility.cpp Announcer::AnnounceWhenActive",
               "QGuiApplication::focusWindowChanged comes before the window's own accessible "
               "report of its focus, so the waiting message is announced by a queued call after "
               "it, and a screen reader speaks it last",
               "ui.atspi"},
    Workaround{"ui/KeyboardUse.cpp SelectCurrentEntryWhileFocused",
               "a list view makes its first entry current in its focusInEvent, when the focus "
               "comes from the keyboard, and QApplication::focusChanged comes after that",
               "list_makes_its_entry_current_before_focus_changed"},
    Workaround{"ui/WholeTextRuns.cpp",
               "Qt keeps its own interface of a text box in its cache under an id of its own, "
               "which the wrapper deletes with itself",
               "text_box_interface_is_cached_under_its_own_id"},
    Workaround{"ui/EntryBox.h",
               "every paste (keys, menu, X selection, drop) reaches insertFromMimeData, and Qt's "
               "own insertion takes the first offered format without checking there is one",
               "insert_from_mime_data_receives_a_paste"},
    Workaround{"ui/EntryBox.cpp kClipboardTimeoutMs",
               "Qt's X11 clipboard gives up on an owner that has not answered within 5 s "
               "(QXcbClipboard::clipboard_timeout) and then hands over no data at all, which the "
               "box tells from an empty clipboard by the time the paste took",
               "ui.paste (a silent clipboard owner on a real X server)"},
    Workaround{"ui/ScaleChange.cpp",
               "Qt's Wayland plugin takes an output's scale only as a surface enters it, so after "
               "a live change of the scale the window's platform window is made anew",
               "ui.wayland (a live change of the output's scale)"},
    Workaround{"ui/DesktopTheme.cpp XSettingsWatch",
               "events that the program selects on the XSETTINGS manager's window through Qt's "
               "own X connection (as Qt does for its own settings) reach an installed native "
               "event filter, and Qt's own selection on that window does not undo them",
               "ui.live_theme (the theme switched while the program runs)"},
    Workaround{"ui/Style.cpp DrawGroupBoxFrame",
               "Fusion draws a group box's frame from kFusionGroupBoxImage with 6-pixel margins",
               "fusion_group_box_image_reads_as_png"},
};

} // namespace tallywick::qt_workarounds
