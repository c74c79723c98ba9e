#include "TestEnv.h"

#include "data/ConnectionParams.h"
#include "data/LibConnection.h"
#include "search/SearchResultModel.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Values of every length a catalogue field can hold, read through ODBC (the
// SQLite driver, as the station reads the demo catalogue) into the result
// model. A row keeps each field's length in two bytes, so a value of up to
// 65,534 UTF-8 bytes must come back whole; a longer one is cut, and then only
// at a character boundary, and the fields after it keep their own text.
class TestGridModelValues : public QObject
{
    Q_OBJECT

private:
    // The most UTF-8 bytes a field keeps (one length value marks a null).
    static constexpr qsizetype kKept = 0xFFFF - 1;

    struct Case
    {
        const char *name;
        QVariant value; // a null QVariant stores SQL null
    };

    QTemporaryDir m_dir;
    QList<Case> m_cases;

    static QString repeated(const QString &unit, qsizetype times) { return unit.repeated(times); }

    static QList<Case> cases()
    {
        const QString han = QStringLiteral("书"); // three UTF-8 bytes
        const QString emoji = QStringLiteral("😀"); // four UTF-8 bytes, two UTF-16 units
        return {
            {"null", QVariant(QMetaType::fromType<QString>())},
            {"empty", QStringLiteral("")},
            {"255 bytes", repeated(QStringLiteral("a"), 255)},
            {"256 bytes", repeated(QStringLiteral("a"), 256)},
            {"255 bytes of Chinese", repeated(han, 85)},
            {"256 bytes, Chinese then one letter", repeated(han, 85) + QLatin1Char('b')},
            {"65,534 bytes: the longest kept", repeated(QStringLiteral("a"), kKept)},
            {"65,535 bytes", repeated(QStringLiteral("a"), 65535)},
            {"65,536 bytes", repeated(QStringLiteral("a"), 65536)},
            {"65,535 bytes of Chinese", repeated(han, 21845)},
            {"65,536 bytes: the limit inside a character", QLatin1Char('x') + repeated(han, 21845)},
            {"over-long, four-byte characters", repeated(emoji, 20000)},
            {"over-long, four-byte characters from an odd byte", QLatin1Char('y') + repeated(emoji, 20000)},
            {"over-long, 200,000 bytes", repeated(QStringLiteral("z"), 200000)},
        };
    }

    // What the row must hold for `stored`: the whole value when its UTF-8
    // fits, else its longest prefix of whole characters that does.
    static QString expectedKept(const QString &stored)
    {
        QString kept;
        qsizetype bytes = 0;
        for (qsizetype i = 0; i < stored.size();) {
            const qsizetype units = stored.at(i).isHighSurrogate() ? 2 : 1;
            const qsizetype add = QStringView(stored).mid(i, units).toUtf8().size();
            if (bytes + add > kKept)
                break;
            kept += QStringView(stored).mid(i, units);
            bytes += add;
            i += units;
        }
        return kept;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cases = cases();
        const QString file = m_dir.filePath(QStringLiteral("values.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            db.setDatabaseName(file);
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("create table grid_values (id integer primary key, before_value text, "
                                          "value text, twin text, after_value text)")));
            QVERIFY(q.prepare(QStringLiteral("insert into grid_values values (?, ?, ?, ?, ?)")));
            for (qsizetype i = 0; i < m_cases.size(); ++i) {
                q.addBindValue(int(i));
                q.addBindValue(QStringLiteral("前%1").arg(i));
                q.addBindValue(m_cases.at(i).value);
                q.addBindValue(m_cases.at(i).value);
                q.addBindValue(QStringLiteral("后%1").arg(i));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        TestEnv::useOdbcConfig(m_dir, file, QStringLiteral("LibGridValues"));
    }

    void valuesComeBackWholeOrCutAtACharacter_data()
    {
        // The value and its twin stand as the title and subtitle, between the
        // call number and the author, which must come back untouched.
        const QString select = QStringLiteral("select id as bm_code, before_value as bm_bookno, value as bm_name, "
                                              "twin as bm_namefu, after_value as bm_author from grid_values ");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("throughOdbc");
        QTest::newRow("every value, in order") << select + QStringLiteral("order by id") << true;
        // The other way round: a long field read after a short one.
        QTest::newRow("every value, backwards") << select + QStringLiteral("order by id desc") << true;
        // A query of another driver goes through QtSql's values, not the
        // ODBC reader: its rows must be kept alike.
        QTest::newRow("through Qt's SQLite driver") << select + QStringLiteral("order by id") << false;
    }

    void valuesComeBackWholeOrCutAtACharacter()
    {
        QFETCH(QString, statement);
        QFETCH(bool, throughOdbc);
        ConnectionParams params;
        params.alias = QStringLiteral("LibGridValues");
        LibConnection connection;
        SearchResultModel model;
        if (throughOdbc) {
            connection.open(params);
            model.open(connection, {statement});
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("values.db")));
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery query(db);
            query.setForwardOnly(true);
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
            model.open(std::move(query));
        }
        QCOMPARE(model.rowCount(), m_cases.size());

        const int titleColumn = 1;
        for (int row = 0; row < model.rowCount(); ++row) {
            const qint64 i = model.codeAt(row).value_or(-1);
            QVERIFY(i >= 0 && i < m_cases.size());
            const Case &c = m_cases.at(i);
            const QString expected = c.value.isNull() ? QString() : expectedKept(c.value.toString());
            for (const QString &field : {QStringLiteral("bm_name"), QStringLiteral("bm_namefu")}) {
                const QVariant got = model.value(row, field);
                const QString text = got.toString();
                QVERIFY2(got.isNull() == c.value.isNull(),
                         qPrintable(QStringLiteral("%1, %2: null %3").arg(QLatin1String(c.name), field).arg(got.isNull())));
                QVERIFY2(text == expected,
                         qPrintable(QStringLiteral("%1, %2: %3 characters back, %4 expected; %5 UTF-8 bytes")
                                        .arg(QLatin1String(c.name), field)
                                        .arg(text.size())
                                        .arg(expected.size())
                                        .arg(text.toUtf8().size())));
            }
            // What the grid shows is the same text.
            QCOMPARE(model.index(row, titleColumn).data().toString(), expected);
            QCOMPARE(model.value(row, QStringLiteral("bm_bookno")).toString(), QStringLiteral("前%1").arg(i));
            QCOMPARE(model.value(row, QStringLiteral("bm_author")).toString(), QStringLiteral("后%1").arg(i));
        }
    }
};

QTEST_GUILESS_MAIN(TestGridModelValues)
#include "tst_gridmodelvalues.moc"
