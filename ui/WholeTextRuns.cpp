/*
 * Wraps the accessible interface Qt makes for a QLineEdit or QPlainTextEdit so that its attribute
 * run always covers the asked offset, and forwards everything else to Qt's interface.
 * WholeTextRunsInterface is the factory: for a box it asks Qt for its own interface while
 * gMakingQtInterface makes this factory step aside, then wraps the result. The wrapper deletes
 * Qt's interface from Qt's cache, by its id, when it is destroyed.
 */
#include "ui/WholeTextRuns.h"

#include <QAccessible>
#include <QLatin1String>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace tallywick {
namespace {

// Everything as Qt's own interface for the box has it, but the attribute runs.
class WholeRunsText final : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    // The factory wraps only an interface whose textInterface is non-null, so qtText_ is never
    // null here.
    explicit WholeRunsText(QAccessibleInterface* qt)
        : qt_(qt), qtText_(qt->textInterface()), qtId_(QAccessible::uniqueId(qt)) {}
    // Qt's interface stays in Qt's cache under an id of its own; it goes with this one. Qt
    // internals such as this are listed in ui/QtWorkarounds.h.
    ~WholeRunsText() override { QAccessible::deleteAccessibleInterface(qtId_); }
    // A copy would delete Qt's interface a second time in its destructor.
    WholeRunsText(const WholeRunsText&) = delete;
    WholeRunsText& operator=(const WholeRunsText&) = delete;

    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const QString attributes = qtText_->attributes(offset, startOffset, endOffset);
        const int count = qtText_->characterCount();
        // Qt's run is kept when the offset is outside the text or already inside [startOffset,
        // endOffset). Example: count 5, offset 4, an empty attribute string and a run 4..4 become
        // 0..5; a formatted run 0..3 asked at 3 becomes 0..4.
        if (offset < 0 || offset >= count || (*startOffset <= offset && offset < *endOffset)) {
            return attributes;
        }
        // A box without formats of its own has one run, the whole text; a run of a formatted
        // text only grows to take in the character.
        if (attributes.isEmpty() || *endOffset <= *startOffset) {
            *startOffset = 0;
            *endOffset = count;
        } else {
            *startOffset = std::min(*startOffset, offset);
            *endOffset = std::max(*endOffset, offset + 1);
        }
        return attributes;
    }

    // The text interface is this object, so attributes goes through the override above; other
    // kinds, such as editable text, come from Qt's interface and point into it.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return qt_->interface_cast(type);
    }

    // The rest is Qt's.
    bool isValid() const override { return qt_->isValid(); }
    QObject* object() const override { return qt_->object(); }
    QWindow* window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return qt_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return qt_->parent(); }
    QAccessibleInterface* child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return qt_->indexOfChild(child);
    }
    QString text(QAccessible::Text kind) const override { return qt_->text(kind); }
    void setText(QAccessible::Text kind, const QString& text) override { qt_->setText(kind, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }

    void selection(int index, int* startOffset, int* endOffset) const override {
        qtText_->selection(index, startOffset, endOffset);
    }
    int selectionCount() const override { return qtText_->selectionCount(); }
    void addSelection(int startOffset, int endOffset) override {
        qtText_->addSelection(startOffset, endOffset);
    }
    void removeSelection(int index) override { qtText_->removeSelection(index); }
    void setSelection(int index, int startOffset, int endOffset) override {
        qtText_->setSelection(index, startOffset, endOffset);
    }
    int cursorPosition() const override { return qtText_->cursorPosition(); }
    void setCursorPosition(int position) override { qtText_->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return qtText_->text(startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return qtText_->textBeforeOffset(offset, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return qtText_->textAfterOffset(offset, boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return qtText_->textAtOffset(offset, boundary, startOffset, endOffset);
    }
    int characterCount() const override { return qtText_->characterCount(); }
    QRect characterRect(int offset) const override { return qtText_->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return qtText_->offsetAtPoint(point); }
    void scrollToSubstring(int startIndex, int endIndex) override {
        qtText_->scrollToSubstring(startIndex, endIndex);
    }

private:
    QAccessibleInterface* const qt_;
    QAccessibleTextInterface* const qtText_;
    // The id under which Qt's cache holds qt_; the destructor deletes qt_ through it.
    const QAccessible::Id qtId_;
};

// Set while Qt's own interface for a box is made, so that this factory leaves it to Qt's.
bool gMakingQtInterface = false;

} // namespace

QAccessibleInterface* WholeTextRunsInterface(const QString& className, QObject* object) {
    // Compared exactly with Qt's class names, so a subclass of either box gets no wrapper.
    const bool box = className == QLatin1String(QLineEdit::staticMetaObject.className()) ||
                     className == QLatin1String(QPlainTextEdit::staticMetaObject.className());
    if (!box || gMakingQtInterface) {
        return nullptr;
    }
    // queryAccessibleInterface runs the installed factories again, this one included; with the
    // flag set the nested call returns nullptr and Qt's own factory answers. Clearing it
    // afterwards lets later boxes be wrapped.
    gMakingQtInterface = true;
    QAccessibleInterface* const qt = QAccessible::queryAccessibleInterface(object);
    gMakingQtInterface = false;
    // Returning nullptr lets Qt make its usual interface.
    if (!qt || !qt->textInterface()) {
        return nullptr;
    }
    return new WholeRunsText(qt);
}

} // namespace tallywick
