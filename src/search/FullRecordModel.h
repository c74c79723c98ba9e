#pragma once

#include <QAbstractTableModel>
#include <QSqlRecord>
#include <QStringList>

class LibConnection;

// qrBianMa: the full record of the current row, at most one row, read by the
// detail page's fields.
//
// The row is read from the driver once, column by column in order, and kept.
// A query model would seek the statement again for every field asked, and an
// ODBC statement re-reads every column up to the asked one after a seek.
class FullRecordModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The station shows dates as year-month-day joined by "-".
    static inline const QString kDefaultDateFormat = QStringLiteral("yyyy-MM-dd");

    explicit FullRecordModel(QObject *parent = nullptr);

    // The format of the cataloguing date (QDate's format codes).
    void setDateFormat(const QString &format) { m_dateFormat = format; }
    QString dateFormat() const { return m_dateFormat; }

    // Replaces the record in one reset; a failing statement leaves it empty.
    // Throws OpacError.
    void open(LibConnection &connection, const QStringList &lines);
    void close();
    bool hasRecord() const { return m_hasRecord; }
    // The statement's fields, with the record's values when there is one.
    const QSqlRecord &record() const { return m_record; }

    // A field as the detail page shows it: numbers as plain number text, the
    // cataloguing date in the date format, other fields as sent; empty
    // without a record or for an unknown field.
    QString text(const QString &field) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QSqlRecord m_record;
    bool m_hasRecord = false;
    QString m_dateFormat = kDefaultDateFormat;
};
