/*
 * Checks the station's pinyin table and selection against fixed figures: 7231 eight-byte records,
 * each a syllable padded with spaces to six bytes, then one GB2312 character. Helpers cut the
 * record bytes into runs of one syllable in stored order, so counts, sample rows and shared
 * characters can be compared syllable by syllable. select(typed) is checked through
 * PinYin::selectedCount and the 1-based selectedHanZi. Typed text is trimmed, lowered and matched
 * as a prefix of each syllable. The last tests build small tables from "syllable character|"
 * source text to show which entries are dropped.
 */
#include "data/Gbk.h"
#include "input/PinYinTable.h"

#include <QHash>
#include <QMap>
#include <QTest>

namespace {

// Syllables and their record counts in stored order, as the picker's pages expect them.
const char kSyllableCounts[] =
    "a 7, ai 23, an 20, ang 3, ao 24, ba 26, bai 12, ban 21, bang 14, bao 27, bei 27, ben 9, beng 9, "
    "bi 57, bian 27, biao 15, bie 5, bin 16, bing 14, bo 37, bu 20, ca 4, cai 11, can 13, cang 6, "
    "cao 9, ce 6, cen 3, ceng 4, cha 23, chai 8, chan 27, chang 27, chao 15, che 9, chen 22, "
    "cheng 29, chi 39, chong 14, chou 17, chu 28, chuai 6, chuan 13, chuang 7, chui 9, chun 10, "
    "chuo 6, ci 19, cong 12, cou 4, cu 12, cuan 8, cui 15, cun 6, cuo 15, da 18, dai 22, dan 27, "
    "dang 12, dao 18, de 6, dei 1, deng 14, di 39, dia 1, dian 25, diao 14, die 16, ding 19, diu 2, "
    "dong 19, dou 13, du 25, duan 9, dui 9, dun 17, duo 21, e 33, ei 1, en 3, er 14, fa 10, fan 24, "
    "fang 17, fei 29, fen 21, feng 21, fo 1, fou 2, fu 84, ga 13, gai 12, gan 24, gang 13, gao 19, "
    "ge 37, gei 1, gen 6, geng 12, gong 20, gou 22, gu 43, gua 12, guai 4, guan 20, guang 7, gui 30, "
    "gun 7, guo 19, ha 4, hai 13, han 30, hang 10, hao 21, he 29, hei 2, hen 4, heng 9, hong 17, "
    "hou 15, hu 47, hua 14, huai 7, huan 29, huang 25, hui 40, hun 11, huo 21, ji 109, jia 37, "
    "jian 69, jiang 24, jiao 47, jie 46, jin 34, jing 41, jiong 4, jiu 27, ju 55, juan 16, jue 31, "
    "jun 16, ka 7, kai 13, kan 14, kang 10, kao 8, ke 35, ken 5, keng 3, kong 7, kou 9, ku 12, "
    "kua 6, kuai 11, kuan 3, kuang 16, kui 28, kun 11, kuo 7, la 14, lai 12, lan 22, lang 14, "
    "lao 20, le 8, lei 20, leng 5, li 78, lia 1, lian 26, liang 18, liao 21, lie 13, lin 25, "
    "ling 28, liu 23, lo 1, long 18, lou 16, lu 44, luan 11, lue 3, lun 8, luo 29, lv 21, m 2, "
    "ma 16, mai 9, man 19, mang 10, mao 26, me 1, mei 29, men 7, meng 20, mi 29, mian 15, miao 16, "
    "mie 6, min 16, ming 13, miu 2, mo 36, mou 9, mu 24, n 1, na 12, nai 11, nan 9, nang 5, "
    "nao 13, ne 5, nei 4, nen 2, neng 1, ni 22, nian 14, niang 2, niao 6, nie 14, nin 2, ning 10, "
    "niu 8, nong 6, nou 1, nu 7, nuan 1, nue 3, nuo 9, nv 4, o 3, ou 12, pa 12, pai 10, pan 18, "
    "pang 11, pao 12, pei 15, pen 3, peng 18, pi 45, pian 13, piao 14, pie 4, pin 10, ping 14, "
    "po 20, pou 3, pu 27, q 1, qi 74, qia 7, qian 45, qiang 21, qiao 28, qie 15, qin 24, qing 25, "
    "qiong 9, qiu 25, qu 35, quan 21, que 11, qun 4, ran 7, rang 7, rao 6, re 4, ren 17, reng 2, "
    "ri 1, rong 15, rou 6, ru 20, ruan 3, rui 8, run 2, ruo 4, sa 8, sai 6, san 8, sang 6, sao 10, "
    "se 7, sen 1, seng 1, sha 20, shai 4, shan 37, shang 14, shao 19, she 20, shei 1, shen 29, "
    "sheng 17, shi 68, shou 14, shu 45, shua 3, shuai 6, shuan 4, shuang 5, shui 5, shun 4, "
    "shuo 10, si 35, song 16, sou 14, su 22, suan 4, sui 19, sun 8, suo 17, ta 20, tai 18, tan 27, "
    "tang 26, tao 18, te 5, tei 1, teng 5, ti 24, tian 15, tiao 16, tie 5, ting 18, tong 24, tou 6, "
    "tu 16, tuan 5, tui 8, tun 9, tuo 25, wa 11, wai 3, wan 29, wang 15, wei 61, wen 15, weng 5, "
    "wo 17, wu 56, xi 77, xia 22, xian 48, xiang 30, xiao 30, xie 42, xin 18, xing 22, xiong 8, "
    "xiu 19, xu 35, xuan 27, xue 11, xun 32, ya 30, yan 67, yang 25, yao 35, ye 24, yi 110, yin 35, "
    "ying 39, yo 3, yong 25, you 42, yu 95, yuan 35, yue 18, yun 25, za 8, zai 9, zan 11, zang 7, "
    "zao 15, ze 15, zei 1, zen 2, zeng 9, zha 28, zhai 12, zhan 21, zhang 24, zhao 19, zhe 20, "
    "zhei 1, zhen 32, zheng 23, zhi 80, zhong 17, zhou 24, zhu 50, zhua 3, zhuai 2, zhuan 11, "
    "zhuang 11, zhui 10, zhun 5, zhuo 22, zi 38, zong 11, zou 9, zu 11, zuan 6, zui 8, zun 5, "
    "zuo 19";

// One syllable's consecutive records: the trimmed syllable and each record's two character bytes,
// in stored order.
struct Run
{
    QByteArray syllable;
    QList<QByteArray> characters;
};

// The table cut into runs of one syllable, in stored order.
const PinYinTable &table()
{
    // All tests read the one table station() returns; buildFigures checks that it equals a table
    // built from PinYin::sourceList().
    return PinYinTable::station();
}

QList<Run> runsOfTable()
{
    QList<Run> runs;
    // Record k occupies bytes 8k to 8k+7: six bytes of space-padded syllable, then two character
    // bytes.
    for (qint32 k = 0; k < table().count(); ++k) {
        const QByteArray record = table().records().mid(k * 8, 8);
        // trimmed() drops the padding, so "ang" followed by three spaces compares equal to "ang".
        const QByteArray syllable = record.first(6).trimmed();
        // A new run starts only when the syllable changes, so a syllable stored in two separate
        // places shows as two runs with the same name.
        if (runs.isEmpty() || runs.last().syllable != syllable)
            runs.append({syllable, {}});
        runs.last().characters.append(record.last(2));
    }
    return runs;
}

// Returns the characters of the first run with that syllable, or an empty list if none matches;
// the table is cut again on every call.
QList<QByteArray> runOf(const QByteArray &syllable)
{
    for (const Run &run : runsOfTable()) {
        if (run.syllable == syllable)
            return run.characters;
    }
    return {};
}

// "吖 阿" -> the GB2312 bytes of each character.
QList<QByteArray> characters(const QString &spaced)
{
    QList<QByteArray> out;
    // SkipEmptyParts turns a null QString into an empty list, which selection rows use when they
    // give no leading characters.
    for (const QString &ch : spaced.split(u' ', Qt::SkipEmptyParts))
        out.append(Gbk::encode(ch));
    return out;
}

QList<QByteArray> selectedCharacters(const QByteArray &selection)
{
    QList<QByteArray> out;
    // selectedHanZi counts from 1, so k runs from 1 up to and including the count.
    for (qint32 k = 1; k <= PinYin::selectedCount(selection); ++k)
        out.append(PinYin::selectedHanZi(selection, k));
    return out;
}

QByteArray record(const char *syllable, const QString &character)
{
    // leftJustified pads to six bytes and does not cut a longer syllable, so a six-letter one
    // comes out unpadded.
    return QByteArray(syllable).leftJustified(6, ' ') + Gbk::encode(character);
}

} // namespace

