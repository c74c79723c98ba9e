#include "DemoSources.h"
#include "TestEnv.h"

#include "data/LibConnection.h"
#include "data/OdbcRowReader.h"
#include "data/OpacError.h"
#include "data/StreamConnection.h"
#include "search/CatalogueStatements.h"
#include "search/CopiesModel.h"
#include "search/DisplayFormats.h"
#include "search/FullRecordModel.h"
#include "search/QueryBuilder.h"
#include "search/RecordDetailLoader.h"
#include "search/ResultPage.h"
#include "search/SearchResultModel.h"

#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

// The result grid reads its statement in batches as the grid asks for rows,
// on a session of its own: checked against the demo catalogue in SQLite and in
// PostgreSQL, each row against what the same statement returns when read
// straight through.
class TestResultStream : public QObject
{
    Q_OBJECT

private:
    // Small batches, so the demo catalogue's books span many of them.
    static constexpr int kBatch = 64;

    QTemporaryDir m_dir;

    static void addServers()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }

    static SearchCriteria books()
    {
        SearchCriteria c;
        c.mediaLine = QStringLiteral("1:图书");
        return c;
    }

    static QStringList statement(const LibConnection &connection, const SearchCriteria &criteria)
    {
        return QueryBuilder(criteria, connection.dialect()).statementLines();
    }

    // A value as the grid shows it in the column.
    static QString shown(const CatalogueGridModel::Column &column, const QVariant &v)
    {
        using F = CatalogueGridModel::Format;
        switch (column.format) {
        case F::Grouped0:
            return DisplayFormats::groupedNumber(v, 0);
        case F::Grouped2:
            return DisplayFormats::groupedNumber(v, 2);
        case F::Date:
            return DisplayFormats::date(v, QStringLiteral("yyyy-MM-dd"));
        case F::Text:
            break;
        }
        // char(n) values come padded, and are shown without the blanks.
        QString text = DisplayFormats::text(v);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    }

    // Every row the statement returns, as the grid shows it, and its key.
    static QList<QVariantList> expectedRows(LibConnection &connection, const SearchResultModel &model,
                                            const QStringList &lines)
    {
        QSqlQuery q = connection.exec(lines, true);
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (const auto &column : model.columns())
                row << shown(column, q.value(column.field));
            row << q.value(QStringLiteral("bm_code")).toLongLong();
            rows << row;
        }
        return rows;
    }

    static QVariantList modelRow(const SearchResultModel &model, int row)
    {
        QVariantList values;
        for (int column = 0; column < model.columnCount(); ++column)
            values << model.data(model.index(row, column)).toString();
        values << model.codeAt(row).value_or(-1);
        return values;
    }

    // A new result holds its next batch until its first screen is painted.
    static void firstScreenShown(const SearchResultModel &result) { QTRY_VERIFY(result.canFetchMore() || result.allRead()); }

    static void compareRows(const SearchResultModel &model, const QList<QVariantList> &expected)
    {
        QCOMPARE(model.rowCount(), expected.size());
        for (int row = 0; row < expected.size(); ++row) {
            if (modelRow(model, row) != expected.at(row))
                QFAIL(qPrintable(QStringLiteral("row %1 differs from the statement's").arg(row)));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestEnv::useOdbcConfig(m_dir);
    }

    void walkedForwardsToTheEndAndBack_data() { addServers(); }
    void walkedForwardsToTheEndAndBack()
    {
        QFETCH(QString, server);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        connection.open(demoSource(server));
        StreamConnection session(connection);
        SearchResultModel result;
        result.setBatchRows(kBatch);
        ResultPage page(&result);
        page.resize(800, 400);
        page.show();
        QTableView *grid = page.dbgList();
        const QStringList lines = statement(connection, books());
        const QList<QVariantList> expected = expectedRows(connection, result, lines);
        QVERIFY2(expected.size() > 5 * kBatch, "the result must span several batches");

        // Forwards, a page at a time, as a reader pages through it.
        result.open(session, lines);
        QCOMPARE(result.rowCount(), CatalogueGridModel::kFirstRows);
        firstScreenShown(result);
        QCOMPARE(grid->currentIndex().row(), 0);
        grid->setFocus();
        int last = -1;
        while (grid->currentIndex().row() != last) {
            last = grid->currentIndex().row();
            QTest::keyClick(grid, Qt::Key_PageDown);
        }
        QVERIFY(!result.canFetchMore());
        QCOMPARE(last, expected.size() - 1);
        compareRows(result, expected);

        // Ctrl+End lands on the true last row of a result read one batch.
        result.open(session, lines);
        firstScreenShown(result);
        QVERIFY(result.rowCount() < expected.size());
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QTRY_COMPARE(grid->currentIndex().row(), expected.size() - 1);
        compareRows(result, expected);

        // And back, a row at a time from the top of the last batch, and home.
        const int from = grid->currentIndex().row();
        for (int i = 0; i < kBatch + 1; ++i)
            QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(grid->currentIndex().row(), from - kBatch - 1);
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(grid->currentIndex().row(), 0);

        // The scroll bar dragged to its bottom reads the rest as well.
        result.open(session, lines);
        QCoreApplication::processEvents();
        QScrollBar *bar = grid->verticalScrollBar();
        bar->setSliderDown(true);
        bar->setValue(bar->maximum());
        bar->setSliderDown(false);
        QTRY_COMPARE(result.rowCount(), expected.size());
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    // A walk to the end of a long result reads it a slice at a time while the
    // grid goes on (rows arrive between turns of the event loop) and the wait
    // line shows; Escape stops it with the rows read so far, and Ctrl+End
    // goes on from there. Either way the grid lands on the last row in the
    // column the reader was in, not in the last column.
    void walkShowsItselfAndEscapeStopsIt_data() { addServers(); }
    void walkShowsItselfAndEscapeStopsIt()
    {
        QFETCH(QString, server);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        connection.open(demoSource(server));
        StreamConnection session(connection);
        SearchResultModel result;
        result.setWalkSliceMs(0);
        ResultPage page(&result);
        page.resize(800, 400);
        page.show();
        QTableView *grid = page.dbgList();
        auto *wait = page.findChild<QLabel *>(QStringLiteral("lbListWait"));
        QVERIFY(wait);
        const QStringList lines = statement(connection, books());
        const QList<QVariantList> expected = expectedRows(connection, result, lines);
        result.open(session, lines);
        firstScreenShown(result);
        QSignalSpy ended(&result, &CatalogueGridModel::walkEnded);
        grid->setFocus();
        grid->setCurrentIndex(result.index(0, 1));

        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(result.isWalking());
        QVERIFY(wait->isVisible());
        QTRY_VERIFY(result.rowCount() > CatalogueGridModel::kFirstRows);
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!result.isWalking());
        QCOMPARE(ended.count(), 1);
        QVERIFY(!wait->isVisible());
        const int kept = result.rowCount();
        QVERIFY2(kept < expected.size(), "the walk was over before Escape");
        // On the last row the walk read (the grid, at the bottom of what it
        // holds, may then ask for one batch more, as on any scroll there).
        QCOMPARE(grid->currentIndex().column(), 1);
        QVERIFY(grid->currentIndex().row() >= CatalogueGridModel::kFirstRows);
        QTest::qWait(50);
        QCOMPARE(result.rowCount(), kept);

        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(!result.isWalking());
        QCOMPARE(grid->currentIndex(), result.index(expected.size() - 1, 1));
        compareRows(result, expected);
        // The title column is in view, and the call number beside it.
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        // With every row read, Ctrl+End moves at once.
        grid->setCurrentIndex(result.index(0, 0));
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid->currentIndex(), result.index(expected.size() - 1, 0));
        QCOMPARE(ended.count(), 2);
    }

    // A walk asks the reader for larger blocks (one round trip each through
    // psqlODBC's cursor): the new size is taken between blocks, the rows of
    // the block in hand read first, and no row is lost, read twice or read
    // into the wrong buffer on the way there and back. A driver that reads
    // a row a call (SQLite's) stays at one.
    void readerTakesABlockSizeBetweenBlocks_data() { addServers(); }
    void readerTakesABlockSizeBetweenBlocks()
    {
        QFETCH(QString, server);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        connection.open(demoSource(server));
        StreamConnection session(connection);
        const QStringList lines = statement(connection, books());
        // In the statement's order, which is the order fields are read in.
        const QStringList fields = {QStringLiteral("bm_name"), QStringLiteral("bm_code")};
        QList<QStringList> expected;
        {
            QSqlQuery q = connection.exec(lines, true);
            while (q.next()) {
                QStringList row;
                for (const QString &field : fields)
                    row << q.value(field).toString().trimmed();
                expected << row;
            }
        }
        const quint64 first = server == QLatin1String("sqlite") ? 1 : quint64(StreamConnection::kFetchRows);
        const quint64 walk = server == QLatin1String("sqlite") ? 1 : quint64(CatalogueGridModel::kWalkBlockRows);
        QVERIFY2(expected.size() > qsizetype(first + walk + first), "the result must span a walk's block and more");

        QSqlQuery query = session.exec(lines);
        std::vector<int> columns;
        for (const QString &field : fields)
            columns.push_back(query.record().indexOf(field));
        QVERIFY(columns.front() < columns.back());
        OdbcRowReader reader(query, columns);
        QVERIFY(reader.readsBlocks());
        QCOMPARE(reader.blockRows(), first);
        QList<QStringList> read;
        auto readRow = [&] {
            QString error;
            if (reader.next(&error) != OdbcRowReader::Step::Row)
                return false;
            QStringList row;
            for (const int column : columns) {
                QByteArray text;
                reader.text(column, 1000, &text);
                row << QString::fromUtf8(text);
            }
            read << row;
            return true;
        };
        QVERIFY(readRow());
        reader.setBlockRows(CatalogueGridModel::kWalkBlockRows);
        while (read.size() < qsizetype(first)) {
            QCOMPARE(reader.blockRows(), first);
            QVERIFY(readRow());
        }
        QVERIFY(readRow());
        QCOMPARE(reader.blockRows(), walk);
        // Back to small blocks half-way through a large one.
        reader.setBlockRows(first);
        for (int i = 0; i < 10; ++i)
            QVERIFY(readRow());
        QCOMPARE(reader.blockRows(), walk);
        while (readRow()) {
        }
        QCOMPARE(reader.blockRows(), first);
        QCOMPARE(read.size(), expected.size());
        for (qsizetype row = 0; row < expected.size(); ++row) {
            if (read.at(row) != expected.at(row))
                QFAIL(qPrintable(QStringLiteral("row %1 differs from the statement's").arg(row)));
        }
    }

    // The grid's scroll bar is wide enough to drag with a finger.
    void scrollBarTakesAFinger()
    {
        SearchResultModel result;
        ResultPage page(&result);
        page.resize(800, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(page.dbgList()->verticalScrollBar()->width() >= 32);
    }

    void detailOfARowInALaterBatch_data() { addServers(); }
    void detailOfARowInALaterBatch()
    {
        QFETCH(QString, server);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        connection.open(demoSource(server));
        StreamConnection session(connection);
        SearchResultModel result;
        result.setBatchRows(kBatch);
        FullRecordModel record;
        CopiesModel copies;
        RecordDetailLoader loader(connection, &record, &copies);
        const QStringList lines = statement(connection, books());
        result.open(session, lines);
        for (int batch = 0; batch < 3; ++batch)
            result.fetchMore();
        const int row = 3 * kBatch - 5;
        QVERIFY(row < result.rowCount());
        QVERIFY(result.canFetchMore());

        // Detail statements run on the station's connection while the result
        // stays half read on its own session.
        loader.reloadForRow(result, row);
        const qint64 code = *result.codeAt(row);
        QCOMPARE(record.text(QStringLiteral("bm_code")), QString::number(code));
        QCOMPARE(record.text(QStringLiteral("bm_name")).trimmed(),
                 result.value(row, QStringLiteral("bm_name")).toString().trimmed());
        QSqlQuery count = connection.exec({QStringLiteral("select count(*) from lib_tiaoma where tm_code=%1").arg(code)},
                                          true);
        QVERIFY(count.next());
        QCOMPARE(copies.rowCount(), count.value(0).toInt());

        // The result reads on to its end undisturbed.
        result.fetchAll();
        compareRows(result, expectedRows(connection, result, lines));
    }

    void secondSearchWhileHalfRead_data() { addServers(); }
    void secondSearchWhileHalfRead()
    {
        QFETCH(QString, server);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        connection.open(demoSource(server));
        StreamConnection session(connection);
        SearchResultModel result;
        result.setBatchRows(kBatch);
        result.open(session, statement(connection, books()));
        result.fetchMore();
        QVERIFY(result.canFetchMore());

        SearchCriteria discs;
        discs.mediaLine = QStringLiteral("2:光盘");
        const QStringList second = statement(connection, discs);
        result.open(session, second);
        result.fetchAll();
        const QList<QVariantList> expected = expectedRows(connection, result, second);
        QVERIFY(!expected.isEmpty());
        compareRows(result, expected);
    }

    // A library's catalogue with char(n) columns: the server pads each value
    // with blanks to its width, and the rows keep them without: the cells read
    // as before, blanks inside or in front stay, a value of blanks only is
    // empty and a null stays null.
    void paddedColumnsKeptWithoutTheirBlanks_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("bookNo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nameNull");
        QTest::newRow("padded") << 1 << QStringLiteral("TP311.1") << QStringLiteral("计算机 网络") << false;
        QTest::newRow("blank in front") << 2 << QStringLiteral(" I247") << QStringLiteral("　红楼梦") << false;
        QTest::newRow("blanks only") << 3 << QString() << QString() << false;
        QTest::newRow("null") << 4 << QStringLiteral("K20") << QString() << true;
    }
    void paddedColumnsKeptWithoutTheirBlanks()
    {
        OPAC_REQUIRE_POSTGRES();
        QCOMPARE(TestEnv::psql(QStringLiteral("opac"),
                               QStringLiteral("create table if not exists opac_padded (bm_code int, bm_bookno char(20),"
                                              " bm_name char(40), bm_bookid char(30));"
                                              " delete from opac_padded;"
                                              " insert into opac_padded values (1, 'TP311.1', '计算机 网络', '7-111'),"
                                              " (2, ' I247', '　红楼梦', ''), (3, '', '', null), (4, 'K20', null, null)")),
                 0);
        QFETCH(int, code);
        QFETCH(QString, bookNo);
        QFETCH(QString, name);
        QFETCH(bool, nameNull);
        LibConnection connection;
        connection.open(demoSource(QStringLiteral("postgresql")));
        // The server pads, and the driver hands the blanks over.
        QSqlQuery raw = connection.exec({QStringLiteral("select bm_bookno from opac_padded where bm_code=1")});
        QVERIFY(raw.next());
        QCOMPARE(raw.value(0).toString().size(), 20);

        StreamConnection session(connection);
        SearchResultModel result;
        result.open(session, {QStringLiteral("select bm_code,bm_bookno,bm_name,bm_bookid from opac_padded"),
                              QStringLiteral("where bm_code=%1").arg(code)});
        QCOMPARE(result.rowCount(), 1);
        QCOMPARE(result.value(0, QStringLiteral("bm_bookno")).toString(), bookNo);
        QCOMPARE(result.value(0, QStringLiteral("bm_name")).isNull(), nameNull);
        QCOMPARE(result.value(0, QStringLiteral("bm_name")).toString(), name);
        QCOMPARE(result.data(result.index(0, 0)).toString(), bookNo);
        QCOMPARE(result.data(result.index(0, 1)).toString(), name);
        QCOMPARE(result.codeAt(0), std::optional<qint64>(code));
    }

    // Rows come from the driver into buffers of a set width: a
    // value longer than its buffer (in UTF-8 from SQLite, in UTF-16 from
    // PostgreSQL) is kept whole, at the first, last and any place of a block,
    // beside nulls and short values, and a last block that is not full.
    void longValuesKeptWhole_data() { addServers(); }
    void longValuesKeptWhole()
    {
        QFETCH(QString, server);
        OPAC_REQUIRE_SERVER(server);
        // Lengths in characters of 书 (3 bytes in UTF-8, 2 in UTF-16) about
        // the buffers' width, and far beyond it.
        const QMap<int, int> longNames = {{1, 2000},  {2, 170}, {3, 171},  {40, 300}, {41, 256},
                                          {79, 5000}, {80, 1},  {81, 257}, {97, 300}};
        QStringList values;
        for (int code = 1; code <= 97; ++code) {
            const QString name = longNames.contains(code) ? QString(longNames.value(code), QChar(0x4E66))
                                                          : QStringLiteral("名%1").arg(code);
            const QString bookNo = code % 7 == 0 ? QStringLiteral("null") : QStringLiteral("'K%1'").arg(code);
            values << QStringLiteral("(%1,%2,'%3')").arg(code).arg(bookNo, name);
        }
        const QString fill = QStringLiteral("delete from opac_long; insert into opac_long values ") + values.join(u',');
        LibConnection connection;
        if (server == QLatin1String("postgresql")) {
            QCOMPARE(TestEnv::psql(QStringLiteral("opac"),
                                   QStringLiteral("create table if not exists opac_long (bm_code int,"
                                                  " bm_bookno varchar(20), bm_name text); ")
                                       + fill),
                     0);
            connection.open(demoSource(server));
        } else {
            const QString file = m_dir.filePath(QStringLiteral("long.db"));
            QVERIFY(QFile::copy(TestEnv::demoCatalogue(), file));
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            QVERIFY(TestEnv::addOdbcSource(QStringLiteral("LibLong"), QStringLiteral("SQLite3"),
                                           {QStringLiteral("Database=") + file}));
            // The station opens its catalogue read-only: the table is made
            // through SQLite's own shell. SQLite keeps a varchar(100) longer.
            QProcess shell;
            shell.start(QStringLiteral("sqlite3"), {file});
            QVERIFY(shell.waitForStarted());
            shell.write(QStringLiteral("create table opac_long (bm_code int, bm_bookno varchar(20),"
                                       " bm_name varchar(100)); %1;")
                            .arg(fill.section(u';', 1))
                            .toUtf8());
            shell.closeWriteChannel();
            QVERIFY(shell.waitForFinished());
            QCOMPARE(shell.exitCode(), 0);
            ConnectionParams p;
            p.alias = QStringLiteral("LibLong");
            connection.open(p);
        }
        const QStringList lines = {QStringLiteral("select bm_code,bm_bookno,bm_name from opac_long order by bm_code")};
        {
            // Both drivers fill bound buffers (PostgreSQL's in blocks), so
            // that is what is tried here.
            const QSqlQuery query = connection.exec(lines, true);
            QVERIFY(OdbcRowReader(query, {0, 1, 2}).readsBlocks());
        }
        StreamConnection session(connection);
        SearchResultModel result;
        result.open(session, lines);
        result.fetchAll();
        QCOMPARE(result.rowCount(), 97);
        for (int row = 0; row < 97; ++row) {
            const int code = row + 1;
            QCOMPARE(result.codeAt(row), std::optional<qint64>(code));
            const QString name = longNames.contains(code) ? QString(longNames.value(code), QChar(0x4E66))
                                                          : QStringLiteral("名%1").arg(code);
            QCOMPARE(result.value(row, QStringLiteral("bm_name")).toString(), name);
            const QVariant bookNo = result.value(row, QStringLiteral("bm_bookno"));
            QCOMPARE(bookNo.isNull(), code % 7 == 0);
            if (code % 7)
                QCOMPARE(bookNo.toString(), QStringLiteral("K%1").arg(code));
        }
    }

    void linkLostBetweenBatches()
    {
        OPAC_REQUIRE_POSTGRES();
        LibConnection connection;
        connection.open(demoSource(QStringLiteral("postgresql")));
        StreamConnection session(connection);
        SearchResultModel result;
        QSignalSpy failed(&result, &CatalogueGridModel::readFailed);
        const QStringList lines = statement(connection, books());
        const QList<QVariantList> expected = expectedRows(connection, result, lines);
        QVERIFY(expected.size() > 2 * StreamConnection::kBatchRows);
        result.open(session, lines);
        QCOMPARE(result.rowCount(), CatalogueGridModel::kFirstRows);

        // The server ends the result's session, as a restart at night would.
        QSqlQuery kill = connection.exec({QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity"
                                                         " where datname=current_database() and pid<>pg_backend_pid()")},
                                         true);
        while (kill.next()) {
        }
        result.fetchAll();
        QCOMPARE(failed.size(), 1);
        QVERIFY(!failed.first().first().toString().isEmpty());
        QVERIFY(result.rowCount() < expected.size());
        QVERIFY(!result.canFetchMore());

        // The next search opens the session again and reads the whole result.
        result.open(session, lines);
        result.fetchAll();
        compareRows(result, expected);
        QCOMPARE(failed.size(), 1);
    }
};

QTEST_MAIN(TestResultStream)
#include "tst_resultstream.moc"
