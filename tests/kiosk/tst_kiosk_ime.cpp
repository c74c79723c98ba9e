#include "KioskFixture.h"
#include "TestEnv.h"
#include "data/unTools.h"
#include "input/ImeLineEdit.h"
#include "input/TChinese.h"
#include "kiosk/ChineseFieldsIme.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QSettings>

namespace {

// What an input method does when it finishes a character: a commit.
void commit(QWidget *field, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(field, &event);
}

// The question the input-method framework asks the focused field.
QVariant askImEnabled(QWidget *field)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(field, &query);
    return query.value(Qt::ImEnabled);
}

// Whether an input method may attach to the field: the framework asks the
// focused field before it lets an input method compose or commit there. Both
// ways of asking must agree.
bool takesInputMethodText(ImeLineEdit *field)
{
    const bool enabled = askImEnabled(field).toBool();
    if (field->inputMethodQuery(Qt::ImEnabled).toBool() != enabled)
        qWarning("%s: the query event and the direct query disagree", qPrintable(field->objectName()));
    return enabled && field->inputMethodQuery(Qt::ImEnabled).toBool();
}

} // namespace

class TestKioskIme : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString userKeyFile() const { return TestEnv::registryKeyFile(m_dir, TestEnv::Hive::User); }
    void writeUserKey(const QByteArray &contents)
    {
        QVERIFY(TestEnv::writeRegistryKey(m_dir, TestEnv::Hive::User, contents));
    }

