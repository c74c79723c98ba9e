#pragma once

#include <QWidget>

class QLabel;
class QTableView;
class SearchResultModel;

// The result page: the description of the criteria (lbWhere) over the result
// grid (dbgList). When a result with rows opens, its first row becomes
// current at once, so the detail of the first record is loaded with it. The
// grid holds only the rows read so far; a move to the last row (Ctrl+End, the
// scroll bar dragged to its bottom) reads the rest first, a slice at a time
// while the grid goes on painting and "请等待......" shows, so it lands on the
// result's true last row; Escape stops the reading there, with the rows read.
class ResultPage : public QWidget
{
    Q_OBJECT

public:
    explicit ResultPage(SearchResultModel *result, QWidget *parent = nullptr);

    QLabel *lbWhere() const { return m_lbWhere; }
    QTableView *dbgList() const { return m_dbgList; }

    // True while a key held down on the grid repeats (a held arrow key).
    bool keyHeld() const { return m_keyHeld; }

    // "查询条件：" followed by the description.
    void setDescription(const QString &description);

signals:
    // The current row changed (qrMainAfterScroll); also once for the first row
    // when a result with rows opens.
    void currentRowChanged(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where a walk to the end of the result leaves the grid.
    enum class WalkEnd { None, LastRow, Bottom };

    void selectFirstRow();
    void walkEnded();
    void goToLastRow();

    SearchResultModel *m_result;
    QLabel *m_lbWhere;
    QTableView *m_dbgList;
    QLabel *m_lbWait;
    WalkEnd m_walkEnd = WalkEnd::None;
    bool m_keyHeld = false;
    bool m_draggedToEnd = false;
    bool m_firstPaintPending = false;
};
