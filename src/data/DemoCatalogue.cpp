/*
 * Builds a repeatable demonstration library catalogue from a fixed set of hand-written records
 * followed by records composed from the DemoWords lists. Each composed record is drawn from a
 * generator seeded only by its code, so a record's content does not depend on the catalogue's
 * size. generate() first emits the look-up and operator rows, then one lib_bianma row per record
 * and one lib_tiaoma row per copy, all through a Sink. write() fans those rows out to a SQLite
 * writer and, when given a SQL path, a PostgreSQL writer, then finishes each. schema() describes
 * the tables in the column order the rows are built in.
 */
#include "DemoCatalogue.h"

#include "DemoWords.h"
#include "DemoWriters.h"
#include "OpacError.h"

#include <QDate>
#include <QHash>

#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace {

using Type = DemoCatalogue::Type;

// ---------------------------------------------------------------------------
// One record and its copies, before they become rows.

struct Copy
{
    // Status character of the copy, taken from the same set of marks the fixed and composed copies
    // use.
    QString mark;
    // Id of a row in kLocations, or kMissing.
    int place = 1;
    QString logdate;
};

// Holds one lib_bianma row's values as fields, with the copies that become lib_tiaoma rows.
struct Record
{
    qint64 code = 0;
    QString bookno;
    Phrase name, namefu;
    QString namesec;
    Phrase author, authorsec;
    QString publish, paddress, pdate, bcbs;
    int pages = 0;
    QString chart, kaiben, appendix;
    double price = 0;
    QString bookid, isbn;
    Phrase serious;
    QString sauthor, subject, allclass, additional, summary, link, country, user, date, mark, cotinue;
    int jiezhi = 1, dzlx = 1, zhd = 1;
    std::vector<Copy> copies;
};

QVariant text(const QString &value)
{
    // An empty string becomes a null QVariant, so the column is written as NULL rather than as
    // empty text.
    return value.isEmpty() ? QVariant() : QVariant(value);
}

QVariant initials(const Phrase &phrase)
{
    return text(phrase.initials);
}

// Values in the column order of lib_bianma in schema().
QVariantList bianmaRow(const Record &r)
{
    // The copy count fills bm_number as a real, and a page count of 0 or less is written as NULL.
    return {r.code,
            text(r.bookno),
            text(r.name.text),
            text(r.namefu.text),
            text(r.namesec),
            initials(r.name),
            initials(r.namefu),
            text(r.author.text),
            text(r.authorsec.text),
            initials(r.author),
            initials(r.authorsec),
            text(r.publish),
            text(r.paddress),
            text(r.pdate),
            text(r.bcbs),
            r.pages > 0 ? QVariant(r.pages) : QVariant(),
            text(r.chart),
            text(r.kaiben),
            text(r.appendix),
            double(r.copies.size()),
            r.price,
            text(r.bookid),
            text(r.isbn),
            text(r.serious.text),
            initials(r.serious),
            text(r.sauthor),
            text(r.subject),
            text(r.allclass),
            text(r.additional),
            text(r.summary),
            text(r.link),
            text(r.country),
            text(r.user),
            text(r.date),
            text(r.mark),
            text(r.cotinue),
            r.jiezhi,
            r.dzlx,
            r.zhd};
}

// ---------------------------------------------------------------------------
// Look-up tables. Numbers 99 are used by records and a copy on purpose and have
// no row: such a record shows no detail, such a copy is not listed.

constexpr int kMissing = 99;

struct IdName
{
    int id;
    const char16_t *name;
};

// 3 keeps the trailing blanks it was typed with; 5 holds a colon, which the
// media type box must keep when it splits "5:CD:ROM" at the first colon; 4 has
// no records, so a search by it finds nothing.
constexpr IdName kMediaTypes[] = {{1, u"图书"},   {2, u"光盘"}, {3, u"期刊   "}, {4, u"报纸"},
                                  {5, u"CD:ROM"}, {6, u"磁带"}, {7, u"视频资料"}};
constexpr IdName kAudiences[] = {{1, u"成人"}, {2, u"少儿"}, {3, u"青少年"}, {4, u"专业人员"}};
constexpr IdName kBindings[] = {{1, u"平装"}, {2, u"精装"}, {3, u"线装"}, {4, u"简装"}};
constexpr IdName kLocations[] = {{1, u"中文图书借阅室"}, {2, u"中文图书阅览室"}, {3, u"外文书库"}, {4, u"少儿借阅室"},
                                 {5, u"电子阅览室"},     {6, u"过刊库"},         {7, u"保存本库"}};

// One lib_user row: the operator's code and password, emitted in this order.
struct Operator
{
    const char16_t *code;
    const char16_t *password;
};
// Plain-text passwords, as the operators table keeps them. "night" has a quote in
// its password, 张敏 a Chinese code.
constexpr Operator kOperators[] = {
    {u"lib01", u"123456"}, {u"lib02", u"library"}, {u"chenjing", u"cj2008"}, {u"night", u"o'clock"}, {u"张敏", u"zm1234"}};

// ---------------------------------------------------------------------------
// Deterministic choices. std's distributions differ between libraries, so the
// arithmetic is our own.

class Random
{
public:
    // The same seed always yields the same sequence, which is what keeps every composed record
    // stable between runs.
    explicit Random(quint64 seed)
        : m_state(seed)
    {
    }

