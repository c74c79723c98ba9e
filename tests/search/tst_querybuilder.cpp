/*
 * Checks QueryBuilder's where condition, its description for the reader and its statement lines
 * under the SQL Server, PostgreSQL and SQLite dialects, looked up by name. Most expected
 * conditions are written once in SQL Server's form and rewritten for PostgreSQL by
 * addForEveryDialect. Other data tables cover characters outside the BMP, lone surrogates, pattern
 * characters, criteria that give no condition, media lines without a number, and each dialect's
 * select list. Criteria with a single field come from `with`.
 */
#include "data/OpacError.h"
#include "search/QueryBuilder.h"

#include <QRegularExpression>
#include <QTest>

// Lets SearchCriteria be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(SearchCriteria)

namespace {

// Every row built by addForEveryDialect is repeated once for each of these names.
const QStringList kDialects = {QStringLiteral("mssql"), QStringLiteral("postgresql"), QStringLiteral("sqlite")};

Dialect dialectNamed(const QString &name)
{
    // Every caller passes one of kDialects' names, and the lookup's result is used directly.
    return *Dialect::fromName(name);
}

// Criteria with one field set, by the field's name.
SearchCriteria with(const QString &field, const QString &value, bool exact = false, bool pinyin = false)
{
    // The exact and pinyin flags are set whatever the field. A field name not listed below leaves
    // every field empty.
    SearchCriteria c;
    c.exact = exact;
    c.pinyin = pinyin;
    if (field == QLatin1String("callno"))
        c.callNumber = value;
    else if (field == QLatin1String("title"))
        c.title = value;
    else if (field == QLatin1String("author"))
        c.author = value;
    else if (field == QLatin1String("publisher"))
        c.publisher = value;
    else if (field == QLatin1String("isbn"))
        c.isbn = value;
    else if (field == QLatin1String("subject"))
        c.subject = value;
    else if (field == QLatin1String("media"))
        c.mediaLine = value;
    else if (field == QLatin1String("series"))
        c.series = value;
    return c;
}

} // namespace

// The builder against every dialect. Rows whose text is the same everywhere
// are written once in SQL Server's form; PostgreSQL differs only in ILIKE and
// in comparing lower() of both sides for exact matches.
class TestQueryBuilder : public QObject
{
    Q_OBJECT

private:
    // Adds one row per dialect, named "name [dialect]". For PostgreSQL each " like " becomes "
    // ilike ", and each column='literal' becomes lower(column)=lower('literal'). Because the
    // pattern accepts doubled quotes, 'x'') or (1=1) --' counts as one literal. Unquoted terms
    // such as bm_jiezhi=1 are left alone.
    static void addForEveryDialect(const char *name, const SearchCriteria &criteria, const QString &where,
                                   const QString &description)
    {
        for (const QString &dialect : kDialects) {
            QString w = where;
            if (dialect == QLatin1String("postgresql")) {
                w.replace(QLatin1String(" like "), QLatin1String(" ilike "));
                // Static, so the pattern is compiled once for all calls.
                static const QRegularExpression textEquals(QStringLiteral("(\\w+)=('(?:[^']|'')*')"));
                w.replace(textEquals, QStringLiteral("lower(\\1)=lower(\\2)"));
            }
            QTest::addRow("%s [%s]", name, qPrintable(dialect)) << dialect << criteria << w << description;
        }
    }

private slots:
    void conditionAndDescription_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("description");

