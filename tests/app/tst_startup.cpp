#include "TestEnv.h"
#include "TestMessages.h"

#include "app/StartUp.h"
#include "app/TDbPara.h"
#include "app/TFlashTools.h"
#include "data/ConnectionParams.h"
#include "data/unTools.h"
#include "input/ImeLineEdit.h"
#include "kiosk/TTovanelMain.h"
#include "platform/NamedMutex.h"
#include "platform/PlatformServices.h"
#include "ui/ExitStatus.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Start-up against real data sources: which window the station opens, what
// the splash said, and that the connection dialog's save reaches the next start.
namespace {

// The splash windows that exist now: none once start-up is through.
int splashWindows()
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        count += qobject_cast<TFlashTools *>(window) ? 1 : 0;
    return count;
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_odbc;
    std::unique_ptr<QTemporaryDir> m_registry;
    QStringList m_splashTexts; // lbView's text each time a splash was shown

    struct Started
    {
        // The build's own, as start-up hands the window; it outlives the window.
        std::unique_ptr<NativePlatform> platform = std::make_unique<NativePlatform>();
        std::unique_ptr<QObject> owner = std::make_unique<QObject>();
        std::unique_ptr<QWidget> window;
    };

    Started start()
    {
        m_splashTexts.clear();
        Started s;
        s.window.reset(StartUp::createMainWindow(s.owner.get(), s.platform->services(), &testMessages()));
        return s;
    }

    void writeKey(const QByteArray &content)
    {
        QVERIFY(TestEnv::writeRegistryKey(*m_registry, TestEnv::Hive::Machine, content));
    }

    static QByteArray keyFor(const QString &alias, const QString &user)
    {
        return "[General]\nODBCNAME=" + alias.toUtf8() + "\nUSERNAME=" + unTools::EncodeDigits(user).toUtf8()
               + "\nPASSWORD=\n";
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *splash = qobject_cast<TFlashTools *>(watched))
                m_splashTexts << splash->lbView->text();
        }
        return QObject::eventFilter(watched, event);
    }

