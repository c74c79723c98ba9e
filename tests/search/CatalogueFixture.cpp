/*
 * Builds a small library catalogue as a list of SQL statements, then loads that list into a SQLite
 * file and, when a PostgreSQL test server is available, into a PostgreSQL database named by the
 * caller. statements() holds the whole schema and its rows. install() runs the list once through
 * Qt's SQLite driver and again as a psql script, so both servers hold the same rows. install()
 * also points ODBC at the SQLite file and appends a LibFixturePG section to the file named by
 * ODBCINI. sqlite() and postgres() return the parameters that reach those two data sources, so
 * install() has to run before either is used.
 */
#include "CatalogueFixture.h"

#include "TestEnv.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace CatalogueFixture {

namespace {

// Sets only the columns that the search and grid read. Binding is fixed at 1, with number 1, price
// 10, 100 pages and a fixed timestamp. media goes into bm_jiezhi and audience into bm_dzlx, which
// the full record joins against lib_jiezhilx and lib_duzhedx. Text is spliced into quotes as it
// stands, so any quote in bookno, name or author must already be doubled, as in record 2's title.
QString bianma(int code, const QString &bookno, const QString &name, const QString &author, int media, int audience)
{
    // The multi-argument arg() fills %1 to %6 in a single pass, so a '%' inside a title or author
    // is not read as a further marker.
    return QStringLiteral("insert into lib_bianma (bm_code,bm_bookno,bm_name,bm_author,bm_jiezhi,bm_dzlx,bm_zhd,"
                          "bm_number,bm_price,bm_pages,bm_date) values (%1,'%2','%3','%4',%5,%6,1,1,10,100,"
                          "'2001-02-03 00:00:00')")
        .arg(QString::number(code), bookno, name, author, QString::number(media), QString::number(audience));
}

// Inserts by position into lib_tiaoma: code, barcode, mark, place id and log date, in the table's
// column order.
QString copy(int code, const QString &barcode, const QString &mark, int place, const QString &date)
{
    // Each chained arg() fills the lowest marker still left, so this fills %1, then %2 and %3
    // together, then %4 and %5.
    return QStringLiteral("insert into lib_tiaoma values (%1,'%2','%3',%4,'%5')")
        .arg(code)
        .arg(barcode, mark)
        .arg(place)
        .arg(date);
}

} // namespace

