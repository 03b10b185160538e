// The floor for start-up measurements: a bare Qt Widgets window of the
// calculator's size with about 40 plain child widgets and no logic.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Floor");
    window.setFixedSize(614, 510);
    for (int panel = 0; panel < 3; ++panel) {
        auto* group = new QGroupBox("Group", &window);
        group->setGeometry(0, panel * 170, 609, 89);
        for (int i = 0; i < 4; ++i) new QLineEdit("0", group);
        for (int i = 0; i < 4; ++i) new QLabel("x", group);
        for (int i = 0; i < 2; ++i) new QPushButton(">>", group);
    }
    for (int i = 0; i < 8; ++i) new QPushButton("Button", &window);
    new QCheckBox("Check", &window);
    window.show();
    return app.exec();
}
