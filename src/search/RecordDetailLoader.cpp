/*
 * Loads the detail of one record: reloadForRow turns a result row into its key, reload uses the
 * connection's dialect to open the full record and then the copies, and clear closes both models.
 */
#include "RecordDetailLoader.h"

#include "CatalogueStatements.h"
#include "CopiesModel.h"
#include "FullRecordModel.h"
#include "SearchResultModel.h"
#include "data/LibConnection.h"

RecordDetailLoader::RecordDetailLoader(LibConnection &connection, FullRecordModel *record, CopiesModel *copies)
    : m_connection(connection)
    , m_record(record)
    , m_copies(copies)
{
}

void RecordDetailLoader::reloadForRow(const SearchResultModel &result, int row)
{
    if (const auto code = result.codeAt(row))
        reload(*code);
}

void RecordDetailLoader::reload(qint64 code)
{
    const CatalogueStatements sql(m_connection.dialect());
    m_record->open(m_connection, sql.fullRecord(code));
    m_copies->open(m_connection, sql.copies(code));
}

void RecordDetailLoader::clear()
{
    m_record->close();
    m_copies->close();
}
