/*
 * Checks the opac-admin pinyin command. Each selection row runs it in process with one typed text
 * and expects success, nothing on stderr, and two lines on stdout: a count, then that many
 * characters separated by spaces. The usage rows give no text or two texts and expect the usage
 * status, with the usage line only on stderr. The last test runs the built binary, so the
 * characters are checked as that process prints them.
 */
#include "TestEnv.h"

#include "AdminRun.h"

#include <QFileInfo>
#include <QTest>

// opac-admin pinyin TYPED, in-process, and once through the real binary.
class TestPinyinCommand : public QObject
{
    Q_OBJECT

private slots:
    void selection_data();
    void selection();
    void usage_data();
    void usage();
    void realBinaryPrintsUtf8();
};

void TestPinyinCommand::selection_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("output");

    // Upper case and surrounding blanks select the same characters as the bare syllable, as the
    // next row shows.
    QTest::newRow("one syllable") << QStringLiteral("ang") << QStringLiteral("3\n昂 肮 盎\n");
    QTest::newRow("upper case and blanks") << QStringLiteral(" ANG ") << QStringLiteral("3\n昂 肮 盎\n");
    // The count includes repeats: 得 is listed once under de and again under dei, so it appears
    // twice among the 21.
    QTest::newRow("de, dei and deng (得 under two)")
        << QStringLiteral("de") << QStringLiteral("21\n地 底 的 得 锝 德 得 邓 灯 登 等 戥 凳 噔 嶝 澄 瞪 磴 镫 簦 蹬\n");
    // Input that selects nothing still prints the empty second line, so the output is always two
    // lines.
    QTest::newRow("no match keeps the second line") << QStringLiteral("zhuangg") << QStringLiteral("0\n\n");
    QTest::newRow("blank") << QStringLiteral(" ") << QStringLiteral("0\n\n");
    QTest::newRow("Chinese text selects nothing") << QStringLiteral("中") << QStringLiteral("0\n\n");
}

void TestPinyinCommand::selection()
{
    QFETCH(QString, typed);
    QFETCH(QString, output);

    const AdminRun ran = runAdminInProcess({QStringLiteral("pinyin"), typed});
    QCOMPARE(ran.code, int(Command::Success));
    QCOMPARE(ran.out, output);
    QCOMPARE(ran.err, QString());
}

void TestPinyinCommand::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no text") << QStringList{QStringLiteral("pinyin")};
    QTest::newRow("two texts") << QStringList{QStringLiteral("pinyin"), QStringLiteral("a"), QStringLiteral("b")};
}

void TestPinyinCommand::usage()
{
    QFETCH(QStringList, args);
    const AdminRun ran = runAdminInProcess(args);
    QCOMPARE(ran.code, int(Command::Usage));
    QCOMPARE(ran.out, QString());
    QCOMPARE(ran.err, QStringLiteral("usage: opac-admin pinyin TYPED\n"));
}

// Unlike the in-process rows, this goes through a separate process, so the expected text covers
// what the binary actually writes to its output.
void TestPinyinCommand::realBinaryPrintsUtf8()
{
    const QString binary = TestEnv::binaryDir() + QStringLiteral("/bin/opac-admin");
    QVERIFY2(QFileInfo::exists(binary), "opac-admin is not built");
    QString output;
    QCOMPARE(TestEnv::run(binary, {QStringLiteral("pinyin"), QStringLiteral("zhuang")}, &output), 0);
    QCOMPARE(output, QStringLiteral("11\n壮 妆 庄 状 奘 桩 装 僮 幢 撞 戆\n"));
}

QTEST_GUILESS_MAIN(TestPinyinCommand)
#include "tst_pinyincommand.moc"