class TestPinYinTable : public QObject
{
    Q_OBJECT

private slots:
    void buildFigures();
    void everyRecordIsSyllableThenGb2312Character();
    void syllablesInStoredOrderWithTheirCounts();
    void syllableLengths();
    void sampleRows_data();
    void sampleRows();
    void distinctAndSharedCharacters();
    void sharedCharacterUnderEachSyllable_data();
    void sharedCharacterUnderEachSyllable();

    void selection_data();
    void selection();
    void yIsTheLargestSingleLetter();
    void eachSelectionStartsFromTheWholeTable();
    void selectedCharacterReader();

    void malformedEntries_data();
    void malformedEntries();
};

void TestPinYinTable::buildFigures()
{
    // 7231 records of 8 bytes give 57848 bytes; because the runs cover every record, the counts in
    // kSyllableCounts must add up to 7231.
    QCOMPARE(table().count(), 7231);
    QCOMPARE(table().records().size(), 57848);
    QCOMPARE(table().records().first(8), record("a", QStringLiteral("吖")));
    QCOMPARE(table().records().last(8), record("zuo", QStringLiteral("撮")));

    // The station's table is built once, and another one built from the same
    // list is the same.
    QCOMPARE(&PinYinTable::station(), &table());
    // Rebuilding from the same source list must give identical record bytes, so the build depends
    // only on its input.
    QCOMPARE(PinYinTable(PinYin::sourceList()).records(), table().records());
}

