// Reading the X server's ServerFlags options from its configuration files, as
// administrators write them.

#include "platform/x11/XorgServerFlags.h"

#include <QTemporaryDir>
#include <QTest>

// Registers std::optional<bool> as a QTest column type. An empty optional means the option is
// unset.
Q_DECLARE_METATYPE(std::optional<bool>)

class TestXorgServerFlags : public QObject
{
    Q_OBJECT

private slots:
    void option_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<bool>>("value");

        const std::optional<bool> on = true, off = false, unset;
        // Each row is a whole file's text, read for DontVTSwitch.
        QTest::newRow("true") << QStringLiteral("Section \"ServerFlags\"\n  Option \"DontVTSwitch\" \"true\"\nEndSection\n")
                              << on;
        // Keywords and values match regardless of case, and "dont_vt_switch" matches DontVTSwitch
        // despite the underscores.
        QTest::newRow("on, other spelling")
            << QStringLiteral("section \"serverflags\"\n\tOption \"dont_vt_switch\" \"On\"\nendsection\n") << on;
        // An option named without a value counts as on.
        QTest::newRow("no value") << QStringLiteral("Section \"ServerFlags\"\n  Option \"DontVTSwitch\"\nEndSection\n")
                                  << on;
        QTest::newRow("false") << QStringLiteral(
            "Section \"ServerFlags\"\n  Option \"DontVTSwitch\" \"false\"\nEndSection\n")
                               << off;
        // Within one file, the later line overrides the earlier one: "yes" and then "0" gives off.
        QTest::newRow("last one wins in a file") << QStringLiteral(
            "Section \"ServerFlags\"\n Option \"DontVTSwitch\" \"yes\"\n Option \"DontVTSwitch\" \"0\"\nEndSection\n")
                                                 << off;
        // A commented-out line leaves the option unset.
        QTest::newRow("commented out") << QStringLiteral(
            "Section \"ServerFlags\"\n#  Option \"DontVTSwitch\" \"true\"\nEndSection\n")
                                       << unset;
        // Only options inside a ServerFlags section count.
        QTest::newRow("in another section")
            << QStringLiteral("Section \"InputClass\"\n  Option \"DontVTSwitch\" \"true\"\nEndSection\n") << unset;
        // A line after EndSection no longer counts as part of the section.
        QTest::newRow("after the section")
            << QStringLiteral("Section \"ServerFlags\"\nEndSection\nOption \"DontVTSwitch\" \"true\"\n") << unset;
        QTest::newRow("another option") << QStringLiteral(
            "Section \"ServerFlags\"\n  Option \"DontZap\" \"true\"\nEndSection\n")
                                        << unset;
        // A value that is neither on nor off leaves the option unset rather than off.
        QTest::newRow("a value it cannot read")
            << QStringLiteral("Section \"ServerFlags\"\n  Option \"DontVTSwitch\" \"maybe\"\nEndSection\n") << unset;
    }

    void option()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<bool>, value);
        // The text overload returns the optional directly. The path overload used below returns a
        // result with on and file fields.
        QCOMPARE(XorgServerFlags::option(text, QStringLiteral("DontVTSwitch")), value);
    }

    // Set on in one file and off in another is off, whichever the server
    // reads last: a kiosk must not count on it.
    void acrossFiles()
    {
        QTemporaryDir dir;
        // Each call writes one ServerFlags section setting DontZap to the given value.
        const auto write = [&](const QString &name, const QString &value) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(
                QStringLiteral("Section \"ServerFlags\"\n  Option \"DontZap\" \"%1\"\nEndSection\n").arg(value).toUtf8());
        };
        // An empty directory yields no file.
        QCOMPARE(XorgServerFlags::option(QStringList{dir.path()}, QStringLiteral("DontZap")).file, QString());

        write(QStringLiteral("20-kiosk.conf"), QStringLiteral("true"));
        // The .conf.bak file and the missing path are both skipped. Only 20-kiosk.conf is read, so
        // the result is on.
        write(QStringLiteral("30-ignored.conf.bak"), QStringLiteral("false"));
        auto setting = XorgServerFlags::option(QStringList{dir.path(), dir.filePath(QStringLiteral("missing.conf"))},
                                               QStringLiteral("DontZap"));
        QVERIFY(setting.on);
        QCOMPARE(setting.file, dir.filePath(QStringLiteral("20-kiosk.conf")));

        // xorg.conf turns DontZap off, while 20-kiosk.conf in the directory still turns it on.
        write(QStringLiteral("xorg.conf"), QStringLiteral("false"));
        // xorg.conf is listed before the directory. The off setting wins anyway, and its file is
        // the one reported.
        setting = XorgServerFlags::option(QStringList{dir.filePath(QStringLiteral("xorg.conf")), dir.path()},
                                          QStringLiteral("DontZap"));
        QVERIFY(!setting.on);
        QCOMPARE(setting.file, dir.filePath(QStringLiteral("xorg.conf")));
    }
};

// A core application is enough, since reading files needs no GUI.
QTEST_GUILESS_MAIN(TestXorgServerFlags)
#include "tst_xorgserverflags.moc"
