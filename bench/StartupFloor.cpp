// The floor for start-up measurements: a bare Qt Widgets window of the
// calculator's size with about 40 plain child widgets and no logic. With
// STARTUP_FLOOR_FONTS=1 (bench/startup.py --floor-fonts) its widgets take
// the calculator's fonts, the stand-ins of its designed ones at its pixel
// sizes (Andika at 16, 19 and 24 pixels, Liberation Sans in the edits), so
// that what the designed fonts cost at start is measured apart from the rest.
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QFont Pixels(const char* family, int height)
{
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(height);
    return font;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool fonts = qEnvironmentVariableIntValue("STARTUP_FLOOR_FONTS") == 1;
    QWidget window;
    window.setWindowTitle("Floor");
    window.setFixedSize(614, 510);
    if (fonts) window.setFont(Pixels("Andika", 16));
    for (int panel = 0; panel < 3; ++panel) {
        auto* group = new QGroupBox("Group", &window);
        group->setGeometry(0, panel * 170, 609, 89);
        for (int i = 0; i < 4; ++i) {
            auto* edit = new QLineEdit("0", group);
            if (fonts) edit->setFont(Pixels("Liberation Sans", 16));
        }
        for (int i = 0; i < 4; ++i) new QLabel("x", group);
        for (int i = 0; i < 2; ++i) {
            auto* button = new QPushButton(">>", group);
            if (fonts) button->setFont(Pixels("Andika", 24));
        }
    }
    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton("Button", &window);
        if (fonts && i % 2) button->setFont(Pixels("Andika", 19));
    }
    new QCheckBox("Check", &window);
    window.show();
    return app.exec();
}
