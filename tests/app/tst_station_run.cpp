// The real station on a private X server with no window manager, driven by
// pointer and key events as a person drives it: every way out of the
// connection dialog ends the program cleanly with the status that tells a
// kiosk session the station never reached its search screen.

#include "TestEnv.h"

#include "ui/ExitStatus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Another client of the same X server: finds the station's windows by their
// titles and closes one as a window manager's close box does.
class Desktop
{
public:
    // A null display name makes xcb use the DISPLAY environment variable, so this client joins the
    // server the test process runs on.
    Desktop()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        // Only the first screen's root is searched. With no window manager there are no frames, so
        // the station's windows are direct children of the root.
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~Desktop() { xcb_disconnect(m_c); }

    // xcb_connect returns a connection object even when it fails, so failure is seen only through
    // the error check.
    bool usable() const { return !xcb_connection_has_error(m_c); }

    // The mapped top-level window whose title is `title` (or starts with it,
    // when `prefix`), 0 while there is none.
    xcb_window_t window(const QString &title, bool prefix = false)
    {
        // A failed query yields a null reply, and the search then reports no window.
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr);
        if (!tree)
            return 0;
        xcb_window_t found = 0;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        // The search stops at the first match in the order the tree lists the children.
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            xcb_get_window_attributes_reply_t *attributes =
                xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, children[i]), nullptr);
            // Only viewable windows count, and only their titles are fetched; an unmapped window
            // with the same title is skipped.
            const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attributes);
            const QString shown = mapped ? this->title(children[i]) : QString();
            // Matching on a prefix finds a window even if its title carries extra text. The exact
            // title is then compared later, so a mismatch fails with the real title instead of a
            // timeout.
            if (mapped && (prefix ? shown.startsWith(title) : shown == title))
                found = children[i];
        }
        free(tree);
        return found;
    }

    // Polls every 50 ms while spinning the event loop. It returns 0 on timeout so the caller's
    // QVERIFY fails; the 30 s default covers the station's connection attempt at start.
    xcb_window_t waitFor(const QString &title, bool prefix = false, int timeoutMs = 30000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            if (const xcb_window_t w = window(title, prefix))
                return w;
            QTest::qWait(50);
        }
        return 0;
    }

    QString title(xcb_window_t w)
    {
        // Reads _NET_WM_NAME as UTF8_STRING, at most 1024 four-byte units. A missing property or a
        // failed reply gives an empty title.
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
                                   nullptr);
        QString text;
        if (reply) {
            text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                     xcb_get_property_value_length(reply));
            free(reply);
        }
        return text;
    }

    QPoint topLeft(xcb_window_t w)
    {
        // The geometry is relative to the parent, which here is the root, so this is a screen
        // position; a failed reply gives (0,0).
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        const QPoint p = g ? QPoint(g->x, g->y) : QPoint();
        free(g);
        return p;
    }

    // What a window manager sends when the close box is pressed.
    void closeBox(xcb_window_t w)
    {
        xcb_client_message_event_t event;
        // The whole fixed-size event is sent, so the fields that are not set must be zero.
        memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        // With propagation off and an empty event mask, the event goes to the client that created
        // the window, as a window manager's delete request does.
        xcb_send_event(m_c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        // Flushed so the request leaves before the test starts waiting for the station to end.
        xcb_flush(m_c);
    }

private:
    xcb_atom_t atom(const char *name)
    {
        // With only_if_exists set to 0 the atom is created if it is missing; a failed reply gives
        // XCB_ATOM_NONE.
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name),
                                                           nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = 0;
};

// True only when xdotool exits with status 0.
bool xdotool(const QStringList &args)
{
    return TestEnv::run(QStringLiteral("xdotool"), args) == 0;
}

// A click at a point of the window, in its own coordinates.
bool click(Desktop &desktop, xcb_window_t w, QPoint at)
{
    // Turns the window-relative point into screen coordinates, which xdotool's mousemove expects.
    const QPoint p = desktop.topLeft(w) + at;
    const bool ok = xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                             QStringLiteral("click"), QStringLiteral("1")});
    // Gives the station time to handle the click before the next step.
    QTest::qWait(150);
    return ok;
}

bool type(const QString &text)
{
    // Types one key every 20 ms, then waits for the station to take the last one.
    const bool ok = xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    QTest::qWait(100);
    return ok;
}

// Centres of the dialog's controls (its fixed layout).
const QPoint kExit(412, 84); // 取消
// These are offsets from the dialog's top-left corner and hold only while the dialog keeps its
// fixed layout. kSave lies in the edit view, below the warning view's height.
const QPoint kModify(412, 52); // 修改数据库连接参数
const QPoint kCode(148, 50); // 用户代码
const QPoint kPass(148, 74); // 用户密码
const QPoint kConfirm(253, 44); // 确认
const QPoint kSave(404, 180); // 保存数据库连接参数
// Used as a prefix for finding the window and as the exact expected title afterwards.
const QString kDialog = QStringLiteral("设置数据库连接参数");

} // namespace

class TestStationRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without xdotool the whole test is skipped; without a usable X connection it fails.
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is missing (scripts/install-deps.sh --tests installs it)");
        QVERIFY(Desktop().usable());
    }

    void dialogWaysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("取消") << QStringLiteral("cancel");
        QTest::newRow("close box") << QStringLiteral("close box");
        QTest::newRow("after saving") << QStringLiteral("save");
        QTest::newRow("wrong supervisor password, then 取消") << QStringLiteral("refused");
    }

    void dialogWaysOut()
    {
        QFETCH(QString, way);
        QTemporaryDir dir;
        // The key names a data source that the empty odbc.ini does not define, so the connection
        // fails and the dialog is what opens.
        QVERIFY(TestEnv::writeRegistryKey(dir, TestEnv::Hive::Machine, "[General]\nODBCNAME=NoSuchSource\n"));
        QDir(dir.path()).mkpath(QStringLiteral("odbc"));
        // Empty driver and data source files keep the system's ODBC configuration out of the run.
        for (const char *name : {"odbc.ini", "odbcinst.ini"}) {
            QFile file(dir.filePath(QStringLiteral("odbc/") + QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The station's machine and user settings and its unixODBC configuration all resolve
        // inside dir.
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("machine")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("user")));
        env.insert(QStringLiteral("ODBCSYSINI"), dir.filePath(QStringLiteral("odbc")));
        env.insert(QStringLiteral("ODBCINI"), dir.filePath(QStringLiteral("odbc/odbc.ini")));
        QProcess station;
        station.setProcessEnvironment(env);
        // Merged so that one readAll() returns everything the station printed, for the failure
        // messages.
        station.setProcessChannelMode(QProcess::MergedChannels);
        station.start(TestEnv::binaryDir() + QStringLiteral("/bin/opac-kiosk"), {});
        QVERIFY(station.waitForStarted());
        // Runs on every return, including an early return from a failed QVERIFY, so no station is
        // left running.
        auto stop = qScopeGuard([&] {
            if (station.state() != QProcess::NotRunning) {
                station.kill();
                station.waitForFinished();
            }
        });

        Desktop desktop;
        const xcb_window_t dialog = desktop.waitFor(kDialog, true);
        // On a timeout, the station's output becomes the failure message.
        QVERIFY2(dialog, qPrintable(QString::fromLocal8Bit(station.readAll())));
        const QString dialogTitle = desktop.title(dialog);
        QTest::qWait(300); // let it paint and take pointer events

        if (way == u"cancel") {
            QVERIFY(click(desktop, dialog, kExit));
        } else if (way == u"close box") {
            desktop.closeBox(dialog);
        } else if (way == u"save") {
            QVERIFY(click(desktop, dialog, kModify));
            QVERIFY(click(desktop, dialog, kCode));
            QVERIFY(type(QStringLiteral("warden")));
            QVERIFY(click(desktop, dialog, kPass));
            QVERIFY(type(QStringLiteral("604918")));
            QVERIFY(click(desktop, dialog, kConfirm));
            // Lets the dialog grow to the edit view before the click on kSave, which lies outside
            // the warning view.
            QTest::qWait(300);
            QVERIFY(click(desktop, dialog, kSave));
        } else if (way == u"refused") {
            QVERIFY(click(desktop, dialog, kModify));
            QVERIFY(click(desktop, dialog, kCode));
            QVERIFY(type(QStringLiteral("warden")));
            QVERIFY(click(desktop, dialog, kPass));
            QVERIFY(type(QStringLiteral("604919")));
            QVERIFY(click(desktop, dialog, kConfirm));
            // The box carries its own caption and nothing more.
            const xcb_window_t box = desktop.waitFor(QStringLiteral("提示信息"), true, 5000);
            QVERIFY2(box, "no message box");
            const QString boxTitle = desktop.title(box);
            QTest::qWait(300);
            // Return dismisses the box, and the test waits until it is gone before clicking 取消 on
            // the dialog.
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
            QTRY_VERIFY(!desktop.window(QStringLiteral("提示信息"), true));
            QCOMPARE(boxTitle, QStringLiteral("提示信息"));
            QVERIFY(click(desktop, dialog, kExit));
        }

        // The station has either ended already or must end within 15 s.
        QVERIFY2(station.state() == QProcess::NotRunning || station.waitForFinished(15000), "the station did not end");
        const QString output = QString::fromLocal8Bit(station.readAll());
        // NormalExit shows the station did not crash. The sanitizer check reads the same merged
        // output, since its report goes to the station's error channel.
        QVERIFY2(station.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("crashed:\n") + output));
        QVERIFY2(!output.contains(QStringLiteral("AddressSanitizer")), qPrintable(output));
        // Every way out, including the one after a save, must give the status for a start that
        // never reached the search screen.
        QCOMPARE(station.exitCode(), ExitStatus::NoConnection);
        QCOMPARE(dialogTitle, kDialog);
        if (way == u"save") {
            // Reads the key file directly as INI. The name is unchanged because the save stored
            // the prefilled field, and USERNAME shows that the save wrote the login as well.
            QSettings saved(TestEnv::registryKeyFile(dir, TestEnv::Hive::Machine), QSettings::IniFormat);
            QCOMPARE(saved.value(QStringLiteral("ODBCNAME")).toString(), QStringLiteral("NoSuchSource"));
            QVERIFY(saved.contains(QStringLiteral("USERNAME")));
        }
    }
};

QTEST_MAIN(TestStationRun)
#include "tst_station_run.moc"
