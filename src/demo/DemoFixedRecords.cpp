/*
 * Holds the twenty hand-written records and turns one of them into a DemoRecord. Each entry gives
 * the phrases with their initials and a publisher, either by name from the word lists or inline as
 * name|place|registrant, together with an ISBN item number and a list of copies. fixedDemoRecord
 * fills the remaining fields from the entry and from arithmetic on the code, so the output does
 * not depend on the catalogue's size. It then checks each phrase's initials against the word
 * lists, throwing OpacError on a mismatch or an unknown publisher. The entries are written to
 * cover cases named in their comments, such as special readings, missing look-up rows, no copies
 * and mixed scripts.
 */
#include "DemoFixedRecords.h"

#include "DemoLookups.h"
#include "data/OpacError.h"

namespace {

using IsbnStyle = DemoRecord::IsbnStyle;

Phrase P(const char16_t *text, const char16_t *initials)
{
    return {QString::fromUtf16(text), QString::fromUtf16(initials)};
}

QString S(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Returns a reference into the word-list singleton's publishers, matched by exact name. It throws
// rather than returning a default, so a misspelt publisher in an entry stops generation.
const DemoWords::Publisher &publisher(const QString &name)
{
    for (const auto &p : DemoWords::instance().publishers) {
        if (p.name == name)
            return p;
    }
    throw OpacError(QStringLiteral("demo catalogue: no publisher %1 in the word lists").arg(name));
}

// A copy's status character and location id; its log time is derived from its position in the
// list.
struct FixedCopy
{
    char16_t mark;
    int place;
};

struct Fixed
{
    Phrase name, namefu;
    const char16_t *namesec;
    Phrase author, authorsec;
    const char16_t *publisher; // from publishers.txt, or "name|place|registrant" for one of its own
    const char16_t *pdate;
    const char16_t *bookno;
    int item; // ISBN item number; 0: no ISBN
    IsbnStyle style;
    int pages;
    double price;
    Phrase serious;
    const char16_t *subject;
    const char16_t *summary;
    int jiezhi, dzlx, zhd;
    const char16_t *date; // cataloguing day
    std::vector<FixedCopy> copies;
};

const std::vector<Fixed> &fixedRecords()
{
    // none stands for a missing subtitle, secondary author or series. Its empty text and initials
    // pass the initials check.
    static const Phrase none;
    // Each entry is filled by position, so its values follow Fixed's field order exactly. Adding a
    // field to Fixed means adding a value to all twenty entries. Entry k−1 is record k.
    static const std::vector<Fixed> records{
        // 1: a famous work; copies in every status; its ISBN is the one a reader
        // types as "7-02-003220-X" (the tenth character plays no part).
        {P(u"红楼梦", u"hlm"),
         none,
         u"A dream of red mansions",
         P(u"曹雪芹", u"cxq"),
         P(u"高鹗续", u"gex"),
         u"人民文学出版社",
         u"1996-12",
         u"I242.47/1",
         3220,
         IsbnStyle::Isbn10,
         1606,
         59.70,
         P(u"中国古典文学读本丛书", u"zggdwxdbcs"),
         u"章回小说-中国-清代",
         u"中国古典长篇小说的巅峰之作，以贾、史、王、薛四大家族的兴衰为背景。",
         1,
         1,
         2,
         u"1997-03-12",
         {{u'0', 1}, {u'1', 1}, {u'3', 2}, {u'4', 7}, {u'9', 1}}},
        {P(u"三国演义", u"sgyy"),
         none,
         nullptr,
         P(u"罗贯中", u"lgz"),
         none,
         u"人民文学出版社",
         u"1998-05",
         u"I242.43/2",
         3221,
         IsbnStyle::Isbn10,
         1056,
         39.50,
         P(u"中国古典文学读本丛书", u"zggdwxdbcs"),
         u"章回小说-中国-明代",
         nullptr,
         1,
         1,
         1,
         u"1998-09-01",
         {{u'0', 1}, {u'0', 2}}},
        // 3: 传 read zhuan.
        {P(u"水浒传", u"shz"),
         none,
         nullptr,
         P(u"施耐庵", u"sna"),
         P(u"罗贯中纂修", u"lgzzx"),
         u"人民文学出版社",
         u"1997",
         u"I242.4/3",
         3222,
         IsbnStyle::Isbn10,
         1372,
         45.00,
         none,
         u"章回小说-中国-明代",
         nullptr,
         1,
         1,
         1,
         u"1998-02-20",
         {{u'0', 1}, {u'1', 1}}},
        {P(u"西游记", u"xyj"),
         none,
         u"Journey to the west",
         P(u"吴承恩", u"wce"),
         none,
         u"人民文学出版社",
         u"2004-08",
         u"I242.4/4",
         3223,
         IsbnStyle::Isbn10,
         1280,
         47.00,
         none,
         u"章回小说-中国-明代",
         nullptr,
         1,
         2,
         1,
         u"2004-11-05",
         {{u'0', 4}, {u'1', 4}}},
        // 5: Chinese and Latin in one title: found by "jsjsycz".
        {P(u"计算机使用：Windows操作", u"jsjsycz"),
         none,
         nullptr,
         P(u"王伟", u"ww"),
         none,
         u"清华大学出版社",
         u"2005-03",
         u"TP316.7/45",
         1024,
         IsbnStyle::Isbn10,
         268,
         28.00,
         none,
         u"Windows操作系统-基本知识",
         u"本书以大量实例讲解Windows操作的实际应用，便于读者自学。",
         1,
         1,
         1,
         u"2005-06-18",
         {{u'0', 1}, {u'1', 1}, {u'0', 2}}},
        {P(u"计算机网络", u"jsjwl"),
         P(u"第5版", u"db"),
         u"Computer networks",
         P(u"谢希仁", u"xxr"),
         none,
         u"电子工业出版社",
         u"2008-01",
         u"TP393/8",
         5413,
         IsbnStyle::Isbn13,
         394,
         33.00,
         P(u"普通高等教育“十一五”国家级规划教材", u"ptgdjysywgjjghjc"),
         u"计算机网络-高等学校-教材",
         u"本书系统介绍了计算机网络的基本概念、基本原理和基本方法。",
         1,
         1,
         1,
         u"2008-04-02",
         {{u'0', 1}, {u'1', 1}, {u'1', 1}, {u'3', 2}}},
        // 7 and 8: 长 read chang, 重 read chong.
        {P(u"长城史话", u"ccsh"),
         none,
         u"The Great Wall",
         P(u"罗哲文", u"lzw"),
         none,
         u"中华书局",
         u"2010-06",
         u"K928.77/3",
         7102,
         IsbnStyle::Isbn13,
         182,
         16.00,
         none,
         u"长城-史料",
         nullptr,
         1,
         1,
         1,
         u"2010-09-14",
         {{u'0', 1}}},
        {P(u"重庆旅游指南", u"cqlyzn"),
         none,
         nullptr,
         P(u"曾长青", u"zcq"),
         none,
         u"重庆出版社",
         u"2006-04",
         u"K928.971.9/6",
         1805,
         IsbnStyle::Isbn10,
         220,
         25.00,
         none,
         u"旅游指南-重庆",
         nullptr,
         1,
         1,
         1,
         u"2006-07-21",
         {{u'0', 1}}},
        // 9: 行 read hang, 会 read kuai; the surnames 单 (shan) and 解 (xie).
        {P(u"银行会计学", u"yhkjx"),
         none,
         nullptr,
         P(u"单晓东", u"sxd"),
         P(u"解建国审", u"xjgs"),
         u"中国金融出版社",
         u"2003-09",
         u"F830.42/9",
         3301,
         IsbnStyle::Isbn10,
         356,
         32.00,
         none,
         u"银行会计-高等学校-教材",
         nullptr,
         1,
         1,
         1,
         u"2004-01-08",
         {{u'0', 2}, {u'1', 1}}},
        {P(u"平凡的世界", u"pfdsj"),
         P(u"全三册", u"qsc"),
         nullptr,
         P(u"路遥", u"ly"),
         none,
         u"北京十月文艺出版社|北京|5302",
         u"2005-01",
         u"I247.5/10",
         1191,
         IsbnStyle::Isbn10,
         1260,
         64.00,
         none,
         u"长篇小说-中国-当代",
         u"这是一部描写普通人命运的长篇小说。",
         1,
         1,
         1,
         u"2005-03-30",
         {{u'0', 1}, {u'1', 1}, {u'1', 1}}},
        {P(u"围城", u"wc"),
         none,
         u"Fortress besieged",
         P(u"钱锺书", u"qzs"),
         none,
         u"生活·读书·新知三联书店",
         u"2002-05",
         u"I246.5/11",
         2788,
         IsbnStyle::Isbn10,
         359,
         19.00,
         none,
         u"长篇小说-中国-现代",
         nullptr,
         1,
         1,
         1,
         u"2002-08-19",
         {{u'0', 1}, {u'0', 3}}},
        // 12: a disc; 乐 read yue.
        {P(u"音乐欣赏", u"yyxs"),
         P(u"交响乐卷", u"jxyj"),
         nullptr,
         P(u"周长江", u"zcj"),
         none,
         u"人民音乐出版社|北京",
         u"2007-10",
         u"J60/12",
         0,
         IsbnStyle::Isbn13,
         0,
         30.00,
         none,
         u"音乐欣赏-世界",
         nullptr,
         2,
         1,
         1,
         u"2008-01-15",
         {{u'0', 5}}},
        // 13: the media type with a colon in its name.
        {P(u"英语听力训练", u"yytlxl"),
         P(u"大学英语四级", u"dxyysj"),
         nullptr,
         P(u"李明", u"lm"),
         none,
         u"外语教学与研究出版社",
         u"2009-02",
         u"H319.9/13",
         8021,
         IsbnStyle::Isbn13,
         0,
         18.50,
         none,
         u"英语-听说教学-高等学校-教学参考资料",
         nullptr,
         5,
         1,
         1,
         u"2009-05-06",
         {{u'0', 5}, {u'1', 5}}},
        // 14: the media type stored with trailing blanks.
        {P(u"中国国家地理", u"zggjdl"),
         P(u"2008年第10期", u"ndq"),
         nullptr,
         P(u"中国国家地理杂志社编", u"zggjdlzzsb"),
         none,
         u"中国国家地理杂志社|北京",
         u"2008-10",
         u"K92/14",
         0,
         IsbnStyle::Isbn10,
         220,
         15.00,
         none,
         u"地理-中国-期刊",
         nullptr,
         3,
         1,
         1,
         u"2008-10-20",
         {{u'3', 6}}},
        // 15 to 17: a media type, audience and binding number without a look-up row.
        {P(u"永乐大典", u"yldd"),
         P(u"残卷", u"cj"),
         nullptr,
         P(u"解缙", u"xj"),
         none,
         u"中华书局",
         u"1986",
         u"Z224/15",
         0,
         IsbnStyle::Isbn10,
         2060,
         120.00,
         none,
         u"类书-中国-明代",
         nullptr,
         DemoLookups::kMissing,
         1,
         3,
         u"1988-05-04",
         {{u'3', 7}}},
        {P(u"安徒生童话", u"atsth"),
         none,
         nullptr,
         P(u"（丹麦）安徒生", u"dmats"),
         P(u"叶君健译", u"yjjy"),
         u"人民文学出版社",
         u"2005-06",
         u"I534.88/16",
         4910,
         IsbnStyle::Isbn10,
         389,
         22.00,
         P(u"世界文学名著文库", u"sjwxmzwk"),
         u"童话-作品集-丹麦-近代",
         nullptr,
         1,
         DemoLookups::kMissing,
         1,
         u"2005-09-09",
         {{u'0', 4}, {u'1', 4}}},
        {P(u"唐诗三百首", u"tssbs"),
         none,
         nullptr,
         P(u"蘅塘退士编", u"httsb"),
         none,
         u"中华书局",
         u"2009-03",
         u"I222.742/17",
         6702,
         IsbnStyle::Isbn13,
         340,
         26.00,
         none,
         u"唐诗-诗集",
         nullptr,
         1,
         1,
         DemoLookups::kMissing,
         u"2009-06-11",
         {{u'0', 1}}},
        // 18: no copies at all.
        {P(u"数据结构", u"sjjg"),
         P(u"C语言版", u"yyb"),
         nullptr,
         P(u"严蔚敏", u"ywm"),
         P(u"吴伟民编著", u"wwmbz"),
         u"清华大学出版社",
         u"1997-04",
         u"TP311.12/18",
         2288,
         IsbnStyle::Isbn10,
         335,
         30.00,
         P(u"计算机科学丛书", u"jsjkxcs"),
         u"数据结构-高等学校-教材",
         nullptr,
         1,
         1,
         1,
         u"1997-07-07",
         {}},
        // 19: 着 read zhe; its second copy is at a location without a row.
        {P(u"活着", u"hz"),
         none,
         nullptr,
         P(u"余华", u"yh"),
         none,
         u"作家出版社",
         u"2008-03",
         u"I247.57/19",
         5063,
         IsbnStyle::Isbn13,
         191,
         20.00,
         none,
         u"长篇小说-中国-当代",
         nullptr,
         1,
         1,
         1,
         u"2008-06-26",
         {{u'0', 1}, {u'0', DemoLookups::kMissing}}},
        // 20: a quote in the series title, Latin author: initials of the Chinese only.
        {P(u"Python学习手册", u"xxsc"),
         P(u"第4版", u"db"),
         u"Learning Python",
         P(u"（美）Mark Lutz", u"m"),
         P(u"李军，刘红伟等译", u"ljlhwdy"),
         u"机械工业出版社",
         u"2011-04",
         u"TP311.561/20",
         32670,
         IsbnStyle::Isbn13,
         1117,
         119.00,
         P(u"O'Reilly精品图书系列", u"jptsxl"),
         u"软件工具-程序设计",
         nullptr,
         1,
         4,
         1,
         u"2011-07-01",
         {{u'0', 3}, {u'1', 3}}},
    };
    return records;
}

// Checks the five phrases in a fixed order and returns the first problem found; an empty string
// means all their initials fit.
QString checkPhrases(const DemoRecord &r)
{
    for (const Phrase *p : {&r.name, &r.namefu, &r.author, &r.authorsec, &r.serious}) {
        const QString problem = DemoWords::checkInitials(p->text, p->initials);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace

DemoRecord fixedDemoRecord(int code)
{
    // at() throws std::out_of_range for any code outside 1 to 20, so only the hand-written codes
    // are accepted.
    const Fixed &f = fixedRecords().at(code - 1);
    DemoRecord r;
    r.code = code;
    r.bookno = S(f.bookno);
    r.name = f.name;
    r.namefu = f.namefu;
    r.namesec = f.namesec ? S(f.namesec) : QString();
    r.author = f.author;
    r.authorsec = f.authorsec;
    const QString pub = S(f.publisher);
    QString registrant;
    // An inline publisher is split on |, and a missing third part leaves the registrant empty.
    // 人民音乐出版社|北京, for example, gives no registrant and so no ISBN.
    if (pub.contains(u'|')) {
        r.publish = pub.section(u'|', 0, 0);
        r.paddress = pub.section(u'|', 1, 1);
        registrant = pub.section(u'|', 2, 2);
    } else {
        const auto &p = publisher(pub);
        r.publish = p.name;
        r.paddress = p.place;
        registrant = p.registrant;
    }
    // An ISBN is set only with an item above 0 and a registrant. Records 12, 14 and 15 have item 0
    // and get none.
    if (f.item > 0 && !registrant.isEmpty())
        r.setIsbn(registrant, f.item, f.style);
    r.pdate = S(f.pdate);
    r.bcbs = QStringLiteral("第1版");
    r.pages = f.pages;
    // A record with pages gets a chart and the 21cm size; one without pages, such as record 13,
    // gets 12cm and no chart.
    r.chart = f.pages > 0 ? QStringLiteral("图") : QString();
    r.kaiben = f.pages > 0 ? QStringLiteral("21cm") : QStringLiteral("12cm");
    r.appendix = f.jiezhi == 2 || f.jiezhi == 5 ? QStringLiteral("光盘1张") : QString();
    r.price = f.price;
    r.serious = f.serious;
    r.subject = S(f.subject);
    r.summary = f.summary ? S(f.summary) : QString();
    r.country = QStringLiteral("chi");
    // The cataloguer is chosen by code % 4, so at least four cataloguers must exist: code 4 takes
    // index 0 and code 1 takes index 1.
    r.user = DemoWords::instance().cataloguers.at(code % 4);
    const QDate day = QDate::fromString(S(f.date), u"yyyy-MM-dd");
    // The time comes from the code alone: hour 9 + code % 8, minute code × 7 % 60, second code ×
    // 13 % 60. Code 20, for example, gives 13:20:20.
    r.date = DemoRecord::dateTime(day, 9 + code % 8, (code * 7) % 60, (code * 13) % 60);
    r.jiezhi = f.jiezhi;
    r.dzlx = f.dzlx;
    r.zhd = f.zhd;
    // n counts copies from 1, so copy n is logged n days after cataloguing at 10:(30+n):00. Record
    // 1's five copies fall on the next five days, at 10:31 to 10:35.
    int n = 0;
    for (const FixedCopy &c : f.copies) {
        ++n;
        r.copies.push_back({QString(QChar(c.mark)), c.place, DemoRecord::dateTime(day.addDays(n), 10, 30 + n, 0)});
    }
    // The check runs on the finished record because the phrases are copied into it first; the
    // error names the record's code.
    const QString problem = checkPhrases(r);
    if (!problem.isEmpty())
        throw OpacError(QStringLiteral("demo catalogue record %1: %2").arg(code).arg(problem));
    return r;
}
