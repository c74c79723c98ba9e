/*
 * Exercises RegistryStore on INI files inside a fresh temporary directory for each test, along
 * with ConnectionParams loading and saving through that store. init points the registry at the new
 * directory before any store is built. The helpers write or locate the machine hive's key file
 * directly, so a test can stage contents, values of other types, or obstacles before it constructs
 * a RegistryStore. Reads keep a missing key, a missing value and a value of another type apart.
 * ConnectionParams turns these results and write failures into defaults, trimmed and decoded
 * lines, save outcomes or an OpacError.
 */
#include "TestEnv.h"

#include "data/ConnectionParams.h"
#include "data/OpacError.h"
#include "data/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

// The registry store on INI files, and the connection parameters kept in it.
class TestRegistryStore : public QObject
{
    Q_OBJECT

private:
    // Reset in init, so no test sees a registry left by an earlier one; the previous temporary
    // directory is deleted when the old QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Path of the machine hive's key file inside m_dir, as TestEnv lays it out; tests turn it into
    // a folder or change its permissions to force refusals.
    QString machineFile() const { return TestEnv::registryKeyFile(*m_dir, TestEnv::Hive::Machine); }

    void writeMachineFile(const QByteArray &content)
    {
        QVERIFY(TestEnv::writeRegistryKey(*m_dir, TestEnv::Hive::Machine, content));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // Must run before any RegistryStore is constructed in a test, so that both hives resolve
        // to files under the new directory.
        TestEnv::useRegistryIn(*m_dir);
    }

    void missingKeyIsNotAMissingValue()
    {
        RegistryStore machine(RegistryStore::Hive::LocalMachine);
        // With no file at all the key is absent, and reading reports KeyMissing rather than
        // ValueMissing.
        QVERIFY(!machine.keyExists(RegistryStore::kKeyPath));
        QCOMPARE(machine.readString(RegistryStore::kKeyPath, QStringLiteral("ODBCNAME")).status,
                 RegistryStore::Status::KeyMissing);
        writeMachineFile("[General]\nUSERNAME=340334043407\n");
        // Once the file exists, the key exists even though ODBCNAME is absent, so the same read
        // now reports ValueMissing.
        QVERIFY(machine.keyExists(RegistryStore::kKeyPath));
        QCOMPARE(machine.readString(RegistryStore::kKeyPath, QStringLiteral("ODBCNAME")).status,
                 RegistryStore::Status::ValueMissing);
        const RegistryStore::Result user = machine.readString(RegistryStore::kKeyPath, QStringLiteral("USERNAME"));
        QVERIFY(user.ok());
        QCOMPARE(user.value, QStringLiteral("340334043407"));
    }