void TestPinYinTable::everyRecordIsSyllableThenGb2312Character()
{
    for (qint32 k = 0; k < table().count(); ++k) {
        const QByteArray r = table().records().mid(k * 8, 8);
        const QByteArray syllable = r.first(6);
        // A syllable with no space fills all six bytes; otherwise letters is the number of bytes
        // before the first space.
        const qsizetype letters = syllable.indexOf(' ') < 0 ? 6 : syllable.indexOf(' ');
        QVERIFY2(letters >= 1, r.constData());
        for (qsizetype i = 0; i < 6; ++i) {
            const char c = syllable.at(i);
            // Letters must be lower-case a to z, and every byte after them must be a space, so no
            // space may come between letters.
            QVERIFY2(i < letters ? (c >= 'a' && c <= 'z') : c == ' ', r.constData());
        }
        // GB2312's Chinese-character rows only.
        const auto lead = static_cast<unsigned char>(r.at(6));
        const auto trail = static_cast<unsigned char>(r.at(7));
        QVERIFY2(lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE, r.constData());
    }
}

void TestPinYinTable::syllablesInStoredOrderWithTheirCounts()
{
    QList<QByteArray> expected;
    for (const QByteArray &item : QByteArray(kSyllableCounts).split(',')) {
        const QList<QByteArray> parts = item.trimmed().split(' ');
        // Each item such as "a 7" is trimmed of the blank after the comma and rebuilt in the same
        // "name count" form used for the runs.
        expected.append(parts.at(0) + ' ' + parts.at(1));
    }
    QList<QByteArray> actual;
    for (const Run &run : runsOfTable())
        actual.append(run.syllable + ' ' + QByteArray::number(run.characters.size()));

    // A syllable split into two runs would show up here as a repeated name.
    QCOMPARE(actual.size(), 409);
    // Names and counts are compared together, so a right order with a wrong count still fails.
    QCOMPARE(actual, expected);
}

void TestPinYinTable::syllableLengths()
{
    QMap<qsizetype, int> byLength;
    for (const Run &run : runsOfTable())
        ++byLength[run.syllable.size()];
    // Six single letters and three six-letter syllables; the six figures add up to 409, the run
    // count.
    const QMap<qsizetype, int> expected{{1, 6}, {2, 80}, {3, 173}, {4, 122}, {5, 25}, {6, 3}};
    QCOMPARE(byLength, expected);
}

