#pragma once

#include <QDialog>
#include <QLabel>

namespace tallywick {

// A label that acts as a link: it reports a click of the left button released over it, and
// Return or Enter while it has the focus, which it takes from the Tab key only.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The About dialog: name and version, a link to the maker's web address and a notice line.
class frmF2 : public QDialog {
    Q_OBJECT

public:
    explicit frmF2(QWidget* parent);
};

} // namespace tallywick
