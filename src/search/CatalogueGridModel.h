#pragma once

#include "data/OdbcRowReader.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlQuery>
#include <QStringList>

#include <vector>

class LibConnection;
class QTimer;

// A read-only result shown in a grid: the grid's columns, in their own order,
// picked by field name from the statement's columns, each with its heading,
// display format and alignments. The statement is read forwards a batch at a
// time as the grid asks for rows, and a row keeps only the fields the grid
// shows and the few it names to keep (the record key), not the driver's
// cells.
class CatalogueGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Format { Text, Grouped0, Grouped2, Date };
    struct Column
    {
        QString field;
        QString heading;
        Format format = Format::Text;
        Qt::Alignment cellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        Qt::Alignment headingAlignment = Qt::AlignCenter;
    };

    const QList<Column> &columns() const { return m_columns; }

    // Closes the result, runs the statement through the connection and reads
    // it whole (the small results the detail page shows). Throws OpacError;
    // the grid is empty then.
    void open(LibConnection &connection, const QStringList &lines);
    // A first screen of rows in the grid at 1024x768, read at once; a larger
    // grid asks for its next batch right after its first paint.
    static constexpr int kFirstRows = 40;

    // Shows a query standing before its first row and reads a first screen.
    // Throws OpacError when that read fails; the grid is empty then.
    void open(QSqlQuery query);
    // Empties the grid at once; the rows go back to the system off the
    // user-interface thread.
    void close();
    bool isOpen() const { return m_open; }

    // A field of a row by name, as the server sent it, in text; invalid past
    // the rows read or for a field not kept.
    QVariant value(int row, const QString &field) const;

    // Reads the rest of the result, for a move to its last row.
    void fetchAll();
    // Reads the rest of the result a slice at a time between turns of the
    // event loop, so that the grid paints and keys are seen while a long
    // result is read: walkStarted, rows inserted slice by slice, walkEnded
    // when the last row is read, the walk stopped, or the result closed.
    void walkToEnd();
    // Stops a walk; the rows read so far stay, and the rest can be read later.
    void stopWalk();
    bool isWalking() const { return m_walking; }
    // True once the statement has handed over its last row (or failed).
    bool allRead() const { return !m_query.isActive(); }
    // Time a slice of a walk reads for before the grid gets a turn; 0 reads
    // one small read a slice.
    void setWalkSliceMs(int ms) { m_walkSliceMs = ms; }

    // While held, the grid is told there is nothing more to read (the rows
    // read so far stay, and fetchAll still reads on): a grid shown with its
    // scroll bar at the end of the previous result asks for the next batch
    // before it has painted the first screen.
    void holdBatches(bool held) { m_batchesHeld = held; }
    void setBatchRows(int rows) { m_batchRows = qMax(1, rows); }
    // Rows a round trip brings while a walk reads, where the driver reads
    // blocks through a server cursor (psqlODBC fetches as many rows as a
    // block holds); a first screen is read in smaller ones. Each field of a
    // block has a buffer of its own: past a few hundred rows a block costs
    // memory and saves little, the round trips being no longer what a walk
    // waits for.
    static constexpr int kWalkBlockRows = 250;
    void setWalkBlockRows(int rows) { m_walkBlockRows = qMax(1, rows); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

signals:
    // Reading a later batch failed (the link went down, the server gave up):
    // the rows read so far stay, and the result ends there.
    void readFailed(const QString &message);
    void walkStarted();
    void walkEnded();

protected:
    CatalogueGridModel(QList<Column> columns, QObject *parent, QStringList keptFields = {});

private:
    // Up to `limit` rows (all when negative) appended; false and an error text
    // when the driver failed.
    bool read(int limit, QString *error);
    // Rows read into m_rows from `first` on announced to the views.
    void announceFrom(int first);
    void walkSlice();
    void endWalk();
    // Drops the statement and the rows, inside a reset.
    void releaseRows();
    QVariant field(int row, int slot) const;

    QList<Column> m_columns;
    // The grid's fields, then the kept ones: the slots of a row.
    QStringList m_fields;
    // Statement column of each slot (-1 when the statement lacks it), and the
    // slots in statement column order, which is the order drivers read in.
    std::vector<int> m_source;
    std::vector<int> m_readOrder;
    // A row is its slots' texts in UTF-8, each led by its length in two bytes
    // (kNull for a null), in one array: one allocation a row, and a third
    // smaller than UTF-16 for a catalogue's mix of digits and Chinese.
    std::vector<QByteArray> m_rows;
    QSqlQuery m_query;
    // Reads m_query's rows straight from the driver, where it is an ODBC
    // statement.
    OdbcRowReader m_reader;
    bool m_open = false;
    bool m_batchesHeld = false;
    bool m_walking = false;
    // About ten turns a second: the grid repaints at each, and a paint costs
    // as much as a few hundred rows read.
    int m_walkSliceMs = 80;
    QTimer *m_walkTimer;
    int m_batchRows = 256;
    quint64 m_firstBlockRows = 0;
    int m_walkBlockRows = kWalkBlockRows;
};
