/*
 * Checks the exact SQL text that CatalogueStatements builds for each dialect, line by line. It
 * covers the lookup list, the full record, the copies and the operator check. It then checks that
 * the other dialects differ from SQL Server only in the page-count conversion. It ends with
 * quoting cases for the operator check.
 */
#include "search/CatalogueStatements.h"

#include <QTest>

// The statements other than the search, against SQL Server exactly as the
// station has always sent them.
class TestCatalogueStatements : public QObject
{
    Q_OBJECT

private slots:
    void sqlServerTexts()
    {
        const CatalogueStatements sql{Dialect(Dialect::Kind::SqlServer)};
        // The expected value is a one-line list: the media type lookup in id order.
        QCOMPARE(sql.mediaTypeList(), QStringList{QStringLiteral("select * from lib_jiezhilx order by jz_id")});
        QCOMPARE(sql.fullRecord(4711),
                 (QStringList{
                     QStringLiteral("select bm_code,bm_mark,jz_type,bm_bookno,bm_bookid,bm_isbn,bm_name,bm_author,"),
                     QStringLiteral(
                         "       bm_publish,bm_paddress,bm_pdate,bm_bcbs,CONVERT(char,bm_pages) as bm_pages,bm_number,"),
                     QStringLiteral("       bm_chart,bm_appendix,bm_kaiben,zd_zhd,bm_price,bm_date,"),
                     QStringLiteral("       bm_user,bm_cotinue,bm_subject,bm_serious,bm_additional,"),
                     QStringLiteral("       bm_allclass,bm_summaary,dz_dzlx,bm_link,"),
                     QStringLiteral("       bm_namesec,bm_namefu,bm_sauthor,bm_country,bm_authorsec"),
                     QStringLiteral("from lib_bianma,lib_jiezhilx,lib_duzhedx,lib_zhuangdinglx"),
                     QStringLiteral("where bm_code=4711"),
                     QStringLiteral("  and bm_zhd=zd_id"),
                     QStringLiteral("  and bm_dzlx=dz_id and bm_jiezhi=jz_id"),
                 }));
        // A negative code is written into the where clause as it stands, with no check of its
        // range.
        QCOMPARE(sql.copies(-3), (QStringList{
                                     QStringLiteral("select tm_barcode,tm_mark,cf_place,tm_logdate"),
                                     QStringLiteral("from lib_tiaoma,lib_cunfang "),
                                     QStringLiteral("where tm_code=-3 and tm_place=cf_id"),
                                 }));
        // Blanks and a tab around either argument are trimmed before the values are quoted.
        QCOMPARE(sql.operatorCheck(QStringLiteral(" admin "), QStringLiteral("\t604918 ")),
                 (QStringList{
                     QStringLiteral("select us_code from lib_user"),
                     QStringLiteral("where us_code='admin'"),
                     QStringLiteral("  and us_pass='604918'"),
                 }));
    }

    void otherServersChangeOnlyThePageCount()
    {
        const CatalogueStatements mssql{Dialect(Dialect::Kind::SqlServer)};
        for (const auto kind : {Dialect::Kind::PostgreSql, Dialect::Kind::Sqlite}) {
            const CatalogueStatements other{Dialect(kind)};
            QStringList expected = mssql.fullRecord(12);
            // The second line, index 1, is the only one that differs: the CAST form replaces
            // CONVERT there.
            expected[1].replace(QLatin1String("CONVERT(char,bm_pages)"), QLatin1String("CAST(bm_pages AS TEXT)"));
            QCOMPARE(other.fullRecord(12), expected);
            // The copies and media-type statements must be identical to the SQL Server text.
            QCOMPARE(other.copies(12), mssql.copies(12));
            QCOMPARE(other.mediaTypeList(), mssql.mediaTypeList());
        }
    }

    // The exit box's operator check: a password that tries to end the literal
    // stays inside it.
    void operatorCheckQuotes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("codeLine");
        QTest::addColumn<QString>("passwordLine");
        // Each quote is doubled, so the input ' or '1'='1 becomes ''' or ''1''=''1 and stays
        // inside one literal.
        QTest::newRow("always-true password")
            << QStringLiteral("x") << QStringLiteral("' or '1'='1") << QStringLiteral("where us_code='x'")
            << QStringLiteral("  and us_pass=''' or ''1''=''1'");
        // A null password gives an empty literal, and the comment marker in the code stays inside
        // quotes.
        QTest::newRow("comment in code") << QStringLiteral("admin'--") << QString()
                                         << QStringLiteral("where us_code='admin''--'")
                                         << QStringLiteral("  and us_pass=''");
        // The ideographic space U+3000 is not trimmed, unlike the ASCII blanks and tab in
        // sqlServerTexts.
        QTest::newRow("full-width blank kept")
            << QStringLiteral("\u3000a") << QStringLiteral("b\u3000") << QStringLiteral("where us_code='\u3000a'")
            << QStringLiteral("  and us_pass='b\u3000'");
    }

    void operatorCheckQuotes()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, codeLine);
        QFETCH(QString, passwordLine);
        const QStringList lines = CatalogueStatements(Dialect()).operatorCheck(code, password);
        // value() returns an empty string when the list is too short, so a missing line fails the
        // comparison instead of going out of range.
        QCOMPARE(lines.value(1), codeLine);
        QCOMPARE(lines.value(2), passwordLine);
    }
};

QTEST_GUILESS_MAIN(TestCatalogueStatements)
#include "tst_cataloguestatements.moc"
