// The start-up yardstick: the least a Qt Widgets window with an entry box and a label costs
// to put on screen. scripts/bench_startup.sh measures the calculator against it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(&window));
    layout->addWidget(new QLabel(QStringLiteral("0"), &window));
    window.show();
    return app.exec();
}
