/*
 * Gives every QLineEdit an accessible interface that answers text, selection, caret and editing
 * requests by reading and driving the line edit directly. install() registers a factory once, and
 * Qt then asks that factory for an interface for each object. Offset queries go from
 * textAt/Before/AfterOffset to pieceText, which reads the current text and uses the static piece()
 * to turn QTextBoundaryFinder boundaries into begin and end offsets. When the echo mode is
 * anything but Normal, reads of the text, its length, character rectangles and offsets come back
 * empty, while edits still pass through setText and its validator.
 */
#include "LineEditAccessible.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <vector>

namespace {

// Anything that is not a QLineEdit gets null here, so only line edits receive this interface.
QAccessibleInterface *lineEditFactory(const QString &, QObject *object)
{
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return new LineEditAccessible(edit);
    return nullptr;
}

// Where the pieces of the text meet: 0, every boundary that starts or ends
// an item (every grapheme boundary for characters), and the end.
std::vector<int> pieceBounds(const QString &text, QTextBoundaryFinder::BoundaryType type)
{
    // Starting with 0 means the first piece always begins at the start of the text, whatever the
    // first boundary found is.
    std::vector<int> bounds{0};
    QTextBoundaryFinder finder(type, text);
    finder.toStart();
    // toNextBoundary() returns -1 past the end; every step moves forward, so
    // the walk ends after at most one step per character.
    for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        // For words and sentences, only boundaries flagged as starting or ending an item count. In
        // "ab cd" the word boundaries 2 and 3 both count, which gives 0, 2, 3, 5, so the blank
        // becomes a piece of its own.
        const bool itemEdge = type == QTextBoundaryFinder::Grapheme
                              || (finder.boundaryReasons()
                                  & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
        // The at > back() test keeps the list strictly rising, so no piece is ever empty.
        if ((itemEdge || at == text.size()) && at > bounds.back())
            bounds.push_back(at);
    }
    // Makes the last bound the end of the text, so the pieces cover the whole text with no gap.
    if (bounds.back() != text.size())
        bounds.push_back(int(text.size()));
    return bounds;
}

} // namespace

LineEditAccessible::LineEditAccessible(QLineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

QLineEdit *LineEditAccessible::lineEdit() const
{
    // The static cast holds because the factory builds this class only for QLineEdit objects.
    return static_cast<QLineEdit *>(widget());
}

bool LineEditAccessible::hidesText() const
{
    // Password, NoEcho and PasswordEchoOnEdit all count as hidden, even while the user is typing.
    return lineEdit()->echoMode() != QLineEdit::Normal;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Assistive tools get the text and editable-text interfaces of this same object; any other
    // interface type goes to the widget base.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) {
        if (hidesText())
            return QString();
        return lineEdit()->text();
    }
    // The name: the accessible name, or else the buddy label's text.
    QString str = QAccessibleWidget::text(t);
    // A field with no name falls back to its placeholder text, unless the field hides its text.
    if (t == QAccessible::Name && str.isEmpty() && !hidesText())
        str = lineEdit()->placeholderText();
    return str;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // Value writes to a read-only field are ignored without any signal.
    if (lineEdit()->isReadOnly())
        return;
    QString fixed = text;
    int cursor = 0;
    // The validator first gets to fix up the text. If the result still validates as Invalid the
    // write is dropped, while Intermediate and Acceptable texts are set.
    if (const QValidator *validator = lineEdit()->validator())
        validator->fixup(fixed);
    if (lineEdit()->validator() && lineEdit()->validator()->validate(fixed, cursor) == QValidator::Invalid)
        return;
    lineEdit()->setText(fixed);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Editable and readOnly always come out as opposites.
    s.editable = !lineEdit()->isReadOnly();
    s.readOnly = lineEdit()->isReadOnly();
    s.passwordEdit = hidesText();
    s.selectableText = !hidesText();
    // The field counts as focusable if the base says so or if it accepts focus in any way.
    s.focusable = s.focusable || lineEdit()->focusPolicy() != Qt::NoFocus;
    return s;
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit holds at most one selection, so only index 0 can report one; any other index
    // gets 0, 0.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + int(lineEdit()->selectedText().size());
}

int LineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // Adding a selection replaces the existing one, since a line edit can hold only one.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int size = int(lineEdit()->text().size());
    // Clamping keeps both offsets inside the text, so 2..99 on a 5-character text becomes 2..5.
    startOffset = qBound(0, startOffset, size);
    endOffset = qBound(0, endOffset, size);
    lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // Hidden text and reversed ranges give an empty string, and mid() stops at the end of the
    // text.
    if (hidesText() || startOffset > endOffset)
        return QString();
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

