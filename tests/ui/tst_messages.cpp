// Which message boxes a recorder notes: those over the windows given to it,
// while it records and while it lives; every other box is shown.

#include "ui/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

// Shows `show` and tells whether a real box came up (and closes it).
template<typename Show>
bool boxAppeared(Show &&show)
{
    bool appeared = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible()) {
                appeared = true;
                box->accept();
            }
        }
    });
    closer.start();
    show();
    return appeared;
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    // A box over a child of a watched window is the window's; another
    // window's box is shown, whatever the first one's recorder does.
    void onlyTheWatchedWindowIsRecorded()
    {
        QWidget watched;
        auto *button = new QPushButton(&watched);
        QWidget other;
        Messages::Recorder recorder;
        recorder.watch(&watched);

        QVERIFY(!boxAppeared([&] { Messages::info(button, u"一"_qs); }));
        QVERIFY(!boxAppeared([&] { Messages::generalError(&watched, u"二"_qs); }));
        const QList<Messages::Shown> noted = recorder.take();
        QCOMPARE(noted.size(), 2);
        QCOMPARE(noted[0].caption, u"提示信息"_qs);
        QCOMPARE(noted[0].text, u"一"_qs);
        QCOMPARE(noted[0].icon, QMessageBox::NoIcon);
        QCOMPARE(noted[1].caption, u"公共书目查询系统"_qs);
        QCOMPARE(noted[1].text, u"二."_qs);
        QCOMPARE(noted[1].icon, QMessageBox::Critical);

        QVERIFY(boxAppeared([&] { Messages::info(&other, u"三"_qs); }));
        QVERIFY(boxAppeared([&] { Messages::info(nullptr, u"四"_qs); }));
        QVERIFY(recorder.take().isEmpty());
    }

    // Switched off it lets boxes through and forgets what it noted; gone,
    // it leaves its windows showing boxes again.
    void switchedOffOrGone()
    {
        QWidget window;
        auto recorder = std::make_unique<Messages::Recorder>();
        recorder->watch(&window);
        Messages::info(&window, u"noted"_qs);
        recorder->setRecording(false);
        QVERIFY(recorder->take().isEmpty());
        QVERIFY(boxAppeared([&] { Messages::info(&window, u"shown"_qs); }));
        recorder->setRecording(true);
        QVERIFY(!boxAppeared([&] { Messages::info(&window, u"noted again"_qs); }));
        QCOMPARE(recorder->take().size(), 1);
        recorder.reset();
        QVERIFY(boxAppeared([&] { Messages::info(&window, u"shown again"_qs); }));
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
