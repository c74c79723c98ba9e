/*
 * Tests the default input method setting and the dialog that chooses it, with the user registry
 * hive kept as an INI file in a temporary folder. DefaultImeSetting::load reads and trims the
 * INPUTTYPE value and throws OpacError when the value is not a string. TChinese takes the current
 * name and an input method list, lists an English entry followed by the sorted names, and on OK
 * stores the choice under INPUTTYPE. init empties the folder before each test, so every test
 * starts with no user key.
 */
#include "../platform/RecordingInputMethods.h"
#include "TestEnv.h"
#include "data/OpacError.h"
#include "data/unTools.h"
#include "input/DefaultImeSetting.h"
#include "input/TChinese.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

// The default input method: loading it, and choosing it in the dialog, with
// the user hive in a temporary folder.
class TestTChinese : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The names are given unsorted, 五笔字型 before Pinyin, so the listing test can see them sorted in
    // the dialog.
    RecordingInputMethods m_inputMethods{QList<std::pair<QString, QString>>{{QStringLiteral("wb"),
                                                                             QStringLiteral("五笔字型")},
                                                                            {QStringLiteral("py"),
                                                                             QStringLiteral("Pinyin")}},
                                         QStringLiteral("us")};

    QString userKeyFile() const { return TestEnv::registryKeyFile(m_dir, TestEnv::Hive::User); }
    void writeUserKey(const QByteArray &contents)
    {
        QVERIFY(TestEnv::writeRegistryKey(m_dir, TestEnv::Hive::User, contents));
    }
    // Reads the stored value back through QSettings; a missing value returns an invalid QVariant.
    QVariant storedInputType() const
    {
        return QSettings(userKeyFile(), QSettings::IniFormat).value(QStringLiteral("INPUTTYPE"));
    }

private Q_SLOTS:
    void init()
    {
        // Removes everything the previous test wrote, then recreates the folder the registry is
        // pointed at.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        TestEnv::useRegistryIn(m_dir);
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("key"); // empty: no key at all
        QTest::addColumn<QString>("name");
        QTest::newRow("no key") << QByteArray() << QString();
        QTest::newRow("key without the value") << QByteArray("[General]\nOTHER=x\n") << QString();
        // Leading spaces and a trailing tab inside the quoted value are trimmed off.
        QTest::newRow("trimmed") << QByteArray("[General]\nINPUTTYPE=\"  Pinyin\\t\"\n") << QStringLiteral("Pinyin");
        QTest::newRow("empty value") << QByteArray("[General]\nINPUTTYPE=\n") << QString();
    }

    void load()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, name);
        if (!key.isEmpty())
            writeUserKey(key);
        // A key with no INPUTTYPE, or an empty one, both load as an empty name.
        QCOMPARE(DefaultImeSetting::load(RegistryStore(RegistryStore::Hive::CurrentUser)), name);
    }

    void loadingANonStringValueThrows()
    {
        // QSettings reads an @ByteArray value as a byte array rather than a string, and load
        // throws for it.
        writeUserKey("[General]\nINPUTTYPE=@ByteArray(abc)\n");
        QVERIFY_THROWS_EXCEPTION(OpacError, DefaultImeSetting::load(RegistryStore(RegistryStore::Hive::CurrentUser)));
    }

    void dialogLooksAsDesigned()
    {
        TChinese dialog(QString(), m_inputMethods);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("选择默认输入法"));
        QCOMPARE(dialog.size(), QSize(382, 105));
        QCOMPARE(dialog.font().pixelSize(), 15);
        QCOMPARE(dialog.Label1->text(), QStringLiteral("选择默认输入法："));
        QVERIFY(dialog.cbDefInput->isEditable());
        QCOMPARE(dialog.cbDefInput->accessibleName(), dialog.Label1->text());
        QCOMPARE(dialog.bbtOk->text(), QStringLiteral("确认(&O)"));
        QCOMPARE(dialog.bbtOk->accessibleName(), QStringLiteral("确认(O)"));
        QCOMPARE(dialog.bbtOk->toolTip(), QStringLiteral("确认输入法的选择"));
        QVERIFY(dialog.bbtOk->isDefault());
    }

    void listShowsEnglishFirstThenTheSortedNamesWithoutASelection()
    {
        TChinese dialog(QStringLiteral("Pinyin"), m_inputMethods);
        QStringList items;
        for (int i = 0; i < dialog.cbDefInput->count(); ++i)
            items << dialog.cbDefInput->itemText(i);
        QCOMPARE(items, QStringList({TChinese::kEnglishEntry, QStringLiteral("Pinyin"), QStringLiteral("五笔字型")}));
        // No entry is selected, yet the edit text shows the current name.
        QCOMPARE(dialog.cbDefInput->currentIndex(), -1);
        QCOMPARE(dialog.cbDefInput->currentText(), QStringLiteral("Pinyin"));
    }

    void confirming_data()
    {
        QTest::addColumn<int>("index"); // -1: untouched
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("an input method") << 2 << QString() << QStringLiteral("五笔字型");
        QTest::newRow("English input") << 0 << QString() << QString();
        // When nothing is touched and the edit still shows "Pinyin", the expected choice is empty.
        QTest::newRow("untouched, showing the previous name") << -1 << QString() << QString();
        QTest::newRow("an entry, edited text trimmed") << 1 << QStringLiteral(" Pinyin ") << QStringLiteral("Pinyin");
    }

    void confirming()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        TChinese dialog(QStringLiteral("Pinyin"), m_inputMethods);
        if (index >= 0)
            dialog.cbDefInput->setCurrentIndex(index);
        if (!typed.isEmpty())
            dialog.cbDefInput->setEditText(typed);
        dialog.bbtOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosen(), chosen);
        // The keys are made on first use; an empty choice is an empty value.
        const QVariant stored = storedInputType();
        QVERIFY(stored.isValid());
        QCOMPARE(stored.toString(), chosen);
    }

    void closingWithoutConfirmingChangesNothing()
    {
        TChinese dialog(QStringLiteral("Pinyin"), m_inputMethods);
        dialog.cbDefInput->setCurrentIndex(0);
        // Rejecting keeps the earlier name and writes no key file at all.
        dialog.reject();
        QCOMPARE(dialog.chosen(), QStringLiteral("Pinyin"));
        QVERIFY(!QFile::exists(userKeyFile()));
    }

    void anUnwritableKeyKeepsTheChoiceForTheRunOnly()
    {
        // Root writes anywhere; a folder where the key's file belongs refuses everyone.
        QVERIFY(QDir().mkpath(userKeyFile()));
        // A directory sits where the key file would be written, so the write fails while the click
        // still records the choice in the dialog.
        TChinese dialog(QString(), m_inputMethods);
        dialog.cbDefInput->setCurrentIndex(1);
        dialog.bbtOk->click();
        QCOMPARE(dialog.chosen(), QStringLiteral("Pinyin"));
        QVERIFY(QFileInfo(userKeyFile()).isDir());
    }
};

QTEST_MAIN(TestTChinese)
#include "tst_tchinese.moc"