private slots:
    void initTestCase()
    {
        TestEnv::useOdbcConfig(m_odbc);
        QFile ini(qEnvironmentVariable("ODBCINI"));
        QVERIFY(ini.open(QIODevice::Append));
        // Nothing listens on port 1.
        ini.write(
            QByteArrayLiteral("[LibClosed]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=1\nDatabase=opac\n\n"));
        qApp->installEventFilter(this);
        testMessages().setRecording(true);
    }

    void init()
    {
        m_registry = std::make_unique<QTemporaryDir>();
        TestEnv::useRegistryIn(*m_registry);
        testMessages().take();
    }

    void reachableSourceOpensTheKiosk_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("no key: LibODBC as sa") << QByteArray();
        QTest::newRow("postgresql from the registry") << keyFor(QStringLiteral("LibPG"), QStringLiteral("postgres"));
    }

    void reachableSourceOpensTheKiosk()
    {
        QFETCH(QByteArray, key);
        if (!key.isEmpty()) {
            OPAC_REQUIRE_POSTGRES();
            writeKey(key);
        }
        Started s = start();
        QVERIFY(qobject_cast<TTovanelMain *>(s.window.get()));
        // The splash said what is happening, and is gone before the window shows.
        QCOMPARE(m_splashTexts, QStringList{QStringLiteral("系统正在连接数据库，请稍候...")});
        QCOMPARE(splashWindows(), 0);
        QVERIFY(testMessages().take().isEmpty());
        // The station's settings reached the window: the record's date format.
        QCOMPARE(qobject_cast<TTovanelMain *>(s.window.get())->qrBianMa->dateFormat(), QStringLiteral("yyyy-MM-dd"));
        QVERIFY(NamedMutex::exists(NamedMutex::kStationMutexName));
    }

    void failedConnectOpensOnlyTheDialog_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("splashShown");
        const QString waiting = QStringLiteral("系统正在连接数据库，请稍候...");
        QTest::newRow("unknown data source")
            << keyFor(QStringLiteral("NoSuchSource"), QStringLiteral("sa")) << waiting << true;
        QTest::newRow("unreachable server") << keyFor(QStringLiteral("LibClosed"), QStringLiteral("sa")) << waiting << true;
        QTest::newRow("wrong login") << keyFor(QStringLiteral("LibPG"), QStringLiteral("nobody_here")) << waiting << true;
        // unixODBC would read an empty name as its default data source.
        QTest::newRow("empty data source name") << keyFor(QString(), QStringLiteral("sa")) << waiting << true;
        QTest::newRow("no data source name") << QByteArray("[General]\nUSERNAME=340334043407\n") << waiting << true;
        QTest::newRow("non-string value") << QByteArray("[General]\nODBCNAME=@ByteArray(LibODBC)\n") << QString() << false;
        QTest::newRow("non-digit in stored login")
            << QByteArray("[General]\nODBCNAME=LibODBC\nUSERNAME=3403340x\n") << QString() << false;
    }

    void failedConnectOpensOnlyTheDialog()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, status);
        QFETCH(bool, splashShown);
        if (qstrcmp(QTest::currentDataTag(), "wrong login") == 0)
            OPAC_REQUIRE_POSTGRES();
        writeKey(key);
        Started s = start();
        QVERIFY(qobject_cast<TDbPara *>(s.window.get()));
        QCOMPARE(m_splashTexts.size(), splashShown ? 1 : 0);
        QCOMPARE(splashWindows(), 0);
        // The failed connect itself is not shown: the dialog says what to check.
        // A stored value it cannot read is reported by the dialog, which reads
        // the same values to fill its fields.
        const QList<Messages::Shown> shown = testMessages().take();
        if (splashShown) {
            QVERIFY(shown.isEmpty());
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().icon, QMessageBox::Critical);
            QCOMPARE(shown.first().caption, QStringLiteral("公共书目查询系统"));
        }
    }

    // The dialog's save is what the next start connects with.
    void dialogSaveReachesTheNextStart()
    {
        writeKey(keyFor(QStringLiteral("NoSuchSource"), QStringLiteral("sa")));
        Started first = start();
        auto *dialog = qobject_cast<TDbPara *>(first.window.get());
        QVERIFY(dialog);
        dialog->show();
        QCOMPARE(dialog->edOdbc->text(), QStringLiteral("NoSuchSource"));
        dialog->btMod->click();
        dialog->edExitCode->setText(QStringLiteral("warden"));
        dialog->edExitPass->setText(QStringLiteral("604918"));
        dialog->Button2->click();
        QVERIFY(dialog->grbBox->isVisible());
        dialog->edOdbc->setText(QStringLiteral("LibODBC"));
        dialog->edUser->setText(QStringLiteral("reader"));
        dialog->btOk->click();
        QVERIFY(!dialog->isVisible()); // closed: the program would end here
        first = {};

        Started second = start();
        QVERIFY(qobject_cast<TTovanelMain *>(second.window.get()));
        const ConnectionParams p = ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine));
        QCOMPARE(p.userName(), QStringLiteral("reader"));
    }

    // The whole run as the program makes it: a way out of the station's window
    // ends the loop, the window goes once, and the exit status tells a kiosk
    // session an operator's exit from a start that never reached the search
    // screen. A window deleted twice shows here (and under ASan).
    void runEndsWithTheStatusOfTheWayOut_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("status");
        const QByteArray broken = keyFor(QStringLiteral("NoSuchSource"), QStringLiteral("sa"));
        QTest::newRow("dialog: 取消") << broken << u"cancel"_qs << ExitStatus::NoConnection;
        QTest::newRow("dialog: close box") << broken << u"close box"_qs << ExitStatus::NoConnection;
        QTest::newRow("dialog: after saving") << broken << u"save"_qs << ExitStatus::NoConnection;
        QTest::newRow("kiosk: operator exit") << QByteArray() << u"operator"_qs << ExitStatus::OperatorExit;
    }

    void runEndsWithTheStatusOfTheWayOut()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, way);
        if (!key.isEmpty())
            writeKey(key);
        QPointer<QWidget> window;
        bool tookTheWayOut = false;
        // The start-up runs events while it connects, so the window is looked
        // for until it shows.
        QTimer poll;
        int polls = 0;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && (qobject_cast<TDbPara *>(w) || qobject_cast<TTovanelMain *>(w)))
                    window = w;
            }
            if (!window && ++polls < 200)
                return;
            poll.stop();
            auto *dialog = qobject_cast<TDbPara *>(window.data());
            auto *kiosk = qobject_cast<TTovanelMain *>(window.data());
            if (way == u"cancel"_qs && dialog) {
                dialog->btExit->click();
            } else if (way == u"close box"_qs && dialog) {
                dialog->close();
            } else if (way == u"save"_qs && dialog) {
                dialog->btMod->click();
                dialog->edExitCode->setText(QStringLiteral("warden"));
                dialog->edExitPass->setText(QStringLiteral("604918"));
                dialog->Button2->click();
                dialog->btOk->click();
            } else if (way == u"operator"_qs && kiosk) {
                kiosk->lbExitClick();
                kiosk->edCode->setText(QStringLiteral("lib01"));
                kiosk->edPass->setText(QStringLiteral("123456"));
                kiosk->Button2->click();
            }
            tookTheWayOut = !window.isNull() && !window->isVisible();
            if (!tookTheWayOut)
                QCoreApplication::exit(-1); // not the expected window: end the run rather than hang
        });
        poll.start();
        const int exitStatus = StartUp::run(&testMessages());
        QVERIFY2(tookTheWayOut, "the expected window did not open or did not close");
        QFETCH(int, status);
        QCOMPARE(exitStatus, status);
        QVERIFY(window.isNull());
        QCOMPARE(splashWindows(), 0);
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