    // Each call advances the state by a fixed step, then mixes the result with shifts, xors and
    // multiplies.
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uses the top 31 bits of next() reduced modulo n, giving 0 to n-1.
    int below(int n) { return int((next() >> 33) % quint64(n)); }
    // Both ends are included: between(1, 12) yields 1 to 12.
    int between(int low, int high) { return low + below(high - low + 1); }
    // percent(30) is true when a draw from 0 to 99 falls below 30.
    bool percent(int p) { return below(100) < p; }
    template <typename List>
    const auto &pick(const List &list)
    {
        return list[below(int(std::size(list)))];
    }
    // Index chosen by weights.
    int weighted(std::initializer_list<int> weights)
    {
        // Example: weights {35, 10, 55} give a total of 100. A draw of 40 is not below 35 and
        // leaves 5, which is below 10, so index 1 is returned. A weight of 0 is never chosen.
        int total = 0;
        for (int w : weights)
            total += w;
        int r = below(total);
        int index = 0;
        for (int w : weights) {
            if (r < w)
                return index;
            r -= w;
            ++index;
        }
        return index - 1;
    }

private:
    quint64 m_state;
};

// ---------------------------------------------------------------------------
// ISBNs

QChar isbn10Check(const QString &nine)
{
    // Weights the nine digits 10 down to 2. For "753021191" the sum is 189, 189 mod 11 is 2, and
    // 11 - 2 gives the check digit 9. A check of 10 is written as 'X'.
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (10 - i) * nine.at(i).digitValue();
    const int check = (11 - sum % 11) % 11;
    return check == 10 ? QChar(u'X') : QChar(u'0' + check);
}

QChar ean13Check(const QString &twelve)
{
    // Digits in even positions count once, odd positions three times. For "978753021191" the sum
    // is 95, and (10 - 5) mod 10 gives the check digit 5.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve.at(i).digitValue() * (i % 2 ? 3 : 1);
    return QChar(u'0' + (10 - sum % 10) % 10);
}

enum class IsbnStyle { Isbn10, Isbn13 };

// bm_bookid holds the number as printed on the book, hyphenated; bm_isbn the 13
// digits a search for either form is normalised to.
void setIsbn(Record &r, const QString &registrant, int item, IsbnStyle style)
{
    // The registrant and item together fill 8 digits after the leading "7". Registrant "5302" with
    // item 1191 gives "7-5302-1191-9" in bm_bookid and "9787530211915" in bm_isbn. An Isbn13 book
    // ends its hyphenated form with the same check digit as bm_isbn.
    const int itemDigits = 8 - int(registrant.size());
    const QString itemText = QString::number(item).rightJustified(itemDigits, u'0');
    const QString nine = QStringLiteral("7") + registrant + itemText;
    const QString twelve = QStringLiteral("978") + nine;
    r.isbn = twelve + ean13Check(twelve);
    if (style == IsbnStyle::Isbn10)
        r.bookid = QStringLiteral("7-%1-%2-%3").arg(registrant, itemText).arg(isbn10Check(nine));
    else
        r.bookid = QStringLiteral("978-7-%1-%2-%3").arg(registrant, itemText).arg(r.isbn.back());
}

int itemLimit(const QString &registrant)
{
    // Gives 10 to the power of the item's digit count, so for registrant "5302" items run from 0
    // to 9999 and always fit the zero-padded field.
    int limit = 1;
    for (int i = 0; i < 8 - registrant.size(); ++i)
        limit *= 10;
    return limit;
}

