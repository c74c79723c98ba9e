/*
 * Holds non-owning pointers to the catalogue, the three models and the result page, and owns one
 * session that is made at the first search and reused afterwards. `run` empties the models, checks
 * the criteria, gets the session, opens the result under the wait indication and describes it.
 * `clear` empties the same models and the description.
 */
#include "ResultSearch.h"

#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "data/StreamConnection.h"
#include "search/CopiesModel.h"
#include "search/FullRecordModel.h"
#include "search/QueryBuilder.h"
#include "search/ResultPage.h"
#include "search/SearchResultModel.h"

ResultSearch::ResultSearch(LibConnection *catalogue, SearchResultModel *result, FullRecordModel *record, CopiesModel *copies,
                           ResultPage *page)
    : m_catalogue(catalogue)
    , m_result(result)
    , m_record(record)
    , m_copies(copies)
    , m_page(page)
{
}

ResultSearch::~ResultSearch()
{
    // `m_session` is destroyed only after this body has run, so the result's statement is closed
    // first.
    m_result->close();
}

ResultSearch::Outcome ResultSearch::run(const SearchCriteria &criteria, const WaitIndication::Parts &wait)
{
    closeAll();
    // Whether anything was asked does not depend on the server.
    const QueryBuilder builder(criteria, m_catalogue ? m_catalogue->dialect() : Dialect());
    if (!builder.hasCriterion())
        return Outcome::NoCriterion;
    // The session is fetched before the wait indication appears, so a missing connection throws
    // without ever showing it.
    StreamConnection &result = session();
    {
        // The indication is removed when this block ends, including when `open` throws.
        const WaitIndication waiting(wait);
        m_result->open(result, builder.statementLines());
        m_page->setDescription(builder.resultDescription(m_result->rowCount() > 0));
    }
    return Outcome::Opened;
}

void ResultSearch::clear()
{
    closeAll();
    m_page->setDescription(QString());
}

void ResultSearch::closeAll()
{
    m_result->close();
    m_record->close();
    m_copies->close();
}

StreamConnection &ResultSearch::session()
{
    if (!m_catalogue)
        throw OpacError::connectionNotOpen();
    // Only the first search creates the session; later ones reuse it.
    if (!m_session)
        m_session = std::make_unique<StreamConnection>(*m_catalogue);
    return *m_session;
}
