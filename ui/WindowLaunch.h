#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <optional>

namespace tallywick {

class frmFunCal;

// A launch from the desktop's search hands its expression over as the program's one argument,
// "--expression=TEXT", read as text and never as options; none for any other command line.
std::optional<QString> ExpressionArgument(int argc, const char* const argv[]);

// Hands the expression to the window already open on the session bus, which comes forward with
// it; false when there is no bus or no window took it.
bool HandToOpenWindow(const QString& sExpression);

// The open window's end of a launch: it owns the window's bus name, so that a later launch puts
// its expression into this window instead of opening another.
class WindowLaunch final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "example.tallywick.Window")

public:
    explicit WindowLaunch(frmFunCal& window);

    // Takes the window's name on the bus, or on the session bus when there is one; false if
    // another window holds it or there is no bus.
    bool Serve();
    bool Serve(QDBusConnection bus);

public slots:
    void ShowExpression(const QString& sText);

private:
    frmFunCal& window_;
};

} // namespace tallywick