    // Each row stores a value that QSettings INI parsing reads back as something other than a
    // string: a comma list, a byte array, or a serialized variant of another type.
    void valueOfAnotherTypeIsAnError_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("list") << QByteArray("ODBCNAME=a, b");
        QTest::newRow("binary") << QByteArray("ODBCNAME=@ByteArray(abc)");
        QTest::newRow("other variant") << QByteArray("ODBCNAME=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x12QRect)");
    }

    void valueOfAnotherTypeIsAnError()
    {
        QFETCH(QByteArray, line);
        writeMachineFile("[General]\n" + line + "\n");
        RegistryStore machine(RegistryStore::Hive::LocalMachine);
        QCOMPARE(machine.readString(RegistryStore::kKeyPath, QStringLiteral("ODBCNAME")).status,
                 RegistryStore::Status::WrongType);
        // A wrong-typed ODBCNAME makes load throw instead of falling back to the default alias.
        QVERIFY_THROWS_EXCEPTION(OpacError, ConnectionParams::load(machine));
    }

    void writesCreateTheKeysAndReadBack()
    {
        RegistryStore machine(RegistryStore::Hive::LocalMachine);
        // Creating the parent key does not create the child key; each must be created in turn.
        QVERIFY(machine.createKey(RegistryStore::kParentPath).ok());
        QVERIFY(machine.keyExists(RegistryStore::kParentPath));
        QVERIFY(!machine.keyExists(RegistryStore::kKeyPath));
        QVERIFY(machine.createKey(RegistryStore::kKeyPath).ok());
        QVERIFY(machine.keyExists(RegistryStore::kKeyPath));
        // Commas, quotes, '=' and Chinese text stay strings.
        const QString value = QStringLiteral("DRIVER={FreeTDS};SERVER=10.0.0.5, 1433;DATABASE=\"图书\"");
        // The comma, quotes and '=' must survive the write as one string and not be split into a
        // list.
        QVERIFY(machine.writeString(RegistryStore::kKeyPath, QStringLiteral("ODBCNAME"), value).ok());
        const RegistryStore::Result back = machine.readString(RegistryStore::kKeyPath, QStringLiteral("ODBCNAME"));
        QVERIFY(back.ok());
        QCOMPARE(back.value, value);
        // The user hive is a different place.
        RegistryStore user(RegistryStore::Hive::CurrentUser);
        // A CurrentUser store looks at a different file, so it cannot see the machine write.
        QVERIFY(!user.keyExists(RegistryStore::kKeyPath));
    }

    void refusedWriteIsAFailure()
    {
        // Root may write anywhere, so refusal is made with something no
        // permission can overcome: the key's value file is a folder.
        QVERIFY(QDir().mkpath(machineFile()));
        RegistryStore machine(RegistryStore::Hive::LocalMachine);
        // With the key file replaced by a folder, opening for writing reports Refused, and save
        // maps that to OpenRefused rather than Failed.
        QCOMPARE(machine.openForWriting(RegistryStore::kKeyPath).status, RegistryStore::Status::Refused);
        QVERIFY(!machine.writeString(RegistryStore::kKeyPath, QStringLiteral("ODBCNAME"), QStringLiteral("x")).ok());
        const auto saved = ConnectionParams::save(machine, QStringLiteral("x"), QStringLiteral("u"), QStringLiteral("p"));
        QCOMPARE(saved.outcome, ConnectionParams::SaveOutcome::OpenRefused);
    }

    void refusedByPermissions()
    {
        // An effective uid of 0 is root, whose writes would succeed despite the permissions set
        // below.
        if (::geteuid() == 0)
            QSKIP("root ignores file permissions; covered by the command-line test run as another user");
        writeMachineFile("[General]\nODBCNAME=LibODBC\n");
        // The file is read-only and its folder loses write permission, so reading still works
        // while writing is refused.
        QFile::setPermissions(machineFile(), QFile::ReadOwner);
        QFile::setPermissions(QFileInfo(machineFile()).path(), QFile::ReadOwner | QFile::ExeOwner);
        RegistryStore machine(RegistryStore::Hive::LocalMachine);
        QVERIFY(machine.readString(RegistryStore::kKeyPath, QStringLiteral("ODBCNAME")).ok());
        QCOMPARE(machine.writeString(RegistryStore::kKeyPath, QStringLiteral("ODBCNAME"), QStringLiteral("x")).status,
                 RegistryStore::Status::Refused);
        // Write permission on the folder is restored so the temporary directory can be deleted
        // afterwards.
        QFile::setPermissions(QFileInfo(machineFile()).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void creatingAKeyCanFail()
    {
        // A file where the parent key's folder should be.
        QDir().mkpath(m_dir->path() + QStringLiteral("/machine"));
        // A regular file sits where the parent key's folder would go, so creating the key fails;
        // save reports Failed with a message, not OpenRefused.
        QFile blocker(m_dir->path() + QStringLiteral("/machine/CorvaneSoft"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RegistryStore machine(RegistryStore::Hive::LocalMachine);
        const auto saved = ConnectionParams::save(machine, QStringLiteral("x"), QStringLiteral("u"), QStringLiteral("p"));
        QCOMPARE(saved.outcome, ConnectionParams::SaveOutcome::Failed);
        QVERIFY(!saved.error.isEmpty());
    }

    void parametersWithoutAKeyAreTheDefaults()
    {
        // With no key file, load supplies defaults: alias LibODBC, a single USER NAME=sa line and
        // no password.
        const ConnectionParams p = ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine));
        QCOMPARE(p.alias, QStringLiteral("LibODBC"));
        QCOMPARE(p.lines, QStringList{QStringLiteral("USER NAME=sa")});
        QVERIFY(!p.hasPassword());
    }

    void parametersAreTrimmedAndDecoded_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QStringList>("lines");
        // Quoted values with blanks around them are trimmed; the stored digit strings load as user
        // "abc" and password "a".
        QTest::newRow("abc") << QByteArray(
            "[General]\nODBCNAME=\"  Catalogue \"\nUSERNAME=\" 340334043407 \"\nPASSWORD=3403\n")
                             << QStringLiteral("Catalogue")
                             << QStringList{QStringLiteral("USER NAME=abc"), QStringLiteral("PASSWORD=a")};
        // An 11-digit user name loads as an empty user, and the absent password also gives an
        // empty line.
        QTest::newRow("11 digits decode to nothing")
            << QByteArray("[General]\nODBCNAME=LibODBC\nUSERNAME=34033404340\n") << QStringLiteral("LibODBC")
            << QStringList{QStringLiteral("USER NAME="), QStringLiteral("PASSWORD=")};
        // A key that exists but holds no values gives an empty alias and empty lines, not the
        // defaults used when the key is missing.
        QTest::newRow("key without values") << QByteArray("[General]\n") << QString()
                                            << QStringList{QStringLiteral("USER NAME="), QStringLiteral("PASSWORD=")};
    }

    void parametersAreTrimmedAndDecoded()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, alias);
        QFETCH(QStringList, lines);
        writeMachineFile(content);
        const ConnectionParams p = ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine));
        QCOMPARE(p.alias, alias);
        QCOMPARE(p.lines, lines);
    }

    void queryTimeoutFromTheRegistry_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("seconds");
        // The timeout falls back to 30 when the value is missing, empty, negative or not a number;
        // 0 is kept as given, and quoted blanks are trimmed.
        QTest::newRow("missing: the default") << QByteArray() << 30;
        QTest::newRow("empty: the default") << QByteArray("QUERYTIMEOUT=\n") << 30;
        QTest::newRow("seconds") << QByteArray("QUERYTIMEOUT=5\n") << 5;
        QTest::newRow("blanks around") << QByteArray("QUERYTIMEOUT=\" 7 \"\n") << 7;
        QTest::newRow("zero waits for ever") << QByteArray("QUERYTIMEOUT=0\n") << 0;
        QTest::newRow("negative: the default") << QByteArray("QUERYTIMEOUT=-3\n") << 30;
        QTest::newRow("words: the default") << QByteArray("QUERYTIMEOUT=half a minute\n") << 30;
    }

    void queryTimeoutFromTheRegistry()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, seconds);
        writeMachineFile("[General]\nODBCNAME=LibODBC\n" + value);
        QCOMPARE(ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine)).queryTimeoutSeconds, seconds);
    }

    void storedNonDigitIsAnError()
    {
        // A non-digit inside the stored user name makes load throw rather than decode the rest.
        writeMachineFile("[General]\nODBCNAME=LibODBC\nUSERNAME=3403x404\n");
        QVERIFY_THROWS_EXCEPTION(OpacError, ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine)));
    }

    void saveRoundTrips()
    {
        RegistryStore machine(RegistryStore::Hive::LocalMachine);
        // Save trims the alias, so " LibPG " is stored as "LibPG". User "abc" is stored as
        // "340334043407", and load recovers both the user and the Chinese password.
        const auto saved = ConnectionParams::save(machine, QStringLiteral(" LibPG "), QStringLiteral("abc"),
                                                  QStringLiteral("口令 1"));
        QCOMPARE(saved.outcome, ConnectionParams::SaveOutcome::Saved);
        QCOMPARE(machine.readString(RegistryStore::kKeyPath, QStringLiteral("USERNAME")).value,
                 QStringLiteral("340334043407"));
        QCOMPARE(machine.readString(RegistryStore::kKeyPath, QStringLiteral("ODBCNAME")).value, QStringLiteral("LibPG"));
        const ConnectionParams p = ConnectionParams::load(machine);
        QCOMPARE(p.alias, QStringLiteral("LibPG"));
        QCOMPARE(p.userName(), QStringLiteral("abc"));
        QCOMPARE(p.password(), QStringLiteral("口令 1"));
    }
};

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "tst_registrystore.moc"
