/*
 * Drives the connection dialog TDbPara against a registry redirected into a fresh temporary
 * directory for each test, with its message boxes recorded instead of shown. init() gives each
 * test an empty machine hive and clears any recorded messages; writeKey seeds the key file before
 * a dialog is built, and stored() reads back through RegistryStore what a save wrote. unlock()
 * gets past the supervisor check to the edit view, and most tests of that view call it first. The
 * checks cover which groups are visible, the focus, the geometry, the stored values, and the exact
 * caption, text and icon of each recorded message.
 */
#include "TestEnv.h"
#include "TestMessages.h"

#include "app/TDbPara.h"
#include "data/RegistryStore.h"
#include "data/unTools.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The connection dialog: its three views, the supervisor check, the save and
// its failures. It never touches the database.
class TestDbPara : public QObject
{
    Q_OBJECT

private:
    // Replaced in each init(), which removes the previous test's directory and key; it is held
    // through unique_ptr because a QTemporaryDir cannot be reassigned.
    std::unique_ptr<QTemporaryDir> m_registry;

    // Path of the machine hive's key file inside m_registry, used where a test has to block the
    // write itself.
    QString keyFile() const { return TestEnv::registryKeyFile(*m_registry, TestEnv::Hive::Machine); }

    void writeKey(const QByteArray &content)
    {
        QVERIFY(TestEnv::writeRegistryKey(*m_registry, TestEnv::Hive::Machine, content));
    }

    // Reads a value the way the program does, through RegistryStore; only .value is kept, and any
    // status that comes with it is dropped.
    static QString stored(const char *name)
    {
        return RegistryStore(RegistryStore::Hive::LocalMachine)
            .readString(RegistryStore::kKeyPath, QLatin1String(name))
            .value;
    }

    // Opens the check with btMod, enters the pair that supervisorCheck's "exact" row proves is
    // accepted, and confirms with Button2, so grbBox and its fields are visible afterwards.
    static void unlock(TDbPara &dialog)
    {
        dialog.btMod->click();
        dialog.edExitCode->setText(QStringLiteral("warden"));
        dialog.edExitPass->setText(QStringLiteral("604918"));
        dialog.Button2->click();
    }

private slots:
    // Recording keeps message boxes from blocking the test and lets each test take() what would
    // have been shown.
    void initTestCase() { testMessages().setRecording(true); }

    void init()
    {
        // The new directory must be in use before any dialog is constructed, because the dialog
        // reads the stored values when it is built.
        m_registry = std::make_unique<QTemporaryDir>();
        TestEnv::useRegistryIn(*m_registry);
        // Drops messages left over from the previous test so that counts start from zero.
        testMessages().take();
    }

    void opensOnTheWarningView()
    {
        TDbPara dialog(&testMessages());
        dialog.show();
        // Without an active window, focusWidget() would not reflect the focus the dialog sets on
        // opening.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("设置数据库连接参数"));
        // The warning view's size: both the check group and the edit group are hidden.
        QCOMPARE(dialog.size(), QSize(483, 105));
        QCOMPARE(QApplication::focusWidget(), dialog.btExit);
        QVERIFY(!dialog.grpExit->isVisible());
        QVERIFY(!dialog.grbBox->isVisible());
        // No key: empty fields.
        QVERIFY(dialog.edOdbc->text().isEmpty());
        QVERIFY(dialog.edUser->text().isEmpty());
    }

    void fieldsShowTheStoredValues()
    {
        // The quoted data source name has blanks around it, so the field is expected to show it
        // trimmed.
        writeKey("[General]\nODBCNAME=\" LibPG \"\nUSERNAME=340334043407\nPASSWORD=3403340\n");
        TDbPara dialog(&testMessages());
        QCOMPARE(dialog.edOdbc->text(), QStringLiteral("LibPG"));
        QCOMPARE(dialog.edUser->text(), QStringLiteral("abc"));
        QCOMPARE(dialog.edPass->text(), QString()); // 7 digits decode to nothing
        QVERIFY(testMessages().take().isEmpty());
    }

