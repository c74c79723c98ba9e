#pragma once

#include <QHash>
#include <QWidget>

class CopiesModel;
class FullRecordModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

// The detail page: the full record of the current row in read-only fields
// (grpDetail), and beside it its copies (dbgTiaoMa) with the status legend.
// Both follow their models: a reload shows at once, an empty record empties
// every field. Under the copies, a QR code holds the shelf mark of the copy
// selected in the grid, for the reader to take away; no copy, no code.
class DetailPage : public QWidget
{
    Q_OBJECT

public:
    DetailPage(FullRecordModel *record, CopiesModel *copies, QWidget *parent = nullptr);

    QGroupBox *grpDetail() const { return m_grpDetail; }
    QGroupBox *grpTiaoMa() const { return m_grpTiaoMa; }
    QTableView *dbgTiaoMa() const { return m_dbgTiaoMa; }
    // The single-line field of a column of the full record, null for the
    // summary (a multi-line box, summary()) and unknown columns.
    QLineEdit *field(const QString &column) const { return m_fields.value(column); }
    QPlainTextEdit *summary() const { return m_summary; }
    QLabel *imgShelfCode() const { return m_imgShelfCode; }
    // What the code holds now; empty when no copy is selected.
    QString shelfCodeText() const;

private:
    void showRecord();
    void setupReaderAids(CopiesModel *copies);
    void showShelfCode();
    void widenCopyColumns();

    FullRecordModel *m_record;
    QGroupBox *m_grpDetail;
    QGroupBox *m_grpTiaoMa;
    QTableView *m_dbgTiaoMa;
    QPlainTextEdit *m_summary;
    QHash<QString, QLineEdit *> m_fields;
    CopiesModel *m_copies = nullptr;
    QLabel *m_imgShelfCode = nullptr;
    // What the code on show was made from.
    QString m_shelfCodeText;
    bool m_copiesResetting = false;
};
