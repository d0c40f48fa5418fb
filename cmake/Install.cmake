# The install facts that the window, the search provider and the packaging share, worked out
# once: the application id, the folders, the Debian packages that hold Qt's platform plugins,
# and the icon files. Included from the top-level CMakeLists.txt, so every folder sees them.
include(GNUInstallDirs)
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)

# One reverse-DNS id, the web address's host turned round, for the desktop entry, the AppStream
# component, the icon and the window class; packaging/ configures it into the installed files.
set(TALLYWICK_APP_ID "example.tallywick.Tallywick" CACHE STRING
    "The application id: desktop file, metainfo, icon and X11 window class")
# The Help command finds an installed help.htm through this path from the program's folder.
file(RELATIVE_PATH TALLYWICK_DATA_FROM_PROGRAM
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tallywick)

# The Debian packages that hold Qt's platform plugins, which the program names when it cannot
# load one and the .deb depends on: the X11 plugin comes with libqt6gui6 on Debian 12 and with
# qt6-qpa-plugins where Qt's plugins are packed apart; the Wayland plugins with qt6-wayland.
function(tallywick_package_of file fallback result)
    set(package ${fallback})
    find_program(TALLYWICK_DPKG_QUERY dpkg-query)
    if(TALLYWICK_DPKG_QUERY AND EXISTS "${file}")
        execute_process(COMMAND ${TALLYWICK_DPKG_QUERY} --search "${file}"
            OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE status)
        if(status EQUAL 0 AND owner MATCHES "^([^:,]+)")
            set(package ${CMAKE_MATCH_1})
        endif()
    endif()
    set(${result} ${package} PARENT_SCOPE)
endfunction()
get_target_property(tallywick_qt_gui Qt6::Gui LOCATION)
tallywick_package_of("${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/platforms/libqxcb.so"
    qt6-qpa-plugins TALLYWICK_X11_PLUGIN_PACKAGE)
tallywick_package_of("${tallywick_qt_gui}" libqt6gui6 TALLYWICK_QT_GUI_PACKAGE)
set(TALLYWICK_WAYLAND_PLUGIN_PACKAGE qt6-wayland)

# The search provider's one bus name and object path, from the application id; an object path
# has no "-" or ".".
set(TALLYWICK_SEARCH_BUS_NAME ${TALLYWICK_APP_ID}.SearchProvider)
string(REGEX REPLACE "[^A-Za-z0-9_.]" "_" tallywick_path_name ${TALLYWICK_SEARCH_BUS_NAME})
string(REPLACE "." "/" TALLYWICK_SEARCH_OBJECT_PATH "/${tallywick_path_name}")
# The open window's bus name and object path, where the search hands over an expression.
set(TALLYWICK_WINDOW_BUS_NAME ${TALLYWICK_APP_ID}.Window)
string(REGEX REPLACE "[^A-Za-z0-9_.]" "_" tallywick_path_name ${TALLYWICK_WINDOW_BUS_NAME})
string(REPLACE "." "/" TALLYWICK_WINDOW_OBJECT_PATH "/${tallywick_path_name}")

# The icon: packaging/icons holds every size, and the sizes up to 64 are also built into the
# program (ui/), which hands them to the window system at start without decoding an image.
set(TALLYWICK_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/tallywick.svg)
set(TALLYWICK_ICON_SIZES 16 32 48 64 128 256)
set(TALLYWICK_PROGRAM_ICON_SIZES 16 32 48 64)
function(tallywick_icon_png size result)
    set(${result} ${PROJECT_SOURCE_DIR}/packaging/icons/tallywick-${size}.png PARENT_SCOPE)
endfunction()
