// The windows as a screen reader meets them: walked through Qt's
// accessibility tree, every control that takes the focus has a name of its
// own, and its hint as description.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QRegularExpression>
#include <QtTest>

#include "UiTest.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

struct Reached {
    QWidget* widget;
    QString name;
    QString description;
};

// The focusable controls the accessibility tree leads to from a window.
void Walk(QAccessibleInterface* node, QList<Reached>& reached)
{
    if (!node) return;
    if (node->state().focusable && node->object() && node->object()->isWidgetType())
        reached << Reached{static_cast<QWidget*>(node->object()), node->text(QAccessible::Name),
                           node->text(QAccessible::Description)};
    for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), reached);
}

QList<Reached> Controls(QWidget* window)
{
    QList<Reached> reached;
    Walk(QAccessible::queryAccessibleInterface(window), reached);
    return reached;
}

// The controls Tab can reach, as the widget tree holds them.
QSet<QWidget*> TabStops(QWidget* window)
{
    QSet<QWidget*> stops;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->focusPolicy() & Qt::TabFocus) stops << child;
    return stops;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OpenWindows();
    }

    void cleanupTestCase() { DestroyWindows(); }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QWidget*>("window");
        QTest::addColumn<bool>("russian");
        QTest::newRow("main window") << static_cast<QWidget*>(Form1) << true;
        // The About box is written in English, and its OK button is read by its caption.
        QTest::newRow("About box") << static_cast<QWidget*>(AboutBox) << false;
    }

    void everyControlIsNamed()
    {
        QFETCH(QWidget*, window);
        QFETCH(bool, russian);
        const QList<Reached> controls = Controls(window);

        // The walk reaches every control Tab reaches, so none is hidden from a screen reader.
        QSet<QWidget*> reached;
        for (const Reached& control : controls) reached << control.widget;
        QCOMPARE(reached, TabStops(window));

        const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
        QHash<QString, QString> owners;
        for (const Reached& control : controls) {
            const QString who = PathOf(control.widget);
            QVERIFY2(!control.name.trimmed().isEmpty(), qPrintable(who + QStringLiteral(" has no name")));
            if (russian)
                QVERIFY2(control.name.contains(cyrillic), qPrintable(who + QStringLiteral(": ") + control.name));
            // The three number panels and the two operation panels show the
            // same captions: only their names tell them apart.
            QVERIFY2(!owners.contains(control.name),
                     qPrintable(QStringLiteral("%1 and %2 are both named \"%3\"").arg(owners[control.name], who,
                                                                                       control.name)));
            owners[control.name] = who;
            QCOMPARE(control.description, control.widget->toolTip());
        }
    }
};

PHASORIX_UI_TEST_MAIN(AccessibilityTest)

#include "AccessibilityTest.moc"