void TestPinYinTable::sampleRows_data()
{
    QTest::addColumn<QByteArray>("syllable");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("from"); // position in the run, from 0
    QTest::addColumn<QString>("expected");

    QTest::newRow("a") << QByteArray("a") << 7 << 0 << QStringLiteral("吖 阿 呵 啊 腌 锕 嗄");
    QTest::newRow("an") << QByteArray("an") << 20 << 0 << QStringLiteral("厂 广 安 犴 岸 按 俺 案 桉 氨");
    QTest::newRow("ang") << QByteArray("ang") << 3 << 0 << QStringLiteral("昂 肮 盎");
    QTest::newRow("de") << QByteArray("de") << 6 << 0 << QStringLiteral("地 底 的 得 锝 德");
    QTest::newRow("lv") << QByteArray("lv") << 21 << 0 << QStringLiteral("吕 驴 侣 律 闾 捋 旅 虑 偻 率");
    QTest::newRow("shi") << QByteArray("shi") << 68 << 0 << QStringLiteral("十 士 尸 什 氏 世 仕 史 失 市");
    QTest::newRow("yi") << QByteArray("yi") << 110 << 0 << QStringLiteral("一 乙 义 亿 已 弋 刈 忆 艺 仡");
    QTest::newRow("zhong") << QByteArray("zhong") << 17 << 0 << QStringLiteral("中 仲 众 忪 忠 终 肿 盅 种 重");
    QTest::newRow("zhuang") << QByteArray("zhuang") << 11 << 0 << QStringLiteral("壮 妆 庄 状 奘 桩 装 僮 幢 撞");
    QTest::newRow("zuo") << QByteArray("zuo") << 19 << 0 << QStringLiteral("左 佐 作 坐 阼 怍 昨 柞 祚 胙");
    // Offset 17 plus two characters reaches the end of a run of 19, so these are the last two
    // records of the table.
    QTest::newRow("zuo ends the table") << QByteArray("zuo") << 19 << 17 << QStringLiteral("嘬 撮");
    // The picker's first page of "zhu" and second page of "bu".
    QTest::newRow("zhu page 1") << QByteArray("zhu") << 50 << 0 << QStringLiteral("主 术 伫 朱 竹 住 助 苎 侏 拄");
    // Offset 10 is the picker's 1-based start 11 counted from 0.
    QTest::newRow("bu page 2") << QByteArray("bu") << 20 << 10 << QStringLiteral("捕 逋 部 钸 埠 晡 堡 瓿 簿 醭");
}

void TestPinYinTable::sampleRows()
{
    QFETCH(QByteArray, syllable);
    QFETCH(int, records);
    QFETCH(int, from);
    QFETCH(QString, expected);

    const QList<QByteArray> run = runOf(syllable);
    QCOMPARE(run.size(), records);
    const QList<QByteArray> want = characters(expected);
    // Only as many characters as the row lists are checked, starting at offset from.
    QCOMPARE(run.mid(from, want.size()), want);
}

void TestPinYinTable::distinctAndSharedCharacters()
{
    QHash<QByteArray, int> syllablesOf;
    // Bytes 6 and 7 of each record are its character; the hash counts records per character.
    for (qint32 k = 0; k < table().count(); ++k)
        ++syllablesOf[table().records().mid(k * 8 + 6, 2)];
    int shared = 0;
    for (const int n : std::as_const(syllablesOf))
        shared += n > 1;
    // 6722 distinct characters come from 7231 records, and 477 of them appear in more than one
    // record.
    QCOMPARE(syllablesOf.size(), 6722);
    QCOMPARE(shared, 477);
}

void TestPinYinTable::sharedCharacterUnderEachSyllable_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QList<QByteArray>>("syllables");

    QTest::newRow("阿") << QStringLiteral("阿") << QList<QByteArray>{"a", "e"};
    QTest::newRow("的") << QStringLiteral("的") << QList<QByteArray>{"de", "di"};
    QTest::newRow("行") << QStringLiteral("行") << QList<QByteArray>{"hang", "heng", "xing"};
}

