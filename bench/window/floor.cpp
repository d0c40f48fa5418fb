// The floor for the window's start-up: a bare Qt Widgets window with a line edit and twenty
// buttons, with every Qt default left as it is. Nothing in it can be made cheaper by the
// calculator, so the calculator's start-up is judged against it.
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    auto* const layout = new QGridLayout(&window);
    layout->addWidget(new QLineEdit(&window), 0, 0, 1, 5);
    for (int i = 0; i < 20; ++i) {
        layout->addWidget(new QPushButton(QString::number(i), &window), 1 + i / 5, i % 5);
    }
    window.show();
    return QApplication::exec();
}