// The table definitions come before every insert, and the lookup rows come before the records that
// join to them, so the list runs in order on either server.
QStringList statements()
{
    // Record 1 is inserted by position with every lib_bianma column, so its values must follow the
    // create statement's column order exactly. The third copy's place 99 has no lib_cunfang row,
    // so a join with lib_cunfang drops it.
    QStringList s{
        QStringLiteral("create table lib_jiezhilx (jz_id integer primary key, jz_type varchar(20))"),
        QStringLiteral("create table lib_duzhedx (dz_id integer primary key, dz_dzlx varchar(20))"),
        QStringLiteral("create table lib_zhuangdinglx (zd_id integer primary key, zd_zhd varchar(20))"),
        QStringLiteral("create table lib_cunfang (cf_id integer primary key, cf_place char(20))"),
        QStringLiteral(
            "create table lib_bianma (bm_code integer primary key, bm_bookno char(18), bm_name char(80), "
            "bm_namefu char(80), bm_namesec varchar(200), bm_namepy varchar(80), bm_namefupy varchar(80), "
            "bm_author char(46), bm_authorsec varchar(100), bm_authorpy varchar(46), bm_authorsecpy varchar(100), "
            "bm_publish char(30), bm_paddress char(8), bm_pdate char(10), bm_bcbs varchar(40), bm_pages integer, "
            "bm_chart varchar(40), bm_kaiben varchar(40), bm_appendix varchar(40), bm_number float, bm_price float, "
            "bm_bookid char(22), bm_isbn char(22), bm_serious char(80), bm_seriouspy varchar(80), "
            "bm_sauthor varchar(80), bm_subject varchar(200), bm_allclass varchar(40), bm_additional varchar(200), "
            "bm_summaary text, bm_link varchar(200), bm_country varchar(20), bm_user char(8), bm_date timestamp, "
            "bm_mark varchar(10), bm_cotinue varchar(10), bm_jiezhi integer, bm_dzlx integer, bm_zhd integer)"),
        QStringLiteral("create table lib_tiaoma (tm_code integer, tm_barcode char(9), tm_mark char(1), "
                       "tm_place integer, tm_logdate timestamp)"),
        QStringLiteral("create table lib_user (us_code varchar(20), us_pass varchar(20))"),
        QStringLiteral("insert into lib_jiezhilx values (1,'图书  ')"),
        QStringLiteral("insert into lib_jiezhilx values (2,' 光盘')"),
        QStringLiteral("insert into lib_jiezhilx values (5,'CD:ROM')"),
        QStringLiteral("insert into lib_duzhedx values (1,'成人')"),
        QStringLiteral("insert into lib_zhuangdinglx values (1,'平装')"),
        QStringLiteral("insert into lib_cunfang values (1,'一楼书库')"),
        QStringLiteral("insert into lib_cunfang values (2,'二楼阅览室')"),
        QStringLiteral("insert into lib_user values ('admin','secret')"),
        QStringLiteral("insert into lib_bianma values (1,'I242.4','红楼梦','脂评本','石头记','hlm','zpb','曹雪芹','高鹗',"
                       "'cxq','ge','人民文学出版社','北京','1982.3','第2版','1634','插图','20cm','光盘1张',1234,1234.5,"
                       "'9787020032204','7-02-003220-X','中国古典文学读本丛书','zggdwxdbcs','人民文学出版社编辑部',"
                       "'长篇小说－中国－清代','I207.411','据程甲本校注','贾宝玉与林黛玉的故事。\n全书一百二十回。',"
                       "'http://example.invalid/hlm','chi','张三','2003-05-12 00:00:00','m','c',1,1,1)"),
        bianma(2, QStringLiteral("A_1"), QStringLiteral("O''Brien 选集"), QStringLiteral("[美]欧布莱恩"), 2, 1),
        bianma(3, QStringLiteral("AB1"), QStringLiteral("AB 选集"), QStringLiteral("美国作家"), 1, 1),
        bianma(4, QStringLiteral("J4"), QStringLiteral("无介质"), QStringLiteral("佚名"), 7, 1),
        bianma(5, QStringLiteral("J5"), QStringLiteral("无对象"), QStringLiteral("佚名"), 1, 9),
        bianma(6, QStringLiteral("C\\1"), QStringLiteral("计算机应用基础"), QStringLiteral("佚名"), 1, 1),
        copy(1, QStringLiteral("000000001"), QStringLiteral("0"), 1, QStringLiteral("2003-05-20 10:11:12")),
        copy(1, QStringLiteral("000000002"), QStringLiteral("1"), 2, QStringLiteral("2003-05-21 00:00:00")),
        copy(1, QStringLiteral("000000003"), QStringLiteral("4"), 99, QStringLiteral("2003-05-22 00:00:00")),
        copy(4, QStringLiteral("000000004"), QStringLiteral("3"), 2, QStringLiteral("2004-01-02 00:00:00")),
    };
    // Characters outside the Basic Multilingual Plane, alone and among others.
    s << bianma(kOutsideBmpFirstCode, QStringLiteral("E1"), QStringLiteral("笑😀脸"), QStringLiteral("表情"), 1, 1)
      << bianma(kOutsideBmpFirstCode + 1, QStringLiteral("E2"), QStringLiteral("𠀀字"), QStringLiteral("表情"), 1, 1)
      << bianma(kOutsideBmpFirstCode + 2, QStringLiteral("E3"), QStringLiteral("😀𠀀"), QStringLiteral("表情"), 1, 1);
    // Code is kBulkFirstCode + n - 1. For example, n = 1 gives code 7, call number P1 and barcode
    // "100001", and n = 300 gives code 306 and barcode "100300".
    for (int n = 1; n <= kBulkCount; ++n) {
        const int code = kBulkFirstCode + n - 1;
        s << bianma(code, QStringLiteral("P%1").arg(n), QStringLiteral("批量 %1").arg(n), QStringLiteral("佚名"), 1, 1)
          << copy(code, QString::number(100000 + n), QStringLiteral("0"), 1, QStringLiteral("2005-06-07 00:00:00"));
    }
    // install() calls this twice, so the list must come out the same on both calls.
    return s;
}