void TestPinYinTable::sharedCharacterUnderEachSyllable()
{
    QFETCH(QString, character);
    QFETCH(QList<QByteArray>, syllables);

    const QByteArray bytes = Gbk::encode(character);
    QList<QByteArray> found;
    for (const Run &run : runsOfTable()) {
        if (run.characters.contains(bytes))
            found.append(run.syllable);
    }
    // found follows the stored order of runs, so the expected syllables must be listed in that
    // order.
    QCOMPARE(found, syllables);

    // And the picker finds it for each of them.
    for (const QByteArray &syllable : syllables) {
        // A selection also holds longer syllables that share the prefix, so the check is
        // containment, not position.
        QVERIFY2(selectedCharacters(table().select(syllable)).contains(bytes), syllable.constData());
    }
}

void TestPinYinTable::selection_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first"); // leading characters of the selection, if given

    QTest::newRow("empty") << QByteArray() << 0 << QString();
    // Input that is blank or only control bytes trims to nothing and selects no records, not the
    // whole table.
    QTest::newRow("spaces only") << QByteArray("   ") << 0 << QString();
    QTest::newRow("control bytes only") << QByteArray("\t\r\n\x01") << 0 << QString();
    // 77 = a 7 + ai 23 + an 20 + ang 3 + ao 24; 艾 is the eighth entry, the first record of ai
    // after the seven of a.
    QTest::newRow("a: a ai an ang ao") << QByteArray("a") << 77 << QStringLiteral("吖 阿 呵 啊 腌 锕 嗄 艾");
    QTest::newRow("A lowered") << QByteArray("A") << 77 << QStringLiteral("吖 阿 呵 啊 腌 锕 嗄 艾");
    // 23 = an 20 + ang 3.
    QTest::newRow("an: an ang") << QByteArray("an") << 23 << QStringLiteral("厂 广 安");
    QTest::newRow("an, blank around") << QByteArray(" an ") << 23 << QStringLiteral("厂 广 安");
    QTest::newRow("an, controls around") << QByteArray("\tAn\n") << 23 << QStringLiteral("厂 广 安");
    QTest::newRow("ang alone") << QByteArray("ang") << 3 << QStringLiteral("昂 肮 盎");
    // 608 is the sum of ya, yan, yang, yao, ye, yi, yin, ying, yo, yong, you, yu, yuan, yue and
    // yun: 30+67+25+35+24+110+35+39+3+25+42+95+35+18+25.
    QTest::newRow("y") << QByteArray("y") << 608 << QString();
    // 184 = yi 110 + yin 35 + ying 39.
    QTest::newRow("yi: yi yin ying") << QByteArray("yi") << 184 << QStringLiteral("一 乙 义 亿 已 弋 刈 忆 艺 仡");
    // No syllable in the table starts with i, u or v, although lv and nv end with v.
    QTest::newRow("i") << QByteArray("i") << 0 << QString();
    QTest::newRow("u") << QByteArray("u") << 0 << QString();
    QTest::newRow("v") << QByteArray("v") << 0 << QString();
    QTest::newRow("zhu and longer syllables") << QByteArray("zhu") << 114 << QStringLiteral("主 术 伫 朱 竹 住 助 苎 侏 拄");
    QTest::newRow("zhuang") << QByteArray("zhuang") << 11 << QStringLiteral("壮 妆 庄 状 奘 桩 装 僮 幢 撞");
    QTest::newRow("zhuang and a seventh letter") << QByteArray("zhuangg") << 0 << QString();
    // 21 = de 6 + dei 1 + deng 14.
    QTest::newRow("de: de dei deng") << QByteArray("de") << 21 << QStringLiteral("地 底 的 得 锝 德");
    // An inner space is kept, and no padded syllable begins with "a i".
    QTest::newRow("space inside") << QByteArray("a i") << 0 << QString();
    // More than six letters can never match the six-byte syllable field.
    QTest::newRow("longer than a record") << QByteArray("zhuangzhuang") << 0 << QString();
}

void TestPinYinTable::selection()
{
    QFETCH(QByteArray, typed);
    QFETCH(int, count);
    QFETCH(QString, first);

    const QByteArray selection = table().select(typed);
    // A selection always holds whole records, never a part of one.
    QCOMPARE(selection.size() % 8, 0);
    QCOMPARE(PinYin::selectedCount(selection), count);
    const QList<QByteArray> want = characters(first);
    QCOMPARE(selectedCharacters(selection).mid(0, want.size()), want);
}