std::pair<int, int> LineEditAccessible::piece(const QString &text, int offset, QAccessible::TextBoundaryType boundaryType,
                                              int step)
{
    const int size = int(text.size());
    if (offset == -1) // the end, as AT-SPI asks for it
        offset = size;
    // An empty text, or an offset beyond either end, has no piece.
    if (text.isEmpty() || offset < 0 || offset > size)
        return {-1, -1};

    std::vector<int> bounds;
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        bounds = pieceBounds(text, QTextBoundaryFinder::Grapheme);
        break;
    case QAccessible::WordBoundary:
        bounds = pieceBounds(text, QTextBoundaryFinder::Word);
        break;
    case QAccessible::SentenceBoundary:
        bounds = pieceBounds(text, QTextBoundaryFinder::Sentence);
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        // One line, one paragraph: the whole text.
        bounds = {0, size};
        break;
    }
    // The piece that holds the offset; at the end of the text the last one,
    // but there is no character at the end.
    int index = 0;
    const int pieces = int(bounds.size()) - 1;
    if (offset == size) {
        if (boundaryType == QAccessible::CharBoundary && step == 0)
            return {-1, -1};
        // At the end of the text, characters start from index pieces, one past the last, so step
        // -1 gives the last character and step 1 gives nothing. Other types start from the last
        // piece: in "ab cd", word offset 5 gives index 2, which is 3..5, "cd".
        index = boundaryType == QAccessible::CharBoundary ? pieces : pieces - 1;
    } else {
        // A linear scan for the last bound at or before the offset: offset 2 in "ab cd" stops at
        // index 1, the blank 2..3.
        while (index + 1 < pieces && bounds[size_t(index + 1)] <= offset)
            ++index;
    }
    index += step;
    // Stepping before the first piece or past the last one gives no piece.
    if (index < 0 || index >= pieces)
        return {-1, -1};
    return {bounds[size_t(index)], bounds[size_t(index + 1)]};
}

QString LineEditAccessible::pieceText(int offset, QAccessible::TextBoundaryType boundaryType, int step, int *startOffset,
                                      int *endOffset) const
{
    *startOffset = *endOffset = -1;
    // A hidden field answers every offset query with no text and offsets of -1.
    if (hidesText())
        return QString();
    const QString txt = lineEdit()->text();
    // The text is read once, so the offsets and the returned substring come from the same string.
    const auto [begin, end] = piece(txt, offset, boundaryType, step);
    if (begin < 0)
        return QString();
    *startOffset = begin;
    *endOffset = end;
    return txt.mid(begin, end - begin);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                             int *endOffset) const
{
    return pieceText(offset, boundaryType, -1, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                            int *endOffset) const
{
    return pieceText(offset, boundaryType, 1, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    return pieceText(offset, boundaryType, 0, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const
{
    // A password field's length is part of what it hides.
    return hidesText() ? 0 : int(lineEdit()->text().size());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    if (hidesText())
        return QRect();
    QLineEdit *edit = lineEdit();
    const QString txt = edit->text();
    // Only real characters have a rectangle; the end of the text has none.
    if (offset < 0 || offset >= txt.size())
        return QRect();
    // Where the line edit draws its text: its contents, less the frame the
    // style puts round them.
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QFontMetrics metrics = edit->fontMetrics();
    // The horizontal scroll comes from the caret. The centre of the caret rectangle reported to
    // input methods, less the advance of the text before the caret, gives the x where the text
    // starts, whether it is scrolled or not.
    const int scroll = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x()
                       - metrics.horizontalAdvance(txt.left(edit->cursorPosition()));
    const int x = scroll + metrics.horizontalAdvance(txt.left(offset));
    // The character is centred vertically in the contents rectangle at the font's height, then
    // mapped to global screen coordinates.
    const QRect local(x, contents.top() + (contents.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(txt.mid(offset, 1)), metrics.height());
    return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    if (hidesText())
        return -1;
    const QPoint local = lineEdit()->mapFromGlobal(point);
    // Points outside the field's rectangle give -1.
    return lineEdit()->rect().contains(local) ? lineEdit()->cursorPositionAt(local) : -1;
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(endIndex);
    // Only the start matters here: the cursor moves there, and the end index plays no part.
    lineEdit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    QLineEdit *edit = lineEdit();
    if (edit->isReadOnly())
        return;
    const QString old = edit->text();
    startOffset = qBound(0, startOffset, int(old.size()));
    // The end is never allowed before the start: 4..1 on "hello" becomes 4..4, which is a plain
    // insertion.
    endOffset = qBound(startOffset, endOffset, int(old.size()));
    // The edit goes through setText, so the read-only check and the validator apply there too, and
    // an Invalid result leaves the text unchanged.
    setText(QAccessible::Value, old.left(startOffset) + text + old.mid(endOffset));
}

void LineEditAccessible::install()
{
    // A function-local static runs the lambda only on the first call, so the factory is registered
    // once however often install is called.
    static const bool installed = [] {
        QAccessible::installFactory(lineEditFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