QString install(const QTemporaryDir &dir, const QString &pgDatabase)
{
    // The SQLite file sits inside the temporary directory and disappears with it.
    const QString file = dir.filePath(QStringLiteral("fixture.db"));
    {
        // A named connection leaves Qt's default connection untouched. The inner block destroys
        // this handle before removeDatabase, because Qt warns about removing a connection that is
        // still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture-writer"));
        db.setDatabaseName(file);
        if (!db.open())
            qFatal("cannot write the fixture catalogue: %s", qPrintable(db.lastError().text()));
        // All statements are committed together. Any failing statement ends the process through
        // qFatal and prints the statement's text.
        db.transaction();
        for (const QString &statement : statements()) {
            QSqlQuery q(db);
            if (!q.exec(statement))
                qFatal("fixture statement failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(statement));
        }
        db.commit();
        db.close();
    }
    // The writer connection is removed so that later code reads the file only through ODBC.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture-writer"));
    TestEnv::useOdbcConfig(dir, file);

    // Without the server, only the SQLite file and its ODBC entry exist, and postgres() has no
    // data source to reach.
    if (TestEnv::postgresAvailable()) {
        const QString sqlFile = dir.filePath(QStringLiteral("fixture.sql"));
        QFile out(sqlFile);
        if (!out.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(sqlFile));
        for (const QString &statement : statements())
            out.write((statement + QStringLiteral(";\n")).toUtf8());
        out.close();
        // ON_ERROR_STOP makes psql stop and exit with a nonzero status at the first failing
        // statement. load() below relies on that status.
        const QStringList server{QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                                 QStringLiteral("-p"), qEnvironmentVariable("OPAC_PG_PORT"),
                                 QStringLiteral("-U"), QStringLiteral("postgres"),
                                 QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                 QStringLiteral("-q")};
        // Another test program may be restarting the shared server just now:
        // wait for it rather than fail.
        QString output;
        // Drops the database and creates it again from template0 with UTF-8 encoding, then runs
        // the script with -1 as one transaction, so a failed load leaves no partial rows. The &&
        // operator skips the script when the drop or create fails. output keeps the text of the
        // last psql run for the error message.
        auto load = [&] {
            return TestEnv::run(QStringLiteral("psql"),
                                server
                                    + QStringList{QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"),
                                                  QStringLiteral("drop database if exists ") + pgDatabase,
                                                  QStringLiteral("-c"),
                                                  QStringLiteral("create database %1 encoding 'UTF8' template template0")
                                                      .arg(pgDatabase)},
                                &output)
                       == 0
                   && TestEnv::run(QStringLiteral("psql"),
                                   server
                                       + QStringList{QStringLiteral("-d"), pgDatabase, QStringLiteral("-1"),
                                                     QStringLiteral("-f"), sqlFile},
                                   &output)
                          == 0;
        };
        bool loaded = false;
        // Makes up to 30 attempts with a one-second sleep after each failure, which gives a
        // restarting server about half a minute before qFatal.
        for (int attempt = 0; attempt < 30 && !loaded; ++attempt) {
            loaded = load();
            if (!loaded)
                QTest::qSleep(1000);
        }
        if (!loaded)
            qFatal("cannot load the fixture into PostgreSQL: %s", qPrintable(output));
        // Appends to the configuration that ODBCINI names, so the SQLite entry written earlier is
        // kept.
        QFile ini(qEnvironmentVariable("ODBCINI"));
        if (!ini.open(QIODevice::Append))
            qFatal("cannot extend the ODBC configuration");
        // The port comes from OPAC_PG_PORT, the same value passed to psql above, so ODBC reaches
        // the database that was just loaded.
        ini.write(QStringLiteral("[LibFixturePG]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%1\n"
                                 "Database=%2\nSSLmode=disable\nDebug=0\nCommLog=0\n\n")
                      .arg(qEnvironmentVariable("OPAC_PG_PORT"), pgDatabase)
                      .toUtf8());
    }
    return file;
}

// Only the alias is set. Every other field keeps its default.
ConnectionParams sqlite()
{
    ConnectionParams p;
    p.alias = QStringLiteral("LibODBC");
    return p;
}

ConnectionParams postgres()
{
    ConnectionParams p;
    p.alias = QStringLiteral("LibFixturePG");
    // The PostgreSQL section carries no user, so the connection supplies one through a user line.
    p.lines = {ConnectionParams::kUserLine + QStringLiteral("postgres")};
    return p;
}

} // namespace CatalogueFixture
