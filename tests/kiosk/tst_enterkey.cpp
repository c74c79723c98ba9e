// The Enter key without the window: a grid's column, a pressed button or
// start panel, and the controls where the focus moves on instead.

#include "kiosk/EnterKey.h"
#include "kiosk/StartPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

class TestEnterKey : public QObject
{
    Q_OBJECT

private slots:
    // (row, column) before and after; -1 for no current cell.
    void gridColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("next");
        QTest::newRow("first to second") << 0 << 1;
        QTest::newRow("middle") << 1 << 2;
        QTest::newRow("last wraps to first") << 2 << 0;
        QTest::newRow("no current cell") << -1 << 1;
    }

    void gridColumn()
    {
        QFETCH(int, column);
        QFETCH(int, next);
        QStandardItemModel model(3, 3);
        QTableView grid;
        grid.setModel(&model);
        const int row = column < 0 ? 0 : 1;
        if (column >= 0)
            grid.setCurrentIndex(model.index(row, column));
        else
            grid.selectionModel()->clearCurrentIndex();
        QVERIFY(EnterKey::act(&grid));
        QCOMPARE(grid.currentIndex(), model.index(row, next));
    }

    // An empty grid takes the key and nothing moves, the focus neither.
    void emptyGrid()
    {
        QStandardItemModel model(0, 3);
        QTableView grid;
        grid.setModel(&model);
        QVERIFY(EnterKey::act(&grid));
        QVERIFY(!grid.currentIndex().isValid());
    }

    void buttonsArePressed()
    {
        QWidget panel;
        QPushButton button;
        PanelTarget target(u"开始查询(F1)"_qs, &panel);
        for (QAbstractButton *pressed : {static_cast<QAbstractButton *>(&button), static_cast<QAbstractButton *>(&target)}) {
            QSignalSpy clicked(pressed, &QAbstractButton::clicked);
            QVERIFY(EnterKey::act(pressed));
            QCOMPARE(clicked.size(), 1);
        }
    }

    // Edits, check boxes and combo boxes: the focus moves on, nothing is
    // pressed.
    void focusMovesOn()
    {
        QLineEdit edit;
        QCheckBox box;
        QComboBox combo;
        QSignalSpy toggled(&box, &QCheckBox::toggled);
        for (QWidget *control :
             {static_cast<QWidget *>(&edit), static_cast<QWidget *>(&box), static_cast<QWidget *>(&combo)})
            QVERIFY(!EnterKey::act(control));
        QCOMPARE(toggled.size(), 0);
    }
};

QTEST_MAIN(TestEnterKey)
#include "tst_enterkey.moc"