private Q_SLOTS:
    void initTestCase() { Fonts::install(); }

    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        TestEnv::useRegistryIn(m_dir);
        testMessages().setRecording(true);
        testMessages().take();
    }

    void decision_data()
    {
        QTest::addColumn<bool>("pinYinCodes");
        QTest::addColumn<bool>("keyboardOpen");
        QTest::addColumn<bool>("chineseMode");
        QTest::addColumn<ChineseFieldsIme>("fields");
        QTest::newRow("nothing") << false << false << false << ChineseFieldsIme::Open;
        QTest::newRow("keyboard, English") << false << true << false << ChineseFieldsIme::Open;
        QTest::newRow("keyboard, pinyin strip") << false << true << true << ChineseFieldsIme::Closed;
        QTest::newRow("Chinese mode, keyboard closed") << false << false << true << ChineseFieldsIme::Open;
        QTest::newRow("pinyin codes") << true << false << false << ChineseFieldsIme::Closed;
        QTest::newRow("pinyin codes and strip") << true << true << true << ChineseFieldsIme::Closed;
    }

    void decision()
    {
        QFETCH(bool, pinYinCodes);
        QFETCH(bool, keyboardOpen);
        QFETCH(bool, chineseMode);
        QFETCH(ChineseFieldsIme, fields);
        QCOMPARE(chineseFieldsIme(pinYinCodes, keyboardOpen, chineseMode), fields);
    }

    void tagsAreAppliedAtCreation()
    {
        writeUserKey("[General]\nINPUTTYPE=\" Pinyin \"\n");
        auto w = showKiosk();
        QVERIFY(w);
        QCOMPARE(w->defaultImeName(), QStringLiteral("Pinyin"));
        QCOMPARE(w->btChinese->toolTip(), QStringLiteral("默认输入法：Pinyin"));
        // The window opens with the keyboard in English and pinyin codes off.
        for (ImeLineEdit *field : {w->edName, w->edAuthor, w->edPublish, w->edSubject, w->edSerious}) {
            QVERIFY2(takesInputMethodText(field), qPrintable(field->objectName()));
            field->clear();
            commit(field, QStringLiteral("书"));
            QCOMPARE(field->text(), QStringLiteral("书"));
            QCOMPARE(field->imeName(), QStringLiteral("Pinyin"));
        }
        for (ImeLineEdit *field : {w->edBookNo, w->edBookId, w->edCode, w->edPass}) {
            QVERIFY2(!takesInputMethodText(field), qPrintable(field->objectName()));
            QCOMPARE(field->imeName(), QString());
        }
    }

    // The fields ask the input methods the window was handed: the named one
    // in with the focus on a Chinese-text field, the default one back and
    // input off on a closed field.
    void fieldsAskTheWindowsInputMethods()
    {
        writeUserKey("[General]\nINPUTTYPE=Pinyin\n");
        RecordingPlatform platform({{QStringLiteral("py"), QStringLiteral("Pinyin")}}, QStringLiteral("us"));
        auto w = searchScreen(platform.services());
        QVERIFY(w);
        w->edBookNo->setFocus();
        platform.inputMethods.calls.clear();
        w->edAuthor->setFocus();
        QCOMPARE(platform.inputMethods.calls, (QStringList{QStringLiteral("activate py"), QStringLiteral("open py")}));
        platform.inputMethods.calls.clear();
        w->edBookNo->setFocus();
        QCOMPARE(platform.inputMethods.calls, (QStringList{QStringLiteral("activate us"), QStringLiteral("close")}));
    }

    void pinYinCodesCloseTheTitleFieldAndOpenItAgain()
    {
        auto w = searchScreen();
        QVERIFY(w);
        w->edName->setFocus();
        QTest::keyClick(w->edName, Qt::Key_F6);
        QVERIFY(w->ckbPinYin->isChecked());
        QVERIFY(!takesInputMethodText(w->edName));
        QTest::keyClick(w->edName, Qt::Key_F6);
        QVERIFY(!w->ckbPinYin->isChecked());
        QVERIFY(takesInputMethodText(w->edName));
    }

    void theStationsOwnCommitsStillLandInAClosedField()
    {
        // The pinyin strip and the sign keys type by commits of their own;
        // closing a field to input methods must not shut them out.
        auto w = searchScreen();
        QVERIFY(w);
        QVERIFY(!takesInputMethodText(w->edBookId));
        commit(w->edBookId, QStringLiteral("7-5"));
        QCOMPARE(w->edBookId->text(), QStringLiteral("7-5"));
    }

    void thePinYinStripClosesTheChineseFields()
    {
        auto w = searchScreen();
        QVERIFY(w);
        w->edAuthor->setFocus();
        w->palKeyboard->btChineseEngClick();
        QVERIFY(w->palKeyboard->isChineseMode());
        QVERIFY(!takesInputMethodText(w->edAuthor));
        QVERIFY(!takesInputMethodText(w->edSerious));
        // The call number field stays closed whatever the keyboard does.
        w->palKeyboard->btChineseEngClick();
        QVERIFY(takesInputMethodText(w->edAuthor));
        QVERIFY(!takesInputMethodText(w->edBookNo));
    }

    void f8ChoosesTheInputMethodAndStoresIt()
    {
        auto w = searchScreen();
        QVERIFY(w);
        w->edPublish->setFocus();
        w->ckbPinYin->click(); // the new name reaches the fields even now
        int shown = 0;
        w->setImeDialogRunner([&](TChinese &dialog) {
            ++shown;
            QCOMPARE(dialog.parentWidget(), w.get());
            dialog.cbDefInput->setEditText(QStringLiteral("Pinyin"));
            dialog.cbDefInput->setCurrentIndex(-1);
            dialog.cbDefInput->addItem(QStringLiteral("Pinyin"));
            dialog.cbDefInput->setCurrentIndex(dialog.cbDefInput->count() - 1);
            dialog.bbtOk->click();
        });
        QTest::keyClick(w->edPublish, Qt::Key_F8);
        QCOMPARE(shown, 1);
        QCOMPARE(w->defaultImeName(), QStringLiteral("Pinyin"));
        QCOMPARE(QSettings(userKeyFile(), QSettings::IniFormat).value(QStringLiteral("INPUTTYPE")).toString(),
                 QStringLiteral("Pinyin"));
        QCOMPARE(w->btChinese->toolTip(), QStringLiteral("默认输入法：Pinyin"));
        QCOMPARE(w->edPublish->imeMode(), ImeLineEdit::Mode::Open);
        QCOMPARE(w->edPublish->imeName(), QStringLiteral("Pinyin"));
        QCOMPARE(QApplication::focusWidget(), w->edPublish);

        // English input again: an empty value, and the tip says so.
        w->setImeDialogRunner([](TChinese &dialog) {
            dialog.cbDefInput->setCurrentIndex(0);
            dialog.bbtOk->click();
        });
        w->btChinese->click();
        QCOMPARE(w->defaultImeName(), QString());
        const QVariant stored = QSettings(userKeyFile(), QSettings::IniFormat).value(QStringLiteral("INPUTTYPE"));
        QVERIFY(stored.isValid());
        QCOMPARE(stored.toString(), QString());
        QCOMPARE(w->btChinese->toolTip(), QStringLiteral("默认输入法：英文字符输入"));
    }

    void anUnwritableKeyChangesTheNameForTheRunWithoutAMessage()
    {
        auto w = searchScreen();
        QVERIFY(w);
        testMessages().take();
        QVERIFY(QDir().mkpath(userKeyFile()));
        w->setImeDialogRunner([](TChinese &dialog) {
            dialog.cbDefInput->addItem(QStringLiteral("Wubi"));
            dialog.cbDefInput->setCurrentIndex(1);
            dialog.bbtOk->click();
        });
        w->btChinese->click();
        QCOMPARE(w->defaultImeName(), QStringLiteral("Wubi"));
        QCOMPARE(w->btChinese->toolTip(), QStringLiteral("默认输入法：Wubi"));
        QVERIFY(testMessages().take().isEmpty());
    }

    // The choice belongs to the window whose dialog made it: another window
    // keeps its own name and tip.
    void aChoiceStaysWithItsWindow()
    {
        writeUserKey("[General]\nINPUTTYPE=Pinyin\n");
        auto w = searchScreen();
        auto other = showKiosk();
        QVERIFY(w && other);
        w->setImeDialogRunner([](TChinese &dialog) {
            dialog.cbDefInput->addItem(QStringLiteral("Wubi"));
            dialog.cbDefInput->setCurrentIndex(dialog.cbDefInput->count() - 1);
            dialog.bbtOk->click();
        });
        w->btChinese->click();
        QCOMPARE(w->defaultImeName(), QStringLiteral("Wubi"));
        QCOMPARE(other->defaultImeName(), QStringLiteral("Pinyin"));
        QCOMPARE(other->btChinese->toolTip(), QStringLiteral("默认输入法：Pinyin"));
    }

    void aNonStringValueIsReportedAndStopsTheCreation()
    {
        writeUserKey("[General]\nINPUTTYPE=a, b\n");
        RecordingPlatform platform;
        auto w = showKiosk(platform.services(), nullptr);
        QVERIFY(w);
        const QList<Messages::Shown> shown = testMessages().take();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first().caption, unTools::kAppTitle);
        QVERIFY2(shown.first().text.contains(QStringLiteral("INPUTTYPE")), qPrintable(shown.first().text));
        QCOMPARE(shown.first().icon, QMessageBox::Critical);
        // The steps after the loading were not done: no tags, no tip. The key
        // lock came before it, so the desktop stays locked all the same.
        QCOMPARE(w->edCode->imeMode(), ImeLineEdit::Mode::Unset);
        QCOMPARE(w->edBookNo->imeMode(), ImeLineEdit::Mode::Closed);
        QCOMPARE(w->btChinese->toolTip(), QString());
        QVERIFY(platform.keyLock.isEngaged());
    }
};

QTEST_MAIN(TestKioskIme)
#include "tst_kiosk_ime.moc"