    void unreadableValueIsReportedAndLaterFieldsStayEmpty()
    {
        // The non-digit in USERNAME gives exactly one critical message. The fields are filled in
        // order, so ODBCNAME is shown and both later fields stay empty, even though PASSWORD holds
        // only digits.
        writeKey("[General]\nODBCNAME=LibPG\nUSERNAME=34x3\nPASSWORD=3403\n");
        TDbPara dialog(&testMessages());
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().icon, QMessageBox::Critical);
        QCOMPARE(shown.first().text, QStringLiteral("'x' is not a valid integer value."));
        QCOMPARE(dialog.edOdbc->text(), QStringLiteral("LibPG"));
        QVERIFY(dialog.edUser->text().isEmpty());
        QVERIFY(dialog.edPass->text().isEmpty());
    }

    void supervisorCheck_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("accepted");
        // Together the rows show the comparison: it is exact and case-sensitive, and only ASCII
        // blanks around the code and password are trimmed.
        QTest::newRow("exact") << QStringLiteral("warden") << QStringLiteral("604918") << true;
        QTest::newRow("blanks around") << QStringLiteral("  warden\t") << QStringLiteral(" 604918 ") << true;
        QTest::newRow("capitals") << QStringLiteral("WARDEN") << QStringLiteral("604918") << false;
        QTest::newRow("wrong password") << QStringLiteral("warden") << QStringLiteral("604919") << false;
        QTest::newRow("full-width blank is not trimmed")
            << QStringLiteral("warden\u3000") << QStringLiteral("604918") << false;
        QTest::newRow("empty") << QString() << QString() << false;
    }

    void supervisorCheck()
    {
        QFETCH(QString, code);
        QFETCH(QString, pass);
        QFETCH(bool, accepted);
        TDbPara dialog(&testMessages());
        dialog.show();
        // Taken while only the warning view shows, so the accepted case can check that the dialog
        // grew.
        const int warningHeight = dialog.frameGeometry().height();
        dialog.btMod->click();
        QVERIFY(dialog.grpExit->isVisible());
        dialog.edExitCode->setText(code);
        dialog.edExitPass->setText(pass);
        dialog.Button2->click();
        const auto shown = testMessages().take();
        if (accepted) {
            QVERIFY(shown.isEmpty());
            QVERIFY(!dialog.grpExit->isVisible());
            QVERIFY(dialog.grbBox->isVisible());
            QVERIFY(dialog.frameGeometry().height() > warningHeight);
            // The window must grow far enough for the whole edit group to fit inside it.
            QVERIFY(dialog.grbBox->geometry().bottom() < dialog.height());
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().caption, QStringLiteral("提示信息"));
            QCOMPARE(shown.first().text, QStringLiteral("您的用户代码或密码有误，请重试！"));
            QCOMPARE(shown.first().icon, QMessageBox::NoIcon);
            QVERIFY(dialog.grpExit->isVisible());
            QVERIFY(!dialog.grbBox->isVisible());
            QCOMPARE(dialog.edExitCode->text(), code); // the fields keep their text
        }
    }

    void cancelHidesTheCheckAndKeepsTheText()
    {
        TDbPara dialog(&testMessages());
        dialog.show();
        dialog.btMod->click();
        dialog.edExitCode->setText(QStringLiteral("someone"));
        // btUserExit cancels the check. Reopening it shows the code that was typed, so the text is
        // kept rather than cleared.
        dialog.btUserExit->click();
        QVERIFY(!dialog.grpExit->isVisible());
        dialog.btMod->click();
        QCOMPARE(dialog.edExitCode->text(), QStringLiteral("someone"));
    }

    void saveWritesAndEndsTheProgram()
    {
        TDbPara dialog(&testMessages());
        dialog.show();
        unlock(dialog);
        // The blanks around the name must not reach the store.
        dialog.edOdbc->setText(QStringLiteral("  Catalogue "));
        dialog.edUser->setText(QStringLiteral("abc"));
        dialog.edPass->setText(QStringLiteral("口令"));
        dialog.btOk->click();
        QVERIFY(!dialog.isVisible()); // closed: the program ends (tst_startup runs it whole)
        QCOMPARE(stored("ODBCNAME"), QStringLiteral("Catalogue"));
        // This is the same stored form that fieldsShowTheStoredValues reads back as "abc", so a
        // save and the next load agree.
        QCOMPARE(stored("USERNAME"), QStringLiteral("340334043407"));
        // The password is compared after DecodeDigits, which shows that non-ASCII characters
        // survive the round trip.
        QCOMPARE(unTools::DecodeDigits(stored("PASSWORD")), QStringLiteral("口令"));
        QVERIFY(testMessages().take().isEmpty());
    }

    void refusedSaveSaysSoAndEndsTheProgram()
    {
        // A directory sits where the key file should be, so the key's directory exists but the
        // file cannot be written.
        QVERIFY(QDir().mkpath(keyFile())); // the value file cannot be opened for writing
        TDbPara dialog(&testMessages());
        dialog.show();
        unlock(dialog);
        dialog.btOk->click();
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        // Where the parameters are and how to set them, not a word about Windows.
        QCOMPARE(shown.first().text,
                 QStringLiteral("保存您配置的参数失败！参数保存在%1/CorvaneSoft/Lib.conf，只有root用户才有权修改。"
                                "请系统管理员以root身份运行 opac-admin connection set 设置。")
                     .arg(m_registry->path() + QStringLiteral("/machine")));
        // Even a refused save closes the dialog, just as a successful one does.
        QVERIFY(!dialog.isVisible());
    }

    void failedKeyCreationIsReportedAndTheWindowStays()
    {
        // Here a plain file sits where the key's directory must go, so creating the key fails.
        // Unlike the refused write above, this gives a critical message and leaves the dialog
        // open.
        QDir().mkpath(m_registry->path() + QStringLiteral("/machine"));
        QFile blocker(m_registry->path() + QStringLiteral("/machine/CorvaneSoft"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TDbPara dialog(&testMessages());
        dialog.show();
        unlock(dialog);
        dialog.btOk->click();
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().icon, QMessageBox::Critical);
        QVERIFY(dialog.isVisible());
    }

    // Typed passwords and logins hide behind "*", as in the kiosk's exit box.
    void secretFieldsShowStars_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("用户密码") << u"edExitPass"_qs;
        QTest::newRow("登录标识号") << u"edUser"_qs;
        QTest::newRow("密码") << u"edPass"_qs;
    }

    void secretFieldsShowStars()
    {
        QFETCH(QString, field);
        TDbPara dialog(&testMessages());
        dialog.show();
        unlock(dialog);
        // Looked up by objectName, so the fields must keep these object names.
        auto *edit = dialog.findChild<QLineEdit *>(field);
        QVERIFY(edit);
        edit->setText(QStringLiteral("ab口令"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // Four stars for four characters: the two CJK characters count one each.
        QCOMPARE(edit->displayText(), QStringLiteral("****"));
    }

    void enterMovesLikeTab()
    {
        TDbPara dialog(&testMessages());
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        unlock(dialog);
        dialog.edOdbc->setFocus();
        // Both Return and the keypad's Enter move the focus on, and from the last field it lands
        // on btOk.
        QTest::keyClick(dialog.edOdbc, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.edUser);
        QTest::keyClick(dialog.edUser, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), dialog.edPass);
        QTest::keyClick(dialog.edPass, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.btOk);
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("messages");
        // Rows: btMod puts the focus in edExitCode; a wrong code gives one message and leaves the
        // focus in the code field; the supervisor code moves the focus to edOdbc and opens the
        // edit view.
        QTest::newRow("修改数据库连接参数") << "btMod" << QString() << "edExitCode" << false << 0;
        QTest::newRow("确认 with a wrong code") << "Button2"
                                                << "nobody"
                                                << "edExitCode" << false << 1;
        QTest::newRow("确认 with the supervisor") << "Button2"
                                                  << "warden"
                                                  << "edOdbc" << true << 0;
    }

    // The focus stays where the button's action put it: Enter does not move
    // it on as well.
    void enterPressesTheFocusedButton()
    {
        TDbPara dialog(&testMessages());
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QFETCH(QString, button);
        QFETCH(QString, code);
        // Only Button2 needs the check open and filled in; the password is always the accepted
        // one, so the code decides the outcome.
        if (button == QLatin1String("Button2")) {
            dialog.btMod->click();
            dialog.edExitCode->setText(code);
            dialog.edExitPass->setText(QStringLiteral("604918"));
        }
        auto *pressed = dialog.findChild<QPushButton *>(button);
        QVERIFY(pressed);
        // The button needs the keyboard focus so that the Return key reaches it.
        pressed->setFocus();
        QTest::keyClick(pressed, Qt::Key_Return);

        QFETCH(QString, focus);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QFETCH(bool, editing);
        QCOMPARE(dialog.grbBox->isVisible(), editing);
        QFETCH(int, messages);
        // take() also empties the record, so the count covers only this press.
        QCOMPARE(testMessages().take().size(), messages);
    }
};

QTEST_MAIN(TestDbPara)
#include "tst_dbpara.moc"
