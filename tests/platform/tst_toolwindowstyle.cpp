// The extended style that keeps the kiosk window out of the task bar.

#include "platform/ToolWindowStyle.h"

#include <QTest>

// Each row feeds an extended style to keptOutOfTaskbar and compares the style it returns.
class TestToolWindowStyle : public QObject
{
    Q_OBJECT

private slots:
    void keptOutOfTaskbar_data()
    {
        QTest::addColumn<quint32>("current");
        QTest::addColumn<quint32>("wanted");

        // Bits outside the tool-window and app-window flags, used to check that the function
        // leaves them alone.
        const quint32 windowEdge = 0x100, topMost = 0x8, layered = 0x80000, noRedirection = 0x200000;
        using namespace ToolWindowStyle;
        // A zero style gains only the tool-window bit.
        QTest::newRow("no extended style") << 0u << ToolWindow;
        // The app-window bit is cleared, the tool-window bit is set, and the edge bit is kept.
        QTest::newRow("an application window loses its forced button")
            << (AppWindow | windowEdge) << (ToolWindow | windowEdge);
        // Applying it to a style that already has the bit changes nothing.
        QTest::newRow("a tool window already") << ToolWindow << ToolWindow;
        QTest::newRow("the framework's drawing and stacking bits stay")
            << (topMost | layered | noRedirection) << (ToolWindow | topMost | layered | noRedirection);
    }

    void keptOutOfTaskbar()
    {
        QFETCH(quint32, current);
        QFETCH(quint32, wanted);
        QCOMPARE(ToolWindowStyle::keptOutOfTaskbar(current), wanted);
    }
};

// No application object is needed.
QTEST_APPLESS_MAIN(TestToolWindowStyle)
#include "tst_toolwindowstyle.moc"
