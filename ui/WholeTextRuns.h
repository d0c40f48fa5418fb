#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace tallywick {

// Qt's line edit answers a screen reader's request for the run of text attributes at an offset
// with an empty run there, and a reader that reads a line run by run then stops before its last
// character. For the program's text boxes this gives Qt's own interface with runs that span at
// least the character asked about; for anything else it gives nothing. A factory for
// QAccessible::installFactory.
QAccessibleInterface* WholeTextRunsInterface(const QString& className, QObject* object);

} // namespace tallywick