        // Fuzzy terms wrap the value in %…%, and a title searches both bm_name and bm_namefu. The
        // media line "1:图书" puts 1 into the statement and 图书 into the description. Terms are
        // joined by ")and (" in the condition and by " 并且 " in the description.
        SearchCriteria worked;
        worked.callNumber = QStringLiteral("I24");
        worked.title = QStringLiteral("红楼梦");
        worked.mediaLine = QStringLiteral("1:图书");
        addForEveryDialect("worked example", worked,
                           QStringLiteral("(bm_bookno like '%I24%')and ((bm_name like '%红楼梦%') or (bm_namefu like "
                                          "'%红楼梦%'))and (bm_jiezhi=1)"),
                           QStringLiteral("(索书号 包含 I24) 并且 (题名 包含 红楼梦) 并且 (介质类型 等于 图书)"));
        // Pinyin mode moves the title to its py columns and adds 拼音 to the description's label.
        addForEveryDialect("pinyin title", with(QStringLiteral("title"), QStringLiteral("jsj"), false, true),
                           QStringLiteral("((bm_namepy like '%jsj%') or (bm_namefupy like '%jsj%'))"),
                           QStringLiteral("(题名拼音 包含 jsj)"));
        // Exact pinyin keeps the value's case here; only PostgreSQL's rewrite compares lower() of
        // both sides.
        addForEveryDialect("pinyin exact title", with(QStringLiteral("title"), QStringLiteral("JSJ"), true, true),
                           QStringLiteral("((bm_namepy='JSJ') or (bm_namefupy='JSJ'))"),
                           QStringLiteral("(题名拼音 等于 JSJ)"));
        addForEveryDialect("exact title", with(QStringLiteral("title"), QStringLiteral("红楼梦"), true),
                           QStringLiteral("((bm_name='红楼梦') or (bm_namefu='红楼梦'))"),
                           QStringLiteral("(题名 等于 红楼梦)"));
        addForEveryDialect("fuzzy author", with(QStringLiteral("author"), QStringLiteral("曹雪芹")),
                           QStringLiteral("((bm_author like '%曹雪芹%') or (bm_authorsec like '%曹雪芹%'))"),
                           QStringLiteral("(责任者 包含 曹雪芹)"));
        addForEveryDialect("pinyin author", with(QStringLiteral("author"), QStringLiteral("cxq"), false, true),
                           QStringLiteral("((bm_authorpy like '%cxq%') or (bm_authorsecpy like '%cxq%'))"),
                           QStringLiteral("(责任者拼音 包含 cxq)"));
        addForEveryDialect("exact publisher", with(QStringLiteral("publisher"), QStringLiteral("人民文学出版社"), true),
                           QStringLiteral("(bm_publish='人民文学出版社')"), QStringLiteral("(出版社 等于 人民文学出版社)"));
        addForEveryDialect("fuzzy subject", with(QStringLiteral("subject"), QStringLiteral("小说")),
                           QStringLiteral("(bm_subject like '%小说%')"), QStringLiteral("(主题词 包含 小说)"));
        // Series has a single pinyin column, so it gets no or-pair.
        addForEveryDialect("exact pinyin series", with(QStringLiteral("series"), QStringLiteral("jsj"), true, true),
                           QStringLiteral("(bm_seriouspy='jsj')"), QStringLiteral("(丛书名拼音 等于 jsj)"));
        addForEveryDialect("fuzzy series", with(QStringLiteral("series"), QStringLiteral("文库")),
                           QStringLiteral("(bm_serious like '%文库%')"), QStringLiteral("(丛书名 包含 文库)"));
        // Pinyin mode changes only title, author and series.
        addForEveryDialect("pinyin has no say on call number",
                           with(QStringLiteral("callno"), QStringLiteral("I24"), false, true),
                           QStringLiteral("(bm_bookno like '%I24%')"), QStringLiteral("(索书号 包含 I24)"));

