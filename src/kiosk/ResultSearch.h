#pragma once

#include "WaitIndication.h"

#include <memory>

class CopiesModel;
class FullRecordModel;
class LibConnection;
class ResultPage;
class SearchResultModel;
class StreamConnection;
struct SearchCriteria;

// The search behind "开始查询(F5)": from the reader's criteria to the result
// grid with its description. The result is read on a session of its own beside
// the station's connection, made at the first search; the record and copies
// of its rows are read elsewhere.
class ResultSearch
{
public:
    enum class Outcome {
        NoCriterion, // nothing was asked: the reader is told so, nothing is read
        Opened, // the result is open, possibly without rows
    };

    // `catalogue` may be null: a search then fails as one without a connection.
    ResultSearch(LibConnection *catalogue, SearchResultModel *result, FullRecordModel *record, CopiesModel *copies,
                 ResultPage *page);
    // The result's statement goes before its session does.
    ~ResultSearch();
    ResultSearch(const ResultSearch &) = delete;
    ResultSearch &operator=(const ResultSearch &) = delete;

    // The grids and the record go empty at once, whatever happens next. With a
    // criterion the result opens while `wait` shows, and the page describes
    // it. Throws OpacError when there is no connection or the statement fails;
    // the wait indication is gone by then.
    Outcome run(const SearchCriteria &criteria, const WaitIndication::Parts &wait);
    // No result, no record, no description: as before the first search.
    void clear();

private:
    void closeAll();
    StreamConnection &session();

    LibConnection *const m_catalogue;
    SearchResultModel *const m_result;
    FullRecordModel *const m_record;
    CopiesModel *const m_copies;
    ResultPage *const m_page;
    std::unique_ptr<StreamConnection> m_session;
};
