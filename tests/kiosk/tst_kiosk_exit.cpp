// The exit box in the real window against the demo catalogue through ODBC:
// who may leave the station, and what the box keeps when they may not.

#include "KioskFixture.h"
#include "TestEnv.h"

#include "data/LibConnection.h"
#include "data/unTools.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The catalogue the window reads: the demo file as it is, a copy of it whose lib_user table is
// dropped, or no connection at all, in which case showKiosk gets a null catalogue.
enum class Source { Demo, NoOperatorsTable, NoConnection };

} // namespace

// Declared as a meta-type so that QTest::addColumn<Source> and QFETCH can carry it through the
// data rows.
Q_DECLARE_METATYPE(Source)

class TestKioskExit : public QObject
{
    Q_OBJECT

private:
    // Holds the copied catalogue and the ODBC configuration that open writes; it lives as long as
    // the test object, so every test function finds both there.
    QTemporaryDir m_dir;
    std::unique_ptr<LibConnection> m_connection;
    // A fresh one for each window, made after the window before it is gone.
    std::unique_ptr<RecordingPlatform> m_platform;
    // Declared after the platform and the connection, so the language destroys the window first
    // and it never outlives what it was handed.
    std::unique_ptr<TTovanelMain> m_window;

    // Runs once per data row: the old window goes before the connection it reads, and for
    // NoConnection m_connection stays null.
    void open(Source source)
    {
        m_window.reset();
        m_connection.reset();
        if (source == Source::NoConnection)
            return;
        QString file = TestEnv::demoCatalogue();
        if (source == Source::NoOperatorsTable) {
            file = m_dir.filePath(QStringLiteral("nousers.db"));
            // QFile::copy refuses to overwrite an existing file, so the copy from an earlier row
            // is removed first.
            QFile::remove(file);
            QVERIFY(QFile::copy(TestEnv::demoCatalogue(), file));
            // The copy is made writable for its owner so that sqlite3 can drop the table in it.
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            // The sqlite3 command line must exit with 0, or the row fails before any window is
            // made.
            QCOMPARE(TestEnv::run(QStringLiteral("sqlite3"), {file, QStringLiteral("drop table lib_user;")}), 0);
        }
        // A source name of its own for the altered file (see useOdbcConfig).
        ConnectionParams params;
        // Only the altered copy gets its own alias; the demo file keeps the default of
        // ConnectionParams.
        if (file != TestEnv::demoCatalogue())
            params.alias = QStringLiteral("Lib_nousers");
        TestEnv::useOdbcConfig(m_dir, file, params.alias);
        m_connection = std::make_unique<LibConnection>();
        m_connection->open(params);
    }

    // The window on `source` with the exit box open and the given texts typed.
    void showExitBox(Source source, const QString &code, const QString &pass)
    {
        open(source);
        // The previous window is already gone (open reset it), so replacing the previous platform
        // here leaves nothing pointing at it.
        m_platform = std::make_unique<RecordingPlatform>();
        m_window = showKiosk(m_platform->services(), m_connection.get());
        QVERIFY(m_window);
        // Without a connection the media type list fails while the window is made.
        testMessages().take();
        // Opens the exit box the way the search screen's exit label does; the texts are set
        // afterwards so the box shows them.
        m_window->lbExitClick();
        QVERIFY(m_window->grpExit->isVisible());
        m_window->edCode->setText(code);
        m_window->edPass->setText(pass);
    }

    // A refusal is exactly one prompt with that caption and text, the window and box still shown,
    // both texts as typed, focus back on the code field and the key lock still engaged.
    void verifyRefused(const QString &code, const QString &pass)
    {
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("提示信息"));
        QCOMPARE(shown[0].text, QStringLiteral("您的用户代码或密码有误，请重试！"));
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->ExitAllowed);
        QVERIFY(m_window->grpExit->isVisible());
        QCOMPARE(m_window->edCode->text(), code);
        QCOMPARE(m_window->edPass->text(), pass);
        QCOMPARE(QApplication::focusWidget(), m_window->edCode);
        QVERIFY(m_platform->keyLock.isEngaged());
    }

    // Static so that the capture-less lambda in confirm, which must convert to a plain
    // message-handler function pointer, can append to it.
    static inline QStringList s_log;

