#pragma once

#include <QAccessibleWidget>

#include <utility>

class QLineEdit;

// The accessible side of every single-line field of the station. A screen
// reader asks a field for the character, word or sentence at, before or
// after an offset; Qt's own answer for a word or a sentence at the end of the
// text never returns (Qt 6.4), and one such request from an assistive tool
// would hang the whole station. The pieces are found here with a walk that
// always ends. A password field is reported as one and gives out neither its
// text nor its length in characters.
class LineEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *edit);

    void *interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

    // Registers the factory with Qt's accessibility; safe to call repeatedly.
    static void install();

    // The piece of the text (a grapheme, word or sentence with what lies
    // between them, or the whole line) that holds the offset: begin and end,
    // or {-1, -1} when there is none. An offset at the end of the text means
    // the last piece, but for single characters. `step` -1 and 1 give the
    // piece before and after that one.
    static std::pair<int, int> piece(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType,
                                     int step = 0);

private:
    QLineEdit *lineEdit() const;
    bool hidesText() const;
    QString pieceText(int offset, QAccessible::TextBoundaryType boundaryType, int step, int *startOffset,
                      int *endOffset) const;
};
