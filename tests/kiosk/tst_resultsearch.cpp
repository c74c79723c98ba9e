// The search behind "开始查询(F5)" without a window: the reader's criteria to
// the result and its description against the demo catalogue through ODBC,
// and the wait indication, which is always gone again, also when the search
// fails.

#include "TestEnv.h"

#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "kiosk/ResultSearch.h"
#include "kiosk/WaitIndication.h"
#include "search/CopiesModel.h"
#include "search/FullRecordModel.h"
#include "search/QueryBuilder.h"
#include "search/RecordDetailLoader.h"
#include "search/ResultPage.h"
#include "search/SearchCriteria.h"
#include "search/SearchResultModel.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(ResultSearch::Outcome)

namespace {

// The wait indication as it was while the result was being read.
struct SeenWhileReading
{
    bool timerActive = false;
    bool barShown = false;
    int barPosition = -1;
    bool labelShown = false;
};

} // namespace

class TestResultSearch : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<LibConnection> m_catalogue;
    // What the window holds: the three result sets, the result page and the
    // wait indication's parts.
    std::unique_ptr<SearchResultModel> m_result;
    std::unique_ptr<FullRecordModel> m_record;
    std::unique_ptr<CopiesModel> m_copies;
    std::unique_ptr<ResultPage> m_page;
    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<QProgressBar> m_bar;
    std::unique_ptr<QLabel> m_label;
    std::unique_ptr<ResultSearch> m_search;
    std::optional<SeenWhileReading> m_seen;

    WaitIndication::Parts wait() const { return {m_timer.get(), m_bar.get(), m_label.get()}; }

    void make(LibConnection *catalogue)
    {
        m_result = std::make_unique<SearchResultModel>();
        m_record = std::make_unique<FullRecordModel>();
        m_copies = std::make_unique<CopiesModel>();
        m_page = std::make_unique<ResultPage>(m_result.get());
        m_timer = std::make_unique<QTimer>();
        m_bar = std::make_unique<QProgressBar>();
        m_label = std::make_unique<QLabel>();
        m_bar->hide();
        m_label->hide();
        m_search = std::make_unique<ResultSearch>(catalogue, m_result.get(), m_record.get(), m_copies.get(), m_page.get());
        m_seen.reset();
        // The result resets its rows while it is read.
        connect(m_result.get(), &QAbstractItemModel::modelReset, this, [this] {
            if (!m_result->isOpen())
                return;
            m_seen = SeenWhileReading{m_timer->isActive(), !m_bar->isHidden(), m_bar->value(), !m_label->isHidden()};
        });
    }

    // A record of the demo catalogue and its copies open, as after a visit
    // of the detail page.
    void openSomeRecord() { RecordDetailLoader(*m_catalogue, m_record.get(), m_copies.get()).reload(1); }

    void verifyWaitGone()
    {
        QVERIFY(!m_timer->isActive());
        QVERIFY(m_bar->isHidden());
        QVERIFY(m_label->isHidden());
    }

    void verifyAllClosed()
    {
        QVERIFY(!m_result->isOpen());
        QVERIFY(!m_record->hasRecord());
        QVERIFY(!m_copies->isOpen());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestEnv::useOdbcConfig(m_dir);
    }

    void init()
    {
        m_catalogue = std::make_unique<LibConnection>();
        m_catalogue->open(ConnectionParams());
        make(m_catalogue.get());
    }

    void cleanup()
    {
        // The search's session goes before the station's connection.
        m_search.reset();
        m_catalogue.reset();
    }

    // `rows`: whether the result has rows (-1: nothing was read).
    void search_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("media");
        QTest::addColumn<ResultSearch::Outcome>("outcome");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("description");
        using O = ResultSearch::Outcome;
        QTest::newRow("found") << u"红楼梦"_qs << u"全部"_qs << O::Opened << 1 << u"查询条件：(题名 包含 红楼梦)"_qs;
        QTest::newRow("nothing found") << u"没有这样的书名"_qs << u"全部"_qs << O::Opened << 0
                                       << u"查询条件：(题名 包含 没有这样的书名)"_qs + QueryBuilder::kNothingFound;
        QTest::newRow("no criterion") << QString() << u"全部"_qs << O::NoCriterion << -1 << QString();
        QTest::newRow("blanks are no criterion") << u"   "_qs << QString() << O::NoCriterion << -1 << QString();
    }

    void search()
    {
        QFETCH(QString, title);
        QFETCH(QString, media);
        QFETCH(ResultSearch::Outcome, outcome);
        QFETCH(int, rows);
        QFETCH(QString, description);
        openSomeRecord();
        QVERIFY(m_record->hasRecord());
        SearchCriteria criteria;
        criteria.title = title;
        criteria.mediaLine = media;

        QCOMPARE(m_search->run(criteria, wait()), outcome);
        verifyWaitGone();
        // The record of an earlier search is gone whatever the outcome.
        QVERIFY(!m_record->hasRecord());
        QVERIFY(!m_copies->isOpen());
        if (rows < 0) {
            QVERIFY(!m_result->isOpen());
            QVERIFY(!m_seen);
            return;
        }
        QVERIFY(m_result->isOpen());
        QCOMPARE(m_result->rowCount() > 0, rows > 0);
        QCOMPARE(m_page->lbWhere()->text(), description);
        // While the result was read, the wait indication showed from its start.
        QVERIFY(m_seen);
        QVERIFY(m_seen->timerActive);
        QVERIFY(m_seen->barShown);
        QCOMPARE(m_seen->barPosition, WaitIndication::kStartPosition);
        QVERIFY(m_seen->labelShown);
    }

    // A later search without a criterion leaves the earlier description, and
    // clear() leaves nothing.
    void clearForgetsTheSearch()
    {
        SearchCriteria criteria;
        criteria.title = u"红楼梦"_qs;
        QCOMPARE(m_search->run(criteria, wait()), ResultSearch::Outcome::Opened);
        const QString description = m_page->lbWhere()->text();
        QCOMPARE(m_search->run(SearchCriteria(), wait()), ResultSearch::Outcome::NoCriterion);
        QCOMPARE(m_page->lbWhere()->text(), description);
        QVERIFY(m_search->run(criteria, wait()) == ResultSearch::Outcome::Opened);
        openSomeRecord();
        m_search->clear();
        verifyAllClosed();
        QCOMPARE(m_page->lbWhere()->text(), u"查询条件："_qs);
    }

    // A statement the catalogue refuses: the error reaches the caller, the
    // wait indication is gone and nothing stays open.
    void failedSearchEndsTheWait()
    {
        const QString file = m_dir.filePath(u"broken.db"_qs);
        QVERIFY(TestEnv::addSqliteCatalogueCopy(file, u"LibBroken"_qs, u"drop table lib_bianma;"_qs));
        m_search.reset();
        m_catalogue.reset();
        m_catalogue = std::make_unique<LibConnection>();
        ConnectionParams params;
        params.alias = u"LibBroken"_qs;
        m_catalogue->open(params);
        make(m_catalogue.get());

        SearchCriteria criteria;
        criteria.title = u"红楼梦"_qs;
        QVERIFY_THROWS_EXCEPTION(OpacError, m_search->run(criteria, wait()));
        verifyWaitGone();
        verifyAllClosed();
    }

    // Without a connection, whether anything was asked is still known; a
    // search fails as one without a connection, before any wait shows.
    void withoutConnection()
    {
        m_search.reset();
        make(nullptr);
        QCOMPARE(m_search->run(SearchCriteria(), wait()), ResultSearch::Outcome::NoCriterion);
        SearchCriteria criteria;
        criteria.title = u"红楼梦"_qs;
        try {
            m_search->run(criteria, wait());
            QFAIL("a search without a connection succeeded");
        } catch (const OpacError &e) {
            QCOMPARE(e.cause(), OpacError::Cause::NoConnection);
        }
        QVERIFY(!m_seen);
        verifyWaitGone();
    }

    // The guard itself: an error of any kind inside it still ends the wait.
    void waitIndicationEndsOnAnyError()
    {
        m_timer->stop();
        try {
            const WaitIndication waiting(wait());
            QVERIFY(m_timer->isActive());
            QVERIFY(!m_bar->isHidden());
            QVERIFY(!m_label->isHidden());
            throw std::runtime_error("not a database error");
        } catch (const std::runtime_error &) {
        }
        verifyWaitGone();
    }
};

QTEST_MAIN(TestResultSearch)
#include "tst_resultsearch.moc"
