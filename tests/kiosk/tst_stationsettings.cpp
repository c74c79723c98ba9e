// The settings start-up reads for the kiosk window, from both hives of the
// registry store, without a window.

#include "TestEnv.h"

#include "kiosk/StationSettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Each data row writes at most one key per hive, loads the settings from the machine store and the
// user store, and compares four fields against the row.
class TestStationSettings : public QObject
{
    Q_OBJECT

private:
    // One directory serves every row. init empties it before each row, so keys written by one row
    // are never read by the next.
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        // Removing and recreating the directory keeps its path and drops its contents.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        // The registry is pointed at the directory only after it is recreated, so each row starts
        // from empty hives.
        TestEnv::useRegistryIn(m_dir);
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("machine"); // empty: no key
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("ime");
        // Expected value of clearSearchOnIdle.
        QTest::addColumn<bool>("clears");
        // Expected presence of a value in s.unreadable, not its content.
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("nothing stored") << QByteArray() << QByteArray() << QString() << false << false;
        // The machine hive holds the idle option and the user hive holds the input method. The
        // quoted " Pinyin " comes back as "Pinyin", with the surrounding spaces dropped.
        QTest::newRow("both stored") << QByteArray("[General]\nCLEARONIDLE=1\n")
                                     << QByteArray("[General]\nINPUTTYPE=\" Pinyin \"\n") << QStringLiteral("Pinyin") << true
                                     << false;
        QTest::newRow("idle option off") << QByteArray("[General]\nCLEARONIDLE=0\n") << QByteArray() << QString() << false
                                         << false;
        // Only "1" turns the option on. "yes" reads as off and does not mark the settings
        // unreadable.
        QTest::newRow("idle option neither 1 nor 0")
            << QByteArray("[General]\nCLEARONIDLE=yes\n") << QByteArray() << QString() << false << false;
        // An input method that cannot be read is kept for the window to
        // report; the idle option is read all the same.
        QTest::newRow("input method not a string")
            << QByteArray("[General]\nCLEARONIDLE=1\n") << QByteArray("[General]\nINPUTTYPE=@ByteArray(abc)\n") << QString()
            << true << true;
    }

    void load()
    {
        QFETCH(QByteArray, machine);
        QFETCH(QByteArray, user);
        QFETCH(QString, ime);
        QFETCH(bool, clears);
        QFETCH(bool, unreadable);
        // An empty column writes no key at all, which is not the same as writing an empty one.
        if (!machine.isEmpty())
            QVERIFY(TestEnv::writeRegistryKey(m_dir, TestEnv::Hive::Machine, machine));
        if (!user.isEmpty())
            QVERIFY(TestEnv::writeRegistryKey(m_dir, TestEnv::Hive::User, user));
        // The machine store is passed first and the user store second.
        const StationSettings s = StationSettings::load(RegistryStore(RegistryStore::Hive::LocalMachine),
                                                        RegistryStore(RegistryStore::Hive::CurrentUser));
        QCOMPARE(s.defaultImeName, ime);
        QCOMPARE(s.clearSearchOnIdle, clears);
        QCOMPARE(s.unreadable.has_value(), unreadable);
        // No key sets the date format, so every row expects the same one.
        QCOMPARE(s.dateFormat, QStringLiteral("yyyy-MM-dd"));
    }
};

// Runs under a core application, with no window or GUI.
QTEST_GUILESS_MAIN(TestStationSettings)
#include "tst_stationsettings.moc"