void TestPinYinTable::yIsTheLargestSingleLetter()
{
    QByteArray largest;
    qint32 most = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const qint32 count = PinYin::selectedCount(table().select(QByteArray(1, letter)));
        // The strict comparison keeps the first letter that reaches the maximum.
        if (count > most) {
            most = count;
            largest = QByteArray(1, letter);
        }
    }
    QCOMPARE(largest, QByteArray("y"));
    QCOMPARE(most, 608);
}

void TestPinYinTable::eachSelectionStartsFromTheWholeTable()
{
    QCOMPARE(PinYin::selectedCount(table().select("ang")), 3);
    // A shorter text after a longer one widens again rather than narrowing.
    QCOMPARE(PinYin::selectedCount(table().select("a")), 77);
    // Blank text selects nothing.
    QVERIFY(table().select(" ").isEmpty());
}

void TestPinYinTable::selectedCharacterReader()
{
    const QByteArray selection = table().select("ang");
    QCOMPARE(selection, record("ang", QStringLiteral("昂")) + record("ang", QStringLiteral("肮"))
                            + record("ang", QStringLiteral("盎")));
    // Index 1 is the first record's character, compared here as raw bytes.
    QCOMPARE(PinYin::selectedHanZi(selection, 1), QByteArray("\xB0\xBA"));
    QCOMPARE(PinYin::selectedHanZi(selection, 3), Gbk::encode(QStringLiteral("盎")));
    // Index 0 and an index past the count both give an empty array.
    QCOMPARE(PinYin::selectedHanZi(selection, 0), QByteArray());
    QCOMPARE(PinYin::selectedHanZi(selection, 4), QByteArray());
}

void TestPinYinTable::malformedEntries_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QList<QByteArray>>("records");

    const QByteArray a = record("a", QStringLiteral("吖"));
    const QByteArray ang = record("ang", QStringLiteral("昂"));

    // Every entry ends with '|'; a six-letter syllable fills its field with no padding.
    QTest::newRow("well formed, one to six letters")
        << QStringLiteral("a 吖|ang 昂|zhuang 壮|")
        << QList<QByteArray>{a, ang, QByteArray("zhuang") + Gbk::encode(QStringLiteral("壮"))};
    // Text after the last bar does not count as an entry.
    QTest::newRow("text after the last bar") << QStringLiteral("a 吖|ang 昂") << QList<QByteArray>{a};
    // Each bad entry is dropped on its own; the entries around it still appear, in order.
    QTest::newRow("seven-letter syllable") << QStringLiteral("a 吖|zhuangg 壮|ang 昂|") << QList<QByteArray>{a, ang};
    QTest::newRow("one-byte character") << QStringLiteral("a 吖|a x|ang 昂|") << QList<QByteArray>{a, ang};
    QTest::newRow("two characters") << QStringLiteral("a 吖|a 阿啊|ang 昂|") << QList<QByteArray>{a, ang};
    QTest::newRow("no character") << QStringLiteral("a 吖|a |ang 昂|") << QList<QByteArray>{a, ang};
    QTest::newRow("no syllable") << QStringLiteral("a 吖| 阿|ang 昂|") << QList<QByteArray>{a, ang};
    QTest::newRow("no space") << QStringLiteral("a 吖|an安|ang 昂|") << QList<QByteArray>{a, ang};
    QTest::newRow("two spaces") << QStringLiteral("a 吖|an  安|ang 昂|") << QList<QByteArray>{a, ang};
    QTest::newRow("empty entries") << QStringLiteral("|a 吖||ang 昂|") << QList<QByteArray>{a, ang};
    // A line break before the syllable makes that entry invalid, so it is dropped.
    QTest::newRow("line break before a syllable") << QStringLiteral("a 吖|\nan 安|ang 昂|") << QList<QByteArray>{a, ang};
    QTest::newRow("nothing at all") << QString() << QList<QByteArray>{};
}

void TestPinYinTable::malformedEntries()
{
    QFETCH(QString, source);
    QFETCH(QList<QByteArray>, records);

    // The source is encoded to GB2312 first, because the table is built from bytes.
    const PinYinTable built(Gbk::encode(source));
    QCOMPARE(built.count(), records.size());
    // join() with no separator concatenates the expected 8-byte records.
    QCOMPARE(built.records(), records.join());
}

QTEST_GUILESS_MAIN(TestPinYinTable)
#include "tst_pinyintable.moc"
