#pragma once

#include <QtGlobal>

class CopiesModel;
class FullRecordModel;
class LibConnection;
class SearchResultModel;

// Reloads the full record and the copies of one catalogue record through the
// one connection, whenever the result's current row changes. Nothing is
// cached: each change costs the two statements.
class RecordDetailLoader
{
public:
    RecordDetailLoader(LibConnection &connection, FullRecordModel *record, CopiesModel *copies);

    // qrMainAfterScroll: nothing past the last row or for a row without a key.
    void reloadForRow(const SearchResultModel &result, int row);
    // Throws OpacError. A failing full record leaves the previous record's
    // copies shown; a failing copies statement leaves the copies empty.
    void reload(qint64 code);
    void clear();

private:
    LibConnection &m_connection;
    FullRecordModel *m_record;
    CopiesModel *m_copies;
};