// "YYYY-MM-DD HH:MM:SS", written by hand: QDate::toString and arg() were a tenth
// of the time of a large catalogue.
QString dateTime(const QDate &date, int hour, int minute, int second)
{
    // Fills exactly 19 characters. put writes each number's digits from the right, padding with
    // zeros to the given width.
    char16_t buf[19];
    auto put = [&buf](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            buf[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, date.year(), 4);
    buf[4] = u'-';
    put(5, date.month(), 2);
    buf[7] = u'-';
    put(8, date.day(), 2);
    buf[10] = u' ';
    put(11, hour, 2);
    buf[13] = u':';
    put(14, minute, 2);
    buf[16] = u':';
    put(17, second, 2);
    return QString(reinterpret_cast<const QChar *>(buf), 19);
}

Phrase P(const char16_t *text, const char16_t *initials)
{
    return {QString::fromUtf16(text), QString::fromUtf16(initials)};
}

QString S(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Searches the publisher list by exact name and throws when the name is absent, so a typing slip
// in a fixed record stops generation.
const DemoWords::Publisher &publisher(const QString &name)
{
    for (const auto &p : DemoWords::instance().publishers) {
        if (p.name == name)
            return p;
    }
    throw OpacError(QStringLiteral("demo catalogue: no publisher %1 in the word lists").arg(name));
}

// ---------------------------------------------------------------------------
// The hand-written records. Tests and the README rely on them: change one only
// together with what relies on it.

struct FixedCopy
{
    // Status character of the copy, copied into tm_mark.
    char16_t mark;
    // Location id of the copy, or kMissing.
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
    int item;                  // ISBN item number; 0: no ISBN
    IsbnStyle style;
    int pages;
    double price;
    Phrase serious;
    const char16_t *subject;
    const char16_t *summary;
    int jiezhi, dzlx, zhd;
    const char16_t *date;      // cataloguing day
    std::vector<FixedCopy> copies;
};

// The function-local static builds the list once; record code n is entry n - 1.
const std::vector<Fixed> &fixedRecords()
{
    // An empty Phrase, used where a record has no subtitle, second author or series.
    static const Phrase none;
    static const std::vector<Fixed> records{
        // 1: a famous work; copies in every status; its ISBN is the one a reader
        // types as "7-02-003220-X" (the tenth character plays no part).
        {P(u"红楼梦", u"hlm"), none, u"A dream of red mansions", P(u"曹雪芹", u"cxq"), P(u"高鹗续", u"gex"),
         u"人民文学出版社", u"1996-12", u"I242.47/1", 3220, IsbnStyle::Isbn10, 1606, 59.70,
         P(u"中国古典文学读本丛书", u"zggdwxdbcs"), u"章回小说-中国-清代",
         u"中国古典长篇小说的巅峰之作，以贾、史、王、薛四大家族的兴衰为背景。", 1, 1, 2, u"1997-03-12",
         {{u'0', 1}, {u'1', 1}, {u'3', 2}, {u'4', 7}, {u'9', 1}}},
        {P(u"三国演义", u"sgyy"), none, nullptr, P(u"罗贯中", u"lgz"), none, u"人民文学出版社", u"1998-05",
         u"I242.43/2", 3221, IsbnStyle::Isbn10, 1056, 39.50, P(u"中国古典文学读本丛书", u"zggdwxdbcs"),
         u"章回小说-中国-明代", nullptr, 1, 1, 1, u"1998-09-01", {{u'0', 1}, {u'0', 2}}},
        // 3: 传 read zhuan.
        {P(u"水浒传", u"shz"), none, nullptr, P(u"施耐庵", u"sna"), P(u"罗贯中纂修", u"lgzzx"), u"人民文学出版社",
         u"1997", u"I242.4/3", 3222, IsbnStyle::Isbn10, 1372, 45.00, none, u"章回小说-中国-明代", nullptr, 1, 1,
         1, u"1998-02-20", {{u'0', 1}, {u'1', 1}}},
        {P(u"西游记", u"xyj"), none, u"Journey to the west", P(u"吴承恩", u"wce"), none, u"人民文学出版社", u"2004-08",
         u"I242.4/4", 3223, IsbnStyle::Isbn10, 1280, 47.00, none, u"章回小说-中国-明代", nullptr, 1, 2, 1,
         u"2004-11-05", {{u'0', 4}, {u'1', 4}}},
        // 5: Chinese and Latin in one title: found by "jsjsycz".
        {P(u"计算机使用：Windows操作", u"jsjsycz"), none, nullptr, P(u"王伟", u"ww"), none, u"清华大学出版社",
         u"2005-03", u"TP316.7/45", 1024, IsbnStyle::Isbn10, 268, 28.00, none, u"Windows操作系统-基本知识",
         u"本书以大量实例讲解Windows操作的实际应用，便于读者自学。", 1, 1, 1, u"2005-06-18",
         {{u'0', 1}, {u'1', 1}, {u'0', 2}}},
        {P(u"计算机网络", u"jsjwl"), P(u"第5版", u"db"), u"Computer networks", P(u"谢希仁", u"xxr"), none,
         u"电子工业出版社", u"2008-01", u"TP393/8", 5413, IsbnStyle::Isbn13, 394, 33.00,
         P(u"普通高等教育“十一五”国家级规划教材", u"ptgdjysywgjjghjc"), u"计算机网络-高等学校-教材",
         u"本书系统介绍了计算机网络的基本概念、基本原理和基本方法。", 1, 1, 1, u"2008-04-02",
         {{u'0', 1}, {u'1', 1}, {u'1', 1}, {u'3', 2}}},
        // 7 and 8: 长 read chang, 重 read chong.
        {P(u"长城史话", u"ccsh"), none, u"The Great Wall", P(u"罗哲文", u"lzw"), none, u"中华书局", u"2010-06",
         u"K928.77/3", 7102, IsbnStyle::Isbn13, 182, 16.00, none, u"长城-史料", nullptr, 1, 1, 1, u"2010-09-14",
         {{u'0', 1}}},
        {P(u"重庆旅游指南", u"cqlyzn"), none, nullptr, P(u"曾长青", u"zcq"), none, u"重庆出版社", u"2006-04",
         u"K928.971.9/6", 1805, IsbnStyle::Isbn10, 220, 25.00, none, u"旅游指南-重庆", nullptr, 1, 1, 1,
         u"2006-07-21", {{u'0', 1}}},
        // 9: 行 read hang, 会 read kuai; the surnames 单 (shan) and 解 (xie).
        {P(u"银行会计学", u"yhkjx"), none, nullptr, P(u"单晓东", u"sxd"), P(u"解建国审", u"xjgs"),
         u"中国金融出版社", u"2003-09", u"F830.42/9", 3301, IsbnStyle::Isbn10, 356, 32.00, none,
         u"银行会计-高等学校-教材", nullptr, 1, 1, 1, u"2004-01-08", {{u'0', 2}, {u'1', 1}}},
        {P(u"平凡的世界", u"pfdsj"), P(u"全三册", u"qsc"), nullptr, P(u"路遥", u"ly"), none,
         u"北京十月文艺出版社|北京|5302", u"2005-01", u"I247.5/10", 1191, IsbnStyle::Isbn10, 1260, 64.00, none,
         u"长篇小说-中国-当代", u"这是一部描写普通人命运的长篇小说。", 1, 1, 1, u"2005-03-30",
         {{u'0', 1}, {u'1', 1}, {u'1', 1}}},
        {P(u"围城", u"wc"), none, u"Fortress besieged", P(u"钱锺书", u"qzs"), none, u"生活·读书·新知三联书店",
         u"2002-05", u"I246.5/11", 2788, IsbnStyle::Isbn10, 359, 19.00, none, u"长篇小说-中国-现代", nullptr, 1, 1,
         1, u"2002-08-19", {{u'0', 1}, {u'0', 3}}},
        // 12: a disc; 乐 read yue.
        {P(u"音乐欣赏", u"yyxs"), P(u"交响乐卷", u"jxyj"), nullptr, P(u"周长江", u"zcj"), none,
         u"人民音乐出版社|北京", u"2007-10", u"J60/12", 0, IsbnStyle::Isbn13, 0, 30.00, none, u"音乐欣赏-世界",
         nullptr, 2, 1, 1, u"2008-01-15", {{u'0', 5}}},
        // 13: the media type with a colon in its name.
        {P(u"英语听力训练", u"yytlxl"), P(u"大学英语四级", u"dxyysj"), nullptr, P(u"李明", u"lm"), none,
         u"外语教学与研究出版社", u"2009-02", u"H319.9/13", 8021, IsbnStyle::Isbn13, 0, 18.50, none,
         u"英语-听说教学-高等学校-教学参考资料", nullptr, 5, 1, 1, u"2009-05-06", {{u'0', 5}, {u'1', 5}}},
        // 14: the media type stored with trailing blanks.
        {P(u"中国国家地理", u"zggjdl"), P(u"2008年第10期", u"ndq"), nullptr, P(u"中国国家地理杂志社编", u"zggjdlzzsb"),
         none, u"中国国家地理杂志社|北京", u"2008-10", u"K92/14", 0, IsbnStyle::Isbn10, 220, 15.00, none,
         u"地理-中国-期刊", nullptr, 3, 1, 1, u"2008-10-20", {{u'3', 6}}},
        // 15 to 17: a media type, audience and binding number without a look-up row.
        {P(u"永乐大典", u"yldd"), P(u"残卷", u"cj"), nullptr, P(u"解缙", u"xj"), none, u"中华书局", u"1986",
         u"Z224/15", 0, IsbnStyle::Isbn10, 2060, 120.00, none, u"类书-中国-明代", nullptr, kMissing, 1, 3,
         u"1988-05-04", {{u'3', 7}}},
        {P(u"安徒生童话", u"atsth"), none, nullptr, P(u"（丹麦）安徒生", u"dmats"), P(u"叶君健译", u"yjjy"),
         u"人民文学出版社", u"2005-06", u"I534.88/16", 4910, IsbnStyle::Isbn10, 389, 22.00,
         P(u"世界文学名著文库", u"sjwxmzwk"), u"童话-作品集-丹麦-近代", nullptr, 1, kMissing, 1, u"2005-09-09",
         {{u'0', 4}, {u'1', 4}}},
        {P(u"唐诗三百首", u"tssbs"), none, nullptr, P(u"蘅塘退士编", u"httsb"), none, u"中华书局", u"2009-03",
         u"I222.742/17", 6702, IsbnStyle::Isbn13, 340, 26.00, none, u"唐诗-诗集", nullptr, 1, 1, kMissing,
         u"2009-06-11", {{u'0', 1}}},
        // 18: no copies at all.
        {P(u"数据结构", u"sjjg"), P(u"C语言版", u"yyb"), nullptr, P(u"严蔚敏", u"ywm"), P(u"吴伟民编著", u"wwmbz"),
         u"清华大学出版社", u"1997-04", u"TP311.12/18", 2288, IsbnStyle::Isbn10, 335, 30.00,
         P(u"计算机科学丛书", u"jsjkxcs"), u"数据结构-高等学校-教材", nullptr, 1, 1, 1, u"1997-07-07", {}},
        // 19: 着 read zhe; its second copy is at a location without a row.
        {P(u"活着", u"hz"), none, nullptr, P(u"余华", u"yh"), none, u"作家出版社", u"2008-03", u"I247.57/19",
         5063, IsbnStyle::Isbn13, 191, 20.00, none, u"长篇小说-中国-当代", nullptr, 1, 1, 1, u"2008-06-26",
         {{u'0', 1}, {u'0', kMissing}}},
        // 20: a quote in the series title, Latin author: initials of the Chinese only.
        {P(u"Python学习手册", u"xxsc"), P(u"第4版", u"db"), u"Learning Python", P(u"（美）Mark Lutz", u"m"),
         P(u"李军，刘红伟等译", u"ljlhwdy"), u"机械工业出版社", u"2011-04", u"TP311.561/20", 32670,
         IsbnStyle::Isbn13, 1117, 119.00, P(u"O'Reilly精品图书系列", u"jptsxl"), u"软件工具-程序设计", nullptr, 1,
         4, 1, u"2011-07-01", {{u'0', 3}, {u'1', 3}}},
    };
    return records;
}

// Returns the first mismatch between a phrase and its initials among the five indexed phrases, or
// an empty string when all of them agree.
QString checkPhrases(const Record &r)
{
    for (const Phrase *p : {&r.name, &r.namefu, &r.author, &r.authorsec, &r.serious}) {
        const QString problem = DemoWords::checkInitials(p->text, p->initials);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

Record fixedRecord(int code)
{
    // at() throws for a code outside the list, so the caller must pass a code from 1 to the number
    // of fixed records.
    const Fixed &f = fixedRecords().at(code - 1);
    Record r;
    r.code = code;
    r.bookno = S(f.bookno);
    r.name = f.name;
    r.namefu = f.namefu;
    r.namesec = f.namesec ? S(f.namesec) : QString();
    r.author = f.author;
    r.authorsec = f.authorsec;
    const QString pub = S(f.publisher);
    QString registrant;
    // A "name|place|registrant" publisher is split by the bar. "人民音乐出版社|北京" has no third part, so
    // its registrant is empty and no ISBN is set.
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
    // The ISBN is set only when there is both an item number and a registrant.
    if (f.item > 0 && !registrant.isEmpty())
        setIsbn(r, registrant, f.item, f.style);
    r.pdate = S(f.pdate);
    r.bcbs = QStringLiteral("第1版");
    r.pages = f.pages;
    // Records with pages get an illustration note and a 21cm size. Records without pages get 12cm,
    // and media types 2 and 5 get a disc appendix.
    r.chart = f.pages > 0 ? QStringLiteral("图") : QString();
    r.kaiben = f.pages > 0 ? QStringLiteral("21cm") : QStringLiteral("12cm");
    r.appendix = f.jiezhi == 2 || f.jiezhi == 5 ? QStringLiteral("光盘1张") : QString();
    r.price = f.price;
    r.serious = f.serious;
    r.subject = S(f.subject);
    r.summary = f.summary ? S(f.summary) : QString();
    r.country = QStringLiteral("chi");
    // Picks the cataloguer by code modulo 4: record 10 takes entry 2.
    r.user = DemoWords::instance().cataloguers.at(code % 4);
    const QDate day = QDate::fromString(S(f.date), u"yyyy-MM-dd");
    // The time is derived from the code. For record 10: hour 9 + 10 mod 8 = 11, minute 70 mod 60 =
    // 10, second 130 mod 60 = 10, giving "2005-03-30 11:10:10".
    r.date = dateTime(day, 9 + code % 8, (code * 7) % 60, (code * 13) % 60);
    r.jiezhi = f.jiezhi;
    r.dzlx = f.dzlx;
    r.zhd = f.zhd;
    // The n-th copy is logged n days after cataloguing at 10:(30+n):00, so the first copy is dated
    // the next day at 10:31:00.
    int n = 0;
    for (const FixedCopy &c : f.copies) {
        ++n;
        r.copies.push_back({QString(QChar(c.mark)), c.place, dateTime(day.addDays(n), 10, 30 + n, 0)});
    }
    // The check runs after the record is complete, so it tests the phrases exactly as they will be
    // written.
    const QString problem = checkPhrases(r);
    if (!problem.isEmpty())
        throw OpacError(QStringLiteral("demo catalogue record %1: %2").arg(code).arg(problem));
    return r;
}

// ---------------------------------------------------------------------------
// Composed records

Phrase personName(Random &rng, const DemoWords &w)
{
    return rng.pick(w.surnames) + rng.pick(w.givenNames);
}

Phrase comma()
{
    // A full-width comma joining co-authors. Its empty initials add nothing to the author's
    // initials.
    return {QStringLiteral("，"), QString()};
}

QString nationOf(const QString &author)
{
    static const QHash<QString, QString> nations = {
        {QStringLiteral("美"), QStringLiteral("美国")}, {QStringLiteral("英"), QStringLiteral("英国")},
        {QStringLiteral("法"), QStringLiteral("法国")}, {QStringLiteral("俄"), QStringLiteral("俄罗斯")},
        {QStringLiteral("德"), QStringLiteral("德国")}, {QStringLiteral("日"), QStringLiteral("日本")},
        {QStringLiteral("奥"), QStringLiteral("奥地利")}};
    // Takes the text between the first full-width parentheses: "（美）Mark Lutz" gives "美", which the
    // table widens to "美国". An abbreviation not in the table is returned as it stands, and an
    // author without parentheses gives empty text.
    const QString inside = author.section(u'（', 1).section(u'）', 0, 0);
    return nations.value(inside, inside);
}

Record composedRecord(qint64 code)
{
    const DemoWords &w = DemoWords::instance();
    // The seed depends only on the code, so each record can be composed alone, in any order.
    Random rng(quint64(code) * 0xD1B54A32D192ED03ull + 0x2545F4914F6CDD1Dull);
    Record r;
    r.code = code;

    const int year = rng.between(1980, 2023);
    const int month = rng.between(1, 12);
    // 30% of dates give only the year. The rest give year and zero-padded month, such as
    // "1999-03".
    r.pdate = rng.percent(30) ? QString::number(year) : QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QChar(u'0'));

    // The order of draws below is part of each record's identity. Adding or moving a draw changes
    // every composed record after it.
    const int kind = rng.weighted({35, 10, 55}); // Chinese literature, translated, non-fiction
    QString classNo;
    QString topicText;
    QStringList seriesKinds;
    if (kind == 0) {
        r.name = rng.pick(w.novelHeads) + rng.pick(w.novelTails);
        r.author = personName(rng, w);
        classNo = QStringLiteral("I247.5");
        r.subject = QStringLiteral("长篇小说-中国-当代");
        if (rng.percent(50)) {
            const auto &form = rng.pick(w.novelSubtitles);
            r.namefu = form.words;
            // A subtitle form also replaces the class number and subject set above.
            classNo = form.classNo;
            r.subject = form.subject;
        }
        if (rng.percent(5))
            r.authorsec = personName(rng, w) + rng.pick(w.roles);
        seriesKinds << QStringLiteral("l");
    } else if (kind == 1) {
        const auto &work = rng.pick(w.foreignWorks);
        r.name = work.title;
        r.author = work.author;
        // A translated work takes its second responsibility from the first role 80% of the time
        // and from the second role otherwise.
        r.authorsec = personName(rng, w) + (rng.percent(80) ? w.roles.at(0) : w.roles.at(1));
        classNo = work.classNo;
        r.subject = QStringLiteral("小说-%1-近代").arg(nationOf(work.author.text));
        seriesKinds << QStringLiteral("f");
    } else {
        const auto &topic = rng.pick(w.topics);
        topicText = topic.words.text;
        if (rng.percent(25))
            r.name = rng.pick(w.prefixes);
        // An optional prefix comes first, then the topic words, then, 85% of the time, a form
        // phrase that may extend the subject after a hyphen.
        r.name = r.name + topic.words;
        r.subject = topic.subject;
        if (rng.percent(85)) {
            const auto &form = rng.pick(w.forms);
            r.name = r.name + form.words;
            if (!form.subject.isEmpty())
                r.subject += u'-' + form.subject;
        }
        if (rng.percent(30))
            r.namefu = rng.pick(w.subtitles);
        if (rng.percent(30))
            r.namesec = topic.english;
        r.author = personName(rng, w);
        // Adds 0, 1 or 2 more authors, weighted 60, 30 and 10, each joined by the full-width
        // comma.
        const int more = rng.weighted({60, 30, 10});
        for (int i = 0; i < more; ++i)
            r.author = r.author + comma() + personName(rng, w);
        if (rng.percent(25))
            r.authorsec = personName(rng, w) + rng.pick(w.roles);
        classNo = topic.classNo;
        if (rng.percent(10))
            r.allclass = rng.pick(w.topics).classNo;
        seriesKinds << QStringLiteral("n");
        // TP classes may also take series of kind "c", besides the "n" series every non-fiction
        // record may take.
        if (classNo.startsWith(u"TP"))
            seriesKinds << QStringLiteral("c");
    }
    // The book number is the class number, a slash, and 1 to 999, for example "I247.5/37".
    r.bookno = QStringLiteral("%1/%2").arg(classNo).arg(rng.between(1, 999));

    // Only series whose kind character is among seriesKinds can be chosen. With none fitting, the
    // record keeps no series.
    if (rng.percent(kind == 1 ? 40 : 15)) {
        std::vector<const DemoWords::Series *> fitting;
        for (const auto &s : w.series) {
            if (seriesKinds.contains(QString(s.kind)))
                fitting.push_back(&s);
        }
        if (!fitting.empty()) {
            const auto *s = rng.pick(fitting);
            r.serious = s->title;
            r.sauthor = s->responsibility;
        }
    }

    const auto &pub = rng.pick(w.publishers);
    r.publish = pub.name;
    r.paddress = pub.place;
    // Chinese books carry ISBNs from 1987 on, 13 digits on the cover from 2007.
    if (year >= 1987) {
        // Books from before 1987 get no ISBN. For 5% of the rest, bm_isbn receives the hyphenated
        // form instead of bare digits. A 10-digit bookid "7-5302-1191-9" becomes
        // "978-7-5302-1191-5": its own check digit is dropped and the 13-digit check is appended.
        setIsbn(r, pub.registrant, rng.below(itemLimit(pub.registrant)),
                year >= 2007 ? IsbnStyle::Isbn13 : IsbnStyle::Isbn10);
        // Some catalogues copied the hyphens into bm_isbn too.
        if (rng.percent(5))
            r.isbn = r.bookid.startsWith(u"978") ? r.bookid : QStringLiteral("978-") + r.bookid.chopped(1) + r.isbn.back();
    }

    // The fifth, empty edition becomes NULL in bm_bcbs.
    const int bcbs = rng.weighted({70, 15, 5, 5, 5});
    static const QString editions[] = {QStringLiteral("第1版"), QStringLiteral("第2版"), QStringLiteral("第3版"),
                                       QStringLiteral("修订版"), QString()};
    r.bcbs = editions[bcbs];

    // The weights follow kMediaTypes' order. The weight 0 keeps id 4 from any composed record.
    r.jiezhi = kMediaTypes[rng.weighted({960, 20, 2, 0, 8, 6, 4})].id;
    // Only media types 1 and 3 get pages, illustrations and a size. Every other type gets a 12cm
    // size and a disc appendix.
    const bool book = r.jiezhi == 1 || r.jiezhi == 3;
    r.pages = book ? rng.between(60, 960) : 0;
    static const QString charts[] = {QStringLiteral("图"), QStringLiteral("插图"), QStringLiteral("图，表"), QString()};
    r.chart = book ? charts[rng.weighted({40, 10, 10, 40})] : QString();
    static const QString sizes[] = {QStringLiteral("19cm"), QStringLiteral("20cm"), QStringLiteral("21cm"),
                                    QStringLiteral("23cm"), QStringLiteral("26cm")};
    r.kaiben = book ? rng.pick(sizes) : QStringLiteral("12cm");
    if (!book || rng.percent(4))
        r.appendix = QStringLiteral("光盘1张");
    r.dzlx = kAudiences[rng.weighted({80, 8, 8, 4})].id;
    r.zhd = kBindings[rng.weighted({85, 12, 1, 2})].id;

    // Yuan per page rose over the years; hard covers cost more.
    const double perPage = (0.01 + (year - 1980) * 0.0025) * (0.8 + rng.below(41) / 100.0);
    const int pagesForPrice = r.pages > 0 ? r.pages : 300;
    // Example: a 300-page paperback of 2000 with a draw of 20 gets (0.01 + 20 × 0.0025) × 1.0 =
    // 0.06 yuan a page. That is 180 tenths, or 18.0 yuan; binding 2 scales by 15 and gives 27.0.
    // The price never falls below 1.0.
    int tenths = qMax(10, int(std::lround(pagesForPrice * perPage * (r.zhd == 2 ? 15 : 10))));
    r.price = tenths / 10.0;

    // Non-fiction summaries join two sentences in which "{t}" is replaced by the topic text. Other
    // kinds take one literary sentence half the time.
    if (kind == 2 && rng.percent(60)) {
        QString a = rng.pick(w.nonFictionSentences);
        QString b = rng.pick(w.nonFictionSentences);
        r.summary = a.replace(QLatin1String("{t}"), topicText);
        if (b != a)
            r.summary += b.replace(QLatin1String("{t}"), topicText);
    } else if (kind != 2 && rng.percent(50)) {
        r.summary = rng.pick(w.literarySentences);
    }
    if (rng.percent(15))
        r.additional = rng.pick(w.notes);
    if (rng.percent(1))
        r.link = QStringLiteral("http://opac.example.org/record/%1").arg(code);
    r.country = QStringLiteral("chi");
    r.user = rng.pick(w.cataloguers);

    // The publication month is drawn even when pdate shows only the year. The record is catalogued
    // 20 to 400 days after the first of that month.
    const QDate published(year, month, 1);
    const QDate catalogued = published.addDays(rng.between(20, 400));
    r.date = dateTime(catalogued, rng.between(8, 17), rng.below(60), rng.below(60));

    // A record gets 0 to 5 copies, none for 5% of records.
    const int copies = rng.weighted({5, 40, 35, 12, 5, 3});
    for (int i = 0; i < copies; ++i) {
        Copy c;
        static const char16_t marks[] = {u'0', u'1', u'3', u'4', u'9'};
        c.mark = QString(QChar(marks[rng.weighted({70, 18, 6, 2, 4})]));
        // Non-books go to location 5, media type 3 to 6, and audience 2 to 4. Other books go to 3
        // for 20% of translated works. The rest go 75% to 1, then 70% of the remainder to 2, and
        // otherwise to 7.
        if (!book)
            c.place = 5;
        else if (r.jiezhi == 3)
            c.place = 6;
        else if (r.dzlx == 2)
            c.place = 4;
        else
            c.place = kind == 1 && rng.percent(20) ? 3 : (rng.percent(75) ? 1 : (rng.percent(70) ? 2 : 7));
        // Each copy is logged 0 to 30 days after its record was catalogued.
        c.logdate = dateTime(catalogued.addDays(rng.between(0, 30)), rng.between(8, 17), rng.below(60), rng.below(60));
        r.copies.push_back(c);
    }
    return r;
}

} // namespace

// ---------------------------------------------------------------------------

const std::vector<DemoCatalogue::Table> &DemoCatalogue::schema()
{
    // The tables are built once. The lib_bianma columns must stay in the order bianmaRow() fills
    // them.
    static const std::vector<Table> tables = [] {
        auto col = [](const char *name, Type type, int width = 0) {
            return Column{QString::fromLatin1(name), type, width};
        };
        // Free text with the size a catalogue gives it.
        auto var = [](const char *name, int declared) {
            // The declared size goes into the fourth Column field, leaving the third at 0.
            return Column{QString::fromLatin1(name), Type::Text, 0, declared};
        };
        const Type I = Type::Integer, R = Type::Real, T = Type::Text, D = Type::DateTime;
        // The vector is indexed by TableId, so every table id below TableCount gets its entry.
        std::vector<Table> t(TableCount);
        t[Bianma] = {QStringLiteral("lib_bianma"),
                     {col("bm_code", I),        col("bm_bookno", T, 18),  col("bm_name", T, 80),
                      col("bm_namefu", T, 80),  var("bm_namesec", 80),     var("bm_namepy", 80),
                      var("bm_namefupy", 80),    col("bm_author", T, 46),  var("bm_authorsec", 46),
                      var("bm_authorpy", 46),    var("bm_authorsecpy", 46), col("bm_publish", T, 30),
                      col("bm_paddress", T, 8), col("bm_pdate", T, 10),   var("bm_bcbs", 20),
                      col("bm_pages", I),       var("bm_chart", 20),       var("bm_kaiben", 20),
                      var("bm_appendix", 40),    col("bm_number", R),      col("bm_price", R),
                      col("bm_bookid", T, 22),  col("bm_isbn", T, 22),    col("bm_serious", T, 80),
                      var("bm_seriouspy", 80),   var("bm_sauthor", 46),     var("bm_subject", 80),
                      var("bm_allclass", 40),    var("bm_additional", 200),  var("bm_summaary", 1000),
                      var("bm_link", 200),        var("bm_country", 10),     col("bm_user", T, 8),
                      col("bm_date", D),        var("bm_mark", 10),        var("bm_cotinue", 10),
                      col("bm_jiezhi", I),      col("bm_dzlx", I),        col("bm_zhd", I)},
                     QStringLiteral("bm_code"),
                     {QStringLiteral("bm_bookno")},
                     {QStringLiteral("bm_bookno"), QStringLiteral("bm_name"), QStringLiteral("bm_namefu"),
                      QStringLiteral("bm_namepy"), QStringLiteral("bm_namefupy"), QStringLiteral("bm_author"),
                      QStringLiteral("bm_authorsec"), QStringLiteral("bm_authorpy"), QStringLiteral("bm_authorsecpy"),
                      QStringLiteral("bm_publish"), QStringLiteral("bm_bookid"), QStringLiteral("bm_isbn"),
                      QStringLiteral("bm_subject"), QStringLiteral("bm_serious"), QStringLiteral("bm_seriouspy")}};
        t[Tiaoma] = {QStringLiteral("lib_tiaoma"),
                     {col("tm_code", I), col("tm_barcode", T, 9), col("tm_mark", T, 1), col("tm_place", I),
                      col("tm_logdate", D)},
                     {},
                     {QStringLiteral("tm_code")},
                     {}};
        t[Cunfang] = {QStringLiteral("lib_cunfang"), {col("cf_id", I), col("cf_place", T, 20)}, QStringLiteral("cf_id"), {}, {}};
        t[Jiezhilx] = {QStringLiteral("lib_jiezhilx"), {col("jz_id", I), var("jz_type", 20)}, QStringLiteral("jz_id"), {}, {}};
        t[Duzhedx] = {QStringLiteral("lib_duzhedx"), {col("dz_id", I), var("dz_dzlx", 20)}, QStringLiteral("dz_id"), {}, {}};
        t[Zhuangdinglx] = {QStringLiteral("lib_zhuangdinglx"), {col("zd_id", I), var("zd_zhd", 20)},
                           QStringLiteral("zd_id"), {}, {}};
        t[User] = {QStringLiteral("lib_user"), {var("us_code", 20), var("us_pass", 20)}, QStringLiteral("us_code"), {}, {}};
        return t;
    }();
    return tables;
}

DemoCatalogue::DemoCatalogue(int records)
    : m_records(records)
{
    // Both the record count and the word lists are checked before any row exists, so a bad request
    // fails before a writer opens a file.
    if (records < 1 || records > kMaxRecords)
        throw OpacError(QStringLiteral("the number of records must be between 1 and %1").arg(kMaxRecords));
    const QStringList problems = wordListProblems();
    if (!problems.isEmpty())
        throw OpacError(QStringLiteral("demo word lists: ") + problems.first());
}

DemoCatalogue::Summary DemoCatalogue::generate(Sink &sink) const
{
    // Look-up tables come before the records, and each row is the id followed by the name.
    auto lookups = [&](TableId table, const auto &rows) {
        for (const IdName &row : rows)
            sink.row(table, {row.id, QString::fromUtf16(row.name)});
    };
    lookups(Cunfang, kLocations);
    lookups(Jiezhilx, kMediaTypes);
    lookups(Duzhedx, kAudiences);
    lookups(Zhuangdinglx, kBindings);
    for (const Operator &op : kOperators)
        sink.row(User, {QString::fromUtf16(op.code), QString::fromUtf16(op.password)});

    Summary summary;
    // Barcodes count across the whole catalogue and are zero-padded to 9 digits. Record 1's five
    // copies get "000000001" to "000000005", and record 2's two copies get the next two.
    qint64 barcode = 0;
    for (qint64 code = 1; code <= m_records; ++code) {
        // Codes up to kFixedRecords come from the hand-written list. Every later code is composed.
        const Record r = code <= kFixedRecords ? fixedRecord(int(code)) : composedRecord(code);
        sink.row(Bianma, bianmaRow(r));
        for (const Copy &c : r.copies) {
            ++barcode;
            sink.row(Tiaoma, {code, QString::number(barcode).rightJustified(9, u'0'), c.mark, c.place, c.logdate});
        }
        summary.copies += qint64(r.copies.size());
        ++summary.records;
    }
    return summary;
}

DemoCatalogue::Summary DemoCatalogue::write(const QString &sqlitePath, const QString &sqlPath) const
{
    DemoSqliteWriter sqlite(sqlitePath);
    // The PostgreSQL script is written only when a path is given. The record count is passed to
    // its writer up front.
    std::unique_ptr<DemoPostgresWriter> postgres;
    if (!sqlPath.isEmpty())
        postgres = std::make_unique<DemoPostgresWriter>(sqlPath, m_records);

    // Passes each row to every sink in turn, SQLite first, so both outputs see the same rows in
    // the same order.
    struct FanOut : Sink
    {
        std::vector<Sink *> sinks;
        void row(TableId table, const QVariantList &values) override
        {
            for (Sink *s : sinks)
                s->row(table, values);
        }
    } fanOut;
    fanOut.sinks.push_back(&sqlite);
    if (postgres)
        fanOut.sinks.push_back(postgres.get());

    const Summary summary = generate(fanOut);
    // finish() runs only after generate() has emitted every row.
    sqlite.finish();
    if (postgres)
        postgres->finish();
    return summary;
}

QString DemoCatalogue::readingOf(const QString &word)
{
    // Returns the initials the word lists give for the word.
    return DemoWords::instance().initialsOf(word);
}

QStringList DemoCatalogue::wordListProblems()
{
    // These are the same problems the constructor checks; an empty list means the lists are
    // usable.
    return DemoWords::instance().problems;
}