        // The ISBN is normalised before it is searched, and the description shows the normalised
        // value, not what was typed. The or of bm_bookid and bm_isbn sits inside one pair of
        // parentheses, unlike the title's two bracketed terms.
        addForEveryDialect("ISBN-10 exact", with(QStringLiteral("isbn"), QStringLiteral("7-02-003220-X"), true),
                           QStringLiteral("(bm_bookid='9787020032204' or bm_isbn='9787020032204')"),
                           QStringLiteral("(标准书号 等于 9787020032204)"));
        addForEveryDialect("ISBN-13 fuzzy", with(QStringLiteral("isbn"), QStringLiteral("978-7-5302-1191-2")),
                           QStringLiteral("(bm_bookid like '%9787530211912%' or bm_isbn like '%9787530211912%')"),
                           QStringLiteral("(标准书号 包含 9787530211912)"));
        // The blanks around " 7-04 " are trimmed, but it is too short to normalise, so the hyphen
        // stays in the pattern.
        addForEveryDialect("ISBN fragment unchanged", with(QStringLiteral("isbn"), QStringLiteral(" 7-04 ")),
                           QStringLiteral("(bm_bookid like '%7-04%' or bm_isbn like '%7-04%')"),
                           QStringLiteral("(标准书号 包含 7-04)"));

        addForEveryDialect("media only", with(QStringLiteral("media"), QStringLiteral("2:光盘")),
                           QStringLiteral("(bm_jiezhi=2)"), QStringLiteral("(介质类型 等于 光盘)"));
        // The number is what comes before the first colon; the rest, "CD:ROM", is the name shown
        // in the description.
        addForEveryDialect("media name with a colon", with(QStringLiteral("media"), QStringLiteral("5:CD:ROM")),
                           QStringLiteral("(bm_jiezhi=5)"), QStringLiteral("(介质类型 等于 CD:ROM)"));

        // Tabs, CR and LF are trimmed along with the ASCII blanks.
        addForEveryDialect("blanks and tabs trimmed", with(QStringLiteral("callno"), QStringLiteral(" \tI24 \r\n")),
                           QStringLiteral("(bm_bookno like '%I24%')"), QStringLiteral("(索书号 包含 I24)"));
        // Only the ASCII blanks go, so the ideographic blank is left as the title and a term is
        // made for it.
        addForEveryDialect("full-width blank counts", with(QStringLiteral("title"), QStringLiteral(" \u3000 ")),
                           QStringLiteral("((bm_name like '%\u3000%') or (bm_namefu like '%\u3000%'))"),
                           QStringLiteral("(题名 包含 \u3000)"));
        addForEveryDialect("inner blanks kept", with(QStringLiteral("title"), QStringLiteral("红楼  梦"), true),
                           QStringLiteral("((bm_name='红楼  梦') or (bm_namefu='红楼  梦'))"),
                           QStringLiteral("(题名 等于 红楼  梦)"));

        // The fields are set in reverse, but the terms always come out as call number, title,
        // author, publisher, ISBN, subject, media, series. "5" is too short to normalise and is
        // searched as it is.
        SearchCriteria all;
        all.series = QStringLiteral("8");
        all.mediaLine = QStringLiteral("7:M");
        all.subject = QStringLiteral("6");
        all.isbn = QStringLiteral("5");
        all.publisher = QStringLiteral("4");
        all.author = QStringLiteral("3");
        all.title = QStringLiteral("2");
        all.callNumber = QStringLiteral("1");
        all.exact = true;
        addForEveryDialect("condition order", all,
                           QStringLiteral("(bm_bookno='1')and ((bm_name='2') or (bm_namefu='2'))and ((bm_author='3') "
                                          "or (bm_authorsec='3'))and (bm_publish='4')and (bm_bookid='5' or "
                                          "bm_isbn='5')and (bm_subject='6')and (bm_jiezhi=7)and (bm_serious='8')"),
                           QStringLiteral("(索书号 等于 1) 并且 (题名 等于 2) 并且 (责任者 等于 3) 并且 (出版社 等于 4) "
                                          "并且 (标准书号 等于 5) 并且 (主题词 等于 6) 并且 (介质类型 等于 M) 并且 "
                                          "(丛书名 等于 8)"));
        // A title of blanks and the 全部 media line add no term, and the terms on either side are
        // still joined.
        SearchCriteria blankBetween;
        blankBetween.callNumber = QStringLiteral("I24");
        blankBetween.title = QStringLiteral("   ");
        blankBetween.mediaLine = QStringLiteral("全部");
        blankBetween.series = QStringLiteral("文库");
        addForEveryDialect("blank field and all media add nothing", blankBetween,
                           QStringLiteral("(bm_bookno like '%I24%')and (bm_serious like '%文库%')"),
                           QStringLiteral("(索书号 包含 I24) 并且 (丛书名 包含 文库)"));
        // An empty media line gives no term either, as 全部 does.
        blankBetween.mediaLine.clear();
        addForEveryDialect("empty media box is all media", blankBetween,
                           QStringLiteral("(bm_bookno like '%I24%')and (bm_serious like '%文库%')"),
                           QStringLiteral("(索书号 包含 I24) 并且 (丛书名 包含 文库)"));

