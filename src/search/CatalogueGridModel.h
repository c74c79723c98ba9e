#pragma once

#include <QList>
#include <QSqlQueryModel>
#include <QStringList>

#include <optional>

class LibConnection;

// A read-only result shown in a grid: the grid's columns, in their own order,
// picked by field name from the statement's columns, each with its heading,
// display format and alignments. Fields the grid does not show (the record
// key) stay readable by name.
class CatalogueGridModel : public QSqlQueryModel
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

    // Closes the result, runs the statement through the one connection and
    // shows it. Throws OpacError; the grid is empty then.
    void open(LibConnection &connection, const QStringList &lines);
    void close();
    bool isOpen() const;

    // A field of a row by name, as the server sent it; invalid past the end.
    QVariant value(int row, const QString &field) const;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    CatalogueGridModel(QList<Column> columns, QObject *parent);

private:
    QList<Column> m_columns;
};
