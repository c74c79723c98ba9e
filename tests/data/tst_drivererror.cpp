/*
 * Table-driven checks of three DriverError helpers. The first decides whether a driver failure
 * means a missing table, given its dialect, SQLSTATE list and message. The second strips the
 * statement a message quotes before the message is logged. The third joins states and message into
 * one log line. Each _data slot declares named columns and rows, and QTest runs the matching slot
 * once per row, fetching that row's values by name and comparing the helper's result with the
 * expected one.
 */
#include "data/DriverError.h"

#include <QTest>

// Which driver failures mean a missing table, and what of a failure the log
// may hold: the texts are those the drivers give.
class TestDriverError : public QObject
{
    Q_OBJECT

private slots:
    void meansNoSuchTable_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("noSuchTable");
        const QString sqlite = u"sqlite"_qs, pg = u"postgresql"_qs, mssql = u"mssql"_qs;
        // SQLite's driver reports every row here under the generic HY000, so for it the message
        // text alone must tell a missing table from a lock, a damaged file or a missing column.
        const QStringList hy000{u"HY000"_qs};
        QTest::newRow("sqlite: no such table")
            << sqlite << hy000 << u"QODBC: Unable to execute statement [SQLite]no such table: lib_user (1)"_qs << true;
        QTest::newRow("sqlite: locked") << sqlite << hy000
                                        << u"QODBC: Unable to execute statement [SQLite]database is locked (5)"_qs << false;
        QTest::newRow("sqlite: damaged file")
            << sqlite << hy000 << u"QODBC: Unable to fetch next [SQLite]database disk image is malformed (11)"_qs << false;
        QTest::newRow("sqlite: no such column") << sqlite << hy000 << u"[SQLite]no such column: us_pass (1)"_qs << false;
        // PostgreSQL and SQL Server rows carry a specific state for the missing table (42P01,
        // 42S02); their other states must give false whatever the text says.
        QTest::newRow("postgresql: undefined table")
            << pg << QStringList{u"42P01"_qs} << u"ERROR: relation \"lib_user\" does not exist"_qs << true;
        QTest::newRow("postgresql: no right to read")
            << pg << QStringList{u"42501"_qs} << u"ERROR: permission denied for table lib_user"_qs << false;
        QTest::newRow("postgresql: server shut down")
            << pg << QStringList{u"57P01"_qs} << u"FATAL: terminating connection due to administrator command"_qs << false;
        QTest::newRow("postgresql: cancelled")
            << pg << QStringList{u"57014"_qs} << u"ERROR: canceling statement due to statement timeout"_qs << false;
        // The SQLite words count only from the SQLite driver.
        QTest::newRow("postgresql: the words, not the state")
            << pg << QStringList{u"22P02"_qs} << u"invalid input syntax: \"no such table: x\""_qs << false;
        QTest::newRow("sql server: invalid object")
            << mssql << QStringList{u"42S02"_qs} << u"Invalid object name 'lib_user'."_qs << true;
        QTest::newRow("sql server: link down")
            << mssql << QStringList{u"08S01"_qs} << u"Communication link failure"_qs << false;
        // Empty states with an empty message must not count as a missing table.
        QTest::newRow("no state, no words") << mssql << QStringList() << QString() << false;
    }

    void meansNoSuchTable()
    {
        QFETCH(QString, dialect);
        QFETCH(QStringList, states);
        QFETCH(QString, message);
        QFETCH(bool, noSuchTable);
        QCOMPARE(DriverError::meansNoSuchTable(*Dialect::fromName(dialect), states, message), noSuchTable);
    }

    void withoutStatement_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("logged");
        // The statement holds line breaks, indentation and a password; the expected logs show each
        // quoted copy becoming an ellipsis while the quotes around it stay, both copies in the
        // first row.
        const QString check = u"select us_code from lib_user\nwhere us_code='lib01'\n  and us_pass='s3cret-pw'"_qs;
        // psqlODBC once the link is down: the statement, whole, twice.
        QTest::newRow("quoted whole, twice")
            << u"QODBC: Unable to execute statement The connection is down\nFailed to send '"_qs + check
                   + u"';\nThe connection is down\nFailed to send '"_qs + check + u"'"_qs
            << check
            << u"QODBC: Unable to execute statement The connection is down\nFailed to send '…';\nThe connection is down\nFailed to send '…'"_qs;
        // A message cut off mid-statement has its truncated tail replaced, with no closing quote
        // added.
        QTest::newRow("cut short") << u"Failed to send 'select us_code from lib_user\nwhere us_code='lib01'\n  and us_pa"_qs
                                   << check << u"Failed to send '…"_qs;
        // The driver turned each line break and its indentation into a single blank, and the match
        // must still hold.
        QTest::newRow("line breaks as blanks")
            << u"Failed to send 'select us_code from lib_user where us_code='lib01' and us_pass='s3cret-pw'' (connection dead)"_qs
            << check << u"Failed to send '…' (connection dead)"_qs;
        // Only the statement inside the driver's own cursor declaration is replaced; the
        // declaration text before it stays.
        QTest::newRow("inside a cursor of the driver's")
            << u"Failed to send 'declare \"SQL_CUR1\" cursor with hold for select bm_name from lib_bianma where bm_name ilike '%红楼梦%''"_qs
            << u"select bm_name from lib_bianma where bm_name ilike '%红楼梦%'"_qs
            << u"Failed to send 'declare \"SQL_CUR1\" cursor with hold for …'"_qs;
        // A fragment from the middle of the statement is removed as well.
        QTest::newRow("a part from the middle")
            << u"syntax error near \"us_pass='s3cret-pw'\""_qs << check << u"syntax error near \"…\""_qs;
        QTest::newRow("message without the statement")
            << u"[SQLite]no such table: lib_user (1)"_qs << check << u"[SQLite]no such table: lib_user (1)"_qs;
        // Even a statement this short is replaced.
        QTest::newRow("short statement") << u"Failed to send 'select 1'"_qs << u"select 1"_qs << u"Failed to send '…'"_qs;
        // With an empty statement nothing is replaced, so the empty quotes stay as they are.
        QTest::newRow("no statement") << u"Failed to send ''"_qs << QString() << u"Failed to send ''"_qs;
    }

    void withoutStatement()
    {
        QFETCH(QString, message);
        QFETCH(QString, statement);
        QFETCH(QString, logged);
        QCOMPARE(DriverError::withoutStatement(message, statement), logged);
    }

    void logText_data()
    {
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged");
        // Repeated states appear once, in first-seen order, so 08S01, 08S01, HY000 gives "08S01,
        // HY000"; the newline in the message becomes a blank.
        QTest::newRow("states once each, one line")
            << QStringList{u"08S01"_qs, u"08S01"_qs, u"HY000"_qs} << u"The connection is down\nFailed to send '…'"_qs
            << u"SQLSTATE 08S01, HY000: The connection is down Failed to send '…'"_qs;
        // Without states the message is logged bare, with no SQLSTATE prefix.
        QTest::newRow("no state") << QStringList() << u"something failed"_qs << u"something failed"_qs;
    }

    void logText()
    {
        QFETCH(QStringList, states);
        QFETCH(QString, message);
        QFETCH(QString, logged);
        QCOMPARE(DriverError::logText(states, message), logged);
    }
};

QTEST_MAIN(TestDriverError)
#include "tst_drivererror.moc"