        // A quote inside a value is doubled: the value stays one literal and the
        // description shows what was typed.
        addForEveryDialect("quote in fuzzy title", with(QStringLiteral("title"), QStringLiteral("O'Brien")),
                           QStringLiteral("((bm_name like '%O''Brien%') or (bm_namefu like '%O''Brien%'))"),
                           QStringLiteral("(题名 包含 O'Brien)"));
        // The quote is doubled, so 'x'') or (1=1) --' stays one literal. The description keeps the
        // text exactly as typed.
        addForEveryDialect("statement-breaking text stays a value",
                           with(QStringLiteral("publisher"), QStringLiteral("x') or (1=1) --"), true),
                           QStringLiteral("(bm_publish='x'') or (1=1) --')"),
                           QStringLiteral("(出版社 等于 x') or (1=1) --)"));
        // Each of the two quotes is doubled, giving four, and the quotes that open and close the
        // literal make six.
        addForEveryDialect("quotes only", with(QStringLiteral("subject"), QStringLiteral("''"), true),
                           QStringLiteral("(bm_subject='''''')"), QStringLiteral("(主题词 等于 '')"));
        // "%" is the reader's wildcard in fuzzy mode, an ordinary character in exact mode.
        addForEveryDialect("percent stays a wildcard", with(QStringLiteral("title"), QStringLiteral("计算%基础")),
                           QStringLiteral("((bm_name like '%计算%基础%') or (bm_namefu like '%计算%基础%'))"),
                           QStringLiteral("(题名 包含 计算%基础)"));
        // In exact mode _, [, ] and % are written as they are, with no escape clause.
        addForEveryDialect("exact mode has no pattern", with(QStringLiteral("callno"), QStringLiteral("A_1[2]%"), true),
                           QStringLiteral("(bm_bookno='A_1[2]%')"), QStringLiteral("(索书号 等于 A_1[2]%)"));
    }

    // The SQLite driver cuts a statement holding a character outside the BMP:
    // there such characters are char() terms joined to the rest.
    void charactersOutsideTheBmp_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::addColumn<QString>("where");
        // 😀 is U+1F600 (128512) and 𠀀 is U+20000 (131072), as in the char() terms below.
        const SearchCriteria mixed = with(QStringLiteral("publisher"), QStringLiteral("笑😀'脸𠀀"), true);
        // SQLite gets quoted runs of BMP text joined by || to char(code point) terms, all in
        // parentheses. The quote after 😀 opens the run '''脸', a doubled quote inside a new
        // literal.
        QTest::newRow("mixed, exact [sqlite]") << QStringLiteral("sqlite") << mixed
                                               << QStringLiteral("(bm_publish=('笑'||char(128512)||'''脸'||char(131072)))");
        QTest::newRow("mixed, exact [mssql]")
            << QStringLiteral("mssql") << mixed << QStringLiteral("(bm_publish='笑😀''脸𠀀')");
        QTest::newRow("mixed, exact [postgresql]")
            << QStringLiteral("postgresql") << mixed << QStringLiteral("(lower(bm_publish)=lower('笑😀''脸𠀀'))");
        // Even a value of one such character is split: the fuzzy % signs get quoted runs of their
        // own.
        QTest::newRow("alone, fuzzy [sqlite]")
            << QStringLiteral("sqlite") << with(QStringLiteral("subject"), QStringLiteral("😀"))
            << QStringLiteral("(bm_subject like ('%'||char(128512)||'%'))");
        // The escape clause follows the parenthesised expression, and the escaped _ stays inside
        // the first run.
        QTest::newRow("with an escape [sqlite]")
            << QStringLiteral("sqlite") << with(QStringLiteral("subject"), QStringLiteral("_😀"))
            << QStringLiteral("(bm_subject like ('%\\_'||char(128512)||'%') escape '\\')");
    }

    // A surrogate without its partner is U+FFFD in the statement on every
    // server: a driver must never get to read it together with the quote or
    // the character after it.
    void loneSurrogates_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::addColumn<QString>("where");
        // 0xD83D is a high surrogate with no partner, followed by a quote. It must come out as
        // U+FFFD with the quote doubled after it.
        const SearchCriteria highBeforeQuote = with(QStringLiteral("publisher"), u"x"_qs + QChar(0xD83D) + u"' or 1=1 --"_qs,
                                                    true);
        QTest::newRow("high before a quote [mssql]")
            << QStringLiteral("mssql") << highBeforeQuote << u"(bm_publish='x\uFFFD'' or 1=1 --')"_qs;
        QTest::newRow("high before a quote [postgresql]")
            << QStringLiteral("postgresql") << highBeforeQuote << u"(lower(bm_publish)=lower('x\uFFFD'' or 1=1 --'))"_qs;
        QTest::newRow("high before a quote [sqlite]")
            << QStringLiteral("sqlite") << highBeforeQuote << u"(bm_publish='x\uFFFD'' or 1=1 --')"_qs;
        // A lone low surrogate, a real pair, then a high surrogate at the end. Only the pair
        // survives, and SQLite still writes it as char(128512).
        const SearchCriteria lowThenPair = with(QStringLiteral("subject"), QString(QChar(0xDE00)) + u"😀"_qs + QChar(0xD83D));
        QTest::newRow("low, pair, high at the end [mssql]")
            << QStringLiteral("mssql") << lowThenPair << u"(bm_subject like '%\uFFFD😀\uFFFD%')"_qs;
        QTest::newRow("low, pair, high at the end [postgresql]")
            << QStringLiteral("postgresql") << lowThenPair << u"(bm_subject ilike '%\uFFFD😀\uFFFD%')"_qs;
        QTest::newRow("low, pair, high at the end [sqlite]")
            << QStringLiteral("sqlite") << lowThenPair << u"(bm_subject like ('%\uFFFD'||char(128512)||'\uFFFD%'))"_qs;
        // A low before a high is not a pair, so each becomes U+FFFD. The expected text is built
        // here for each dialect, with lower() only for PostgreSQL's exact match.
        const SearchCriteria reversedPair = with(QStringLiteral("callno"), QString(QChar(0xDE00)) + QChar(0xD83D), true);
        for (const QString &dialect : kDialects) {
            QTest::addRow("low before high [%s]", qPrintable(dialect))
                << dialect << reversedPair
                << (dialect == QLatin1String("postgresql") ? u"(lower(bm_bookno)=lower('\uFFFD\uFFFD'))"_qs
                                                           : u"(bm_bookno='\uFFFD\uFFFD')"_qs);
        }
    }

    void loneSurrogates()
    {
        QFETCH(QString, dialect);
        QFETCH(SearchCriteria, criteria);
        QFETCH(QString, where);
        // Only the condition is checked here, not the description.
        QCOMPARE(QueryBuilder(criteria, dialectNamed(dialect)).condition(), where);
    }

    void charactersOutsideTheBmp()
    {
        QFETCH(QString, dialect);
        QFETCH(SearchCriteria, criteria);
        QFETCH(QString, where);
        QCOMPARE(QueryBuilder(criteria, dialectNamed(dialect)).condition(), where);
    }

    // Besides the condition and description, the sixth statement line must be "where " followed by
    // the condition. If there are fewer lines, value(5) gives an empty string, so the comparison
    // fails instead of reading out of range.
    void conditionAndDescription()
    {
        QFETCH(QString, dialect);
        QFETCH(SearchCriteria, criteria);
        QFETCH(QString, where);
        QFETCH(QString, description);
        const QueryBuilder builder(criteria, dialectNamed(dialect));
        QVERIFY(builder.hasCriterion());
        QCOMPARE(builder.condition(), where);
        QCOMPARE(builder.description(), description);
        QCOMPARE(builder.statementLines().value(5), QStringLiteral("where ") + where);
    }

    // "_" and the server's other pattern characters mean themselves; each
    // server is told so in its own terms.
    void patternCharacters_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("where");

        // Every server escapes _ with a backslash and is given escape '\' to go with it.
        QTest::newRow("underscore [mssql]")
            << QStringLiteral("mssql") << QStringLiteral("A_1") << QStringLiteral("(bm_bookno like '%A\\_1%' escape '\\')");
        QTest::newRow("underscore [postgresql]") << QStringLiteral("postgresql") << QStringLiteral("A_1")
                                                 << QStringLiteral("(bm_bookno ilike '%A\\_1%' escape '\\')");
        QTest::newRow("underscore [sqlite]")
            << QStringLiteral("sqlite") << QStringLiteral("A_1") << QStringLiteral("(bm_bookno like '%A\\_1%' escape '\\')");
        // Only SQL Server treats [ as a pattern character, so only there is it escaped; a lone ]
        // needs nothing.
        QTest::newRow("bracket [mssql]") << QStringLiteral("mssql") << QStringLiteral("[美]")
                                         << QStringLiteral("(bm_bookno like '%\\[美]%' escape '\\')");
        QTest::newRow("bracket [postgresql]")
            << QStringLiteral("postgresql") << QStringLiteral("[美]") << QStringLiteral("(bm_bookno ilike '%[美]%')");
        QTest::newRow("bracket [sqlite]") << QStringLiteral("sqlite") << QStringLiteral("[美]")
                                          << QStringLiteral("(bm_bookno like '%[美]%')");
        // A lone backslash is plain text for SQL Server and SQLite. PostgreSQL's LIKE takes
        // backslash as its default escape, so there it is doubled and the escape is named.
        QTest::newRow("backslash alone [mssql]")
            << QStringLiteral("mssql") << QStringLiteral("a\\b") << QStringLiteral("(bm_bookno like '%a\\b%')");
        QTest::newRow("backslash alone [postgresql]") << QStringLiteral("postgresql") << QStringLiteral("a\\b")
                                                      << QStringLiteral("(bm_bookno ilike '%a\\\\b%' escape '\\')");
        QTest::newRow("backslash alone [sqlite]")
            << QStringLiteral("sqlite") << QStringLiteral("a\\b") << QStringLiteral("(bm_bookno like '%a\\b%')");
        // Once SQLite needs an escape for the _, the backslash before it must be doubled as well:
        // a, \\, \_.
        QTest::newRow("backslash beside underscore [sqlite]") << QStringLiteral("sqlite") << QStringLiteral("a\\_")
                                                              << QStringLiteral("(bm_bookno like '%a\\\\\\_%' escape '\\')");
        // The reader's % stays a wildcard beside the escaped _, and the quote is doubled.
        QTest::newRow("wildcard beside underscore [mssql]")
            << QStringLiteral("mssql") << QStringLiteral("%_'") << QStringLiteral("(bm_bookno like '%%\\_''%' escape '\\')");
        QTest::newRow("closing bracket alone [mssql]")
            << QStringLiteral("mssql") << QStringLiteral("a]") << QStringLiteral("(bm_bookno like '%a]%')");
    }

    void patternCharacters()
    {
        QFETCH(QString, dialect);
        QFETCH(QString, value);
        QFETCH(QString, where);
        const QueryBuilder builder(with(QStringLiteral("callno"), value), dialectNamed(dialect));
        QCOMPARE(builder.condition(), where);
        // The description shows the value as typed, without the escapes added to the condition.
        QCOMPARE(builder.description(), QStringLiteral("(索书号 包含 ") + value + QLatin1Char(')'));
    }

    void refusesWithoutCriterion_data()
    {
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::newRow("nothing") << SearchCriteria{};
        SearchCriteria blanks;
        blanks.callNumber = QStringLiteral("  ");
        blanks.title = QStringLiteral("\t");
        blanks.isbn = QStringLiteral(" ");
        // " 全部 " is trimmed to 全部, meaning all media. The ticked modes add nothing when every
        // field is blank.
        blanks.mediaLine = QStringLiteral(" 全部 ");
        blanks.exact = true;
        blanks.pinyin = true;
        QTest::newRow("blanks, modes ticked, all media") << blanks;
    }

    void refusesWithoutCriterion()
    {
        QFETCH(SearchCriteria, criteria);
        for (const QString &dialect : kDialects) {
            const QueryBuilder builder(criteria, dialectNamed(dialect));
            // Under every dialect, a builder with no criterion gives an empty condition,
            // description and statement.
            QVERIFY(!builder.hasCriterion());
            QVERIFY(builder.condition().isEmpty());
            QVERIFY(builder.description().isEmpty());
            QVERIFY(builder.statementLines().isEmpty());
        }
    }

    // The number of a media line goes into the statement unquoted.
    void refusesAMediaLineWithoutANumber_data()
    {
        QTest::addColumn<QString>("line");
        // An empty number, text before the colon that is not a number, and a line with no colon at
        // all.
        QTest::newRow("no number") << QStringLiteral(":图书");
        QTest::newRow("statement text") << QStringLiteral("1) or (1=1:图书");
        QTest::newRow("a word") << QStringLiteral("图书");
    }

    void refusesAMediaLineWithoutANumber()
    {
        QFETCH(QString, line);
        // The constructor itself throws, here with a default-constructed Dialect.
        QVERIFY_THROWS_EXCEPTION(OpacError, QueryBuilder(with(QStringLiteral("media"), line), Dialect()));
    }

    void statementLines_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("pages");
        // Only the pages column differs between dialects: CONVERT(char,…) on SQL Server, CAST … AS
        // TEXT elsewhere.
        QTest::newRow("mssql") << QStringLiteral("mssql") << QStringLiteral("CONVERT(char,bm_pages)");
        QTest::newRow("postgresql") << QStringLiteral("postgresql") << QStringLiteral("CAST(bm_pages AS TEXT)");
        QTest::newRow("sqlite") << QStringLiteral("sqlite") << QStringLiteral("CAST(bm_pages AS TEXT)");
    }

    void statementLines()
    {
        QFETCH(QString, dialect);
        QFETCH(QString, pages);
        // Media 3 alone gives six lines, with the where clause last.
        const QueryBuilder builder(with(QStringLiteral("media"), QStringLiteral("3:期刊")), dialectNamed(dialect));
        const QStringList expected{
            QStringLiteral("select bm_bookno,bm_name,bm_namefu,bm_bookid,bm_isbn, "),
            QStringLiteral("       bm_author,bm_publish,bm_paddress, "),
            QStringLiteral("       bm_number,%1 as bm_pages,bm_price,bm_serious, ").arg(pages),
            QStringLiteral("       bm_pdate,bm_code,bm_user,bm_date"),
            QStringLiteral("from lib_bianma "),
            QStringLiteral("where (bm_jiezhi=3)"),
        };
        QCOMPARE(builder.statementLines(), expected);
    }
};

QTEST_GUILESS_MAIN(TestQueryBuilder)
#include "tst_querybuilder.moc"