private slots:
    // The window goes before the connection, as in open; the platform is kept until the next
    // showExitBox replaces it.
    void cleanup()
    {
        m_window.reset();
        m_connection.reset();
    }

    void confirm_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("leaves");

        const auto demo = Source::Demo;
        QTest::newRow("listed operator") << demo << u"lib01"_qs << u"123456"_qs << true;
        // Blanks and tabs around code and password are trimmed before the check, so these still
        // match lib02.
        QTest::newRow("blanks around both") << demo << u"  lib02 "_qs << u"\tlibrary  "_qs << true;
        QTest::newRow("quote in the password") << demo << u"night"_qs << u"o'clock"_qs << true;
        QTest::newRow("Chinese user code") << demo << u"张敏"_qs << u"zm1234"_qs << true;
        QTest::newRow("wrong password") << demo << u"lib01"_qs << u"654321"_qs << false;
        QTest::newRow("password of another operator") << demo << u"lib01"_qs << u"library"_qs << false;
        QTest::newRow("both empty") << demo << QString() << QString() << false;
        // The quote is part of the password as typed; text that would close a string literal still
        // matches no operator.
        QTest::newRow("quote ending the literal") << demo << u"lib01"_qs << u"x' or '1'='1"_qs << false;
        QTest::newRow("quote ending the code") << demo << u"x' or '1'='1"_qs << u"x' or '1'='1"_qs << false;
        // The built-in account is refused whenever the operators table can be read, even though
        // its texts are right.
        QTest::newRow("built-in account while the table answers") << demo << u"warden"_qs << u"604918"_qs << false;

        const auto noTable = Source::NoOperatorsTable;
        // Without lib_user the built-in account opens the station, blanks trimmed, but the code is
        // compared case by case and listed operators no longer count.
        QTest::newRow("no table: built-in account") << noTable << u"warden"_qs << u"604918"_qs << true;
        QTest::newRow("no table: built-in with blanks") << noTable << u" warden "_qs << u"604918\t"_qs << true;
        QTest::newRow("no table: built-in in capitals") << noTable << u"WARDEN"_qs << u"604918"_qs << false;
        QTest::newRow("no table: listed operator") << noTable << u"lib01"_qs << u"123456"_qs << false;
    }

    void confirm()
    {
        QFETCH(Source, source);
        QFETCH(QString, code);
        QFETCH(QString, pass);
        QFETCH(bool, leaves);
        showExitBox(source, code, pass);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_platform->keyLock.isEngaged());

        s_log.clear();
        // Captures the program's log output during the click only; installing nullptr afterwards
        // puts back Qt's own handler.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { s_log << text; });
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        qInstallMessageHandler(nullptr);

        if (!leaves) {
            verifyRefused(code, pass);
            // The lock saw only the engage from showing the window, no release.
            QCOMPARE(m_platform->keyLock.calls, QStringList{u"engage"_qs});
            // The administrator learns which code was refused, never the password.
            const QStringList refused = s_log.filter(QStringLiteral("exit box: operator code"));
            QCOMPARE(refused.size(), 1);
            QVERIFY2(refused.first().contains(QStringLiteral("\"%1\"").arg(unTools::trimBlanks(code))),
                     qPrintable(refused.first()));
            // The password is looked for in the log only when it is not blank and not part of the
            // code; with code and password both "x' or '1'='1" the logged code would contain it
            // anyway.
            if (!pass.trimmed().isEmpty() && !code.contains(pass.trimmed()))
                QVERIFY2(!s_log.join(QLatin1Char('\n')).contains(pass.trimmed()), qPrintable(s_log.join(QLatin1Char('\n'))));
            return;
        }
        // The query's error (if any) is not shown: no message at all.
        QVERIFY(testMessages().take().isEmpty());
        // Leaving means exit allowed, window hidden and the key lock released exactly once after
        // its one engage.
        QVERIFY(m_window->ExitAllowed);
        QVERIFY(!m_window->isVisible());
        QVERIFY(!m_platform->keyLock.isEngaged());
        QCOMPARE(m_platform->keyLock.calls, (QStringList{u"engage"_qs, u"release"_qs}));
    }

    // Without a connection the operators table was not found missing: it
    // could not be asked. The built-in account is no way out then, and the
    // error is reported as what it is.
    void noConnectionIsNoWayOut_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pass");
        QTest::newRow("built-in account") << u"warden"_qs << u"604918"_qs;
        QTest::newRow("listed operator") << u"lib01"_qs << u"123456"_qs;
    }

    void noConnectionIsNoWayOut()
    {
        QFETCH(QString, code);
        QFETCH(QString, pass);
        showExitBox(Source::NoConnection, code, pass);
        // With no connection the click gives one critical error instead of the wrong-code prompt.
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QVERIFY(!m_window->ExitAllowed);
        QVERIFY(m_window->isVisible());
        QVERIFY(m_window->grpExit->isVisible());
        QVERIFY(m_platform->keyLock.isEngaged());
    }

    // Cancel after a failed try, reopen from the search screen: both texts
    // are back; closing the window meanwhile is refused with its warning.
    void cancelReopenAndCloseKeepEverything()
    {
        showExitBox(Source::Demo, u"lib01"_qs, u"wrong"_qs);
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        verifyRefused(u"lib01"_qs, u"wrong"_qs);

        // Cancel hides the box; the texts are not cleared, as the reopen below checks.
        QTest::mouseClick(m_window->btUserExit, Qt::LeftButton);
        QVERIFY(m_window->grpExit->isHidden());
        // close returns false because the window refuses, and that refusal shows the one warning
        // checked next.
        QVERIFY(!m_window->close());
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("别试图关闭此界面，否则，一切后果自负！"));
        QVERIFY(m_window->isVisible());
        QVERIFY(m_platform->keyLock.isEngaged());

        // Back to the search screen, whose exit button reopens the same box with both texts still
        // in it.
        m_window->lbBeginClick();
        m_window->btExit->click();
        QVERIFY(m_window->grpExit->isVisible());
        QCOMPARE(m_window->edCode->text(), u"lib01"_qs);
        QCOMPARE(m_window->edPass->text(), u"wrong"_qs);

        m_window->edPass->setText(u"123456"_qs);
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
    }

    void enterChecksTheOperator_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("listed operator") << u"lib01"_qs << u"123456"_qs << true;
        QTest::newRow("wrong password") << u"lib01"_qs << u"654321"_qs << false;
    }

    // Code ⏎ password ⏎ ⏎ from the keyboard: the first two move on, the last
    // presses 确认退出, which checks the operator.
    void enterChecksTheOperator()
    {
        // Empty fields, so the key strokes below type everything; key presses need an active
        // window.
        showExitBox(Source::Demo, QString(), QString());
        if (QTest::currentTestFailed())
            return;
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->edCode->setFocus();
        QFETCH(QString, code);
        QFETCH(QString, pass);
        QTest::keyClicks(QApplication::focusWidget(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m_window->edPass);
        QTest::keyClicks(QApplication::focusWidget(), pass);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return in the password field moves the focus to 确认退出 rather than pressing it; only the
        // third Return presses.
        QCOMPARE(QApplication::focusWidget(), m_window->Button2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QFETCH(bool, leaves);
        if (leaves) {
            QVERIFY(testMessages().take().isEmpty());
            QVERIFY(!m_window->isVisible());
        } else {
            verifyRefused(code, pass);
            QCOMPARE(m_platform->keyLock.calls, QStringList{u"engage"_qs});
        }
    }

    // Tab into a field with text must not select it: the next key would
    // replace what the operator typed.
    void tabKeepsTheCaret()
    {
        showExitBox(Source::Demo, u"lib01"_qs, u"1234"_qs);
        m_window->edCode->setFocus();
        // Caret at 3 in "lib01", i.e. after "lib", and at 2 in "1234".
        m_window->edCode->setCursorPosition(3);
        m_window->edPass->setCursorPosition(2);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_window->edPass);
        QVERIFY(!m_window->edPass->hasSelectedText());
        QCOMPARE(m_window->edPass->cursorPosition(), 2);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), m_window->edCode);
        QVERIFY(!m_window->edCode->hasSelectedText());
        QTest::keyClicks(m_window->edCode, u"X"_qs);
        // With the caret kept at 3, typing X gives "libX01"; a selected field would have become
        // "X".
        QCOMPARE(m_window->edCode->text(), u"libX01"_qs);
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates, unlike the GUI-less main of the policy
// test.
QTEST_MAIN(TestKioskExit)
#include "tst_kiosk_exit.moc"
