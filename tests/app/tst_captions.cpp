// Message boxes and windows as the X server shows them: the caption a window
// list or a screen reader gets is exactly the window's own, and the standard
// buttons read in Chinese.

#include "TestEnv.h"

#include "app/StartUp.h"
#include "app/TDbPara.h"
#include "ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The window's title as a window manager reads it (_NET_WM_NAME).
QString titleOnTheServer(const QWidget *window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // On any other platform the placeholder text cannot equal a real caption, so the comparison
    // fails instead of passing on an empty title.
    if (!x11)
        return QStringLiteral("<not on X11>");
    xcb_connection_t *c = x11->connection();
    // Looks an atom up by name. The reply is freed with free() as xcb requires, and XCB_ATOM_NONE
    // is used when there is no reply.
    auto atom = [c](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name),
                                                               nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    };
    const xcb_atom_t name = atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    // Asks for up to 1024 32-bit units of the property, read as UTF8_STRING; a missing reply
    // leaves the title empty.
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, xcb_window_t(window->winId()), name, utf8, 0, 1024), nullptr);
    QString title;
    if (reply) {
        title = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
        free(reply);
    }
    return title;
}

} // namespace

class TestCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { StartUp::setUpApplication(); }

    void messageBoxes_data()
    {
        QTest::addColumn<bool>("generalError");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the program's own message") << false << QStringLiteral("提示信息");
        QTest::newRow("general error report") << true << QStringLiteral("公共书目查询系统");
    }

    void messageBoxes()
    {
        QFETCH(bool, generalError);
        QString onServer;
        QStringList buttons;
        // The zero-delay timer fires from the event loop after the message call below is entered.
        // If no modal box is open or it is never exposed, it returns early, onServer stays empty
        // and the comparison fails.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (!QTest::qWaitForWindowExposed(box))
                return;
            onServer = titleOnTheServer(box);
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            // Clicking the first button closes the box, so the message call returns and the checks
            // can run.
            box->buttons().constFirst()->click();
        });
        if (generalError)
            Messages::generalError(nullptr, QStringLiteral("连接已断开"));
        else
            Messages::info(nullptr, QStringLiteral("您的用户代码或密码有误，请重试！"));
        QFETCH(QString, caption);
        QCOMPARE(onServer, caption);
        QCOMPARE(buttons, QStringList{QStringLiteral("确定")});
    }

    void connectionDialog()
    {
        QTemporaryDir registry;
        // A fresh registry directory for the connection dialog to read.
        TestEnv::useRegistryIn(registry);
        TDbPara dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(titleOnTheServer(&dialog), QStringLiteral("设置数据库连接参数"));
    }
};

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
