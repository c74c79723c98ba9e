// The station's text interface for its single-line fields: every piece a
// screen reader may ask for comes back, at the end of the text too, and a
// password field gives away neither its text nor its length.

#include "controls/LineEditAccessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

// Every test queries plain QLineEdit widgets and relies on install, run once in initTestCase,
// having made the station's interface the one returned for them.
class TestLineEditAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LineEditAccessible::install(); }

    // Each row asks for the pieces before, at and after an offset for one boundary kind; an empty
    // string means there is nothing there.
    void pieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("after");
        const int word = QAccessible::WordBoundary;
        const int sentence = QAccessible::SentenceBoundary;
        const int chr = QAccessible::CharBoundary;
        const int line = QAccessible::LineBoundary;
        // The requests that never returned: a word or sentence at the end.
        QTest::newRow("word at the end") << "red star" << 8 << word << " "
                                         << "star"
                                         << "";
        // After a trailing blank, the piece at the end is the blank itself and the piece before it
        // is the word.
        QTest::newRow("word at the end, after a blank") << "red star " << 9 << word << "star"
                                                        << " "
                                                        << "";
        QTest::newRow("sentence at the end") << "One. Two." << 9 << sentence << "One. "
                                             << "Two."
                                             << "";
        // Offset -1 gives the same three pieces as offset 8 in the first row, the end of the text.
        QTest::newRow("word at the end, -1") << "red star" << -1 << word << " "
                                             << "star"
                                             << "";
        // The three characters come back as one word, with nothing before or after.
        QTest::newRow("Chinese word at the end")
            << QStringLiteral("红楼梦") << 3 << word << "" << QStringLiteral("红楼梦") << "";
        // The hyphens split the number, so the last word is the single digit after the last
        // hyphen.
        QTest::newRow("ISBN at the end") << "978-7-02-000220-7" << 17 << word << "-"
                                         << "7"
                                         << "";
        // Inside the text, as Qt answers it.
        QTest::newRow("word in the middle") << "red star dust" << 5 << word << " "
                                            << "star"
                                            << " ";
        QTest::newRow("word at the start") << "red star" << 0 << word << ""
                                           << "red"
                                           << " ";
        QTest::newRow("character") << "abc" << 1 << chr << "a"
                                   << "b"
                                   << "c";
        // At the end there is no character at the offset; the piece before is the last character.
        QTest::newRow("character at the end") << "abc" << 3 << chr << "c"
                                              << ""
                                              << "";
        QTest::newRow("line") << "red star" << 8 << line << ""
                              << "red star"
                              << "";
        // Empty text gives three empty pieces rather than failing.
        QTest::newRow("empty text") << "" << 0 << word << ""
                                    << ""
                                    << "";
        // An offset past the end also gives three empty pieces.
        QTest::newRow("offset past the end") << "abc" << 4 << word << ""
                                             << ""
                                             << "";
    }

    // For a non-empty piece, start and end must mark exactly that piece in the text; for example,
    // 'star' in 'red star' runs from 4 to 8, and mid(4, 4) gives it back.
    void pieces()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, before);
        QFETCH(QString, at);
        QFETCH(QString, after);
        QLineEdit edit;
        edit.setText(text);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&edit);
        QVERIFY(iface && iface->textInterface());
        QAccessibleTextInterface *t = iface->textInterface();
        const auto type = QAccessible::TextBoundaryType(boundary);
        int start = -2;
        int end = -2;
        QCOMPARE(t->textBeforeOffset(offset, type, &start, &end), before);
        QCOMPARE(t->textAtOffset(offset, type, &start, &end), at);
        if (!at.isEmpty())
            QCOMPARE(text.mid(start, end - start), at);
        QCOMPARE(t->textAfterOffset(offset, type, &start, &end), after);
    }

    // Sweeps offsets from -1 to one past the end, over Chinese, blank-padded, punctuated and
    // percent-wrapped texts, for six boundary kinds. It checks only that each call returns and
    // that textAtOffset reports start no later than end.
    void everyOffsetAndBoundaryAnswers()
    {
        // Any offset a reader's tool may send, on texts of each kind.
        QLineEdit edit;
        QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&edit)->textInterface();
        for (const QString &text : {QStringLiteral("红楼梦 第一回"), QStringLiteral("  a  "), QStringLiteral("A. B! C? "),
                                    QStringLiteral("%计算机%")}) {
            edit.setText(text);
            for (int offset = -1; offset <= text.size() + 1; ++offset) {
                for (auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                  QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                    int start = 0;
                    int end = 0;
                    const QString at = t->textAtOffset(offset, type, &start, &end);
                    QVERIFY(start <= end);
                    // The results of the before and after calls are not compared; the loop only
                    // needs them to come back.
                    t->textBeforeOffset(offset, type, &start, &end);
                    t->textAfterOffset(offset, type, &start, &end);
                }
            }
        }
    }

    // The field must still look like editable text to a reader, but its value, its character count
    // and every piece come back empty, so not even the length of the six characters shows.
    void passwordFieldHidesItsText()
    {
        QLineEdit edit;
        edit.setEchoMode(QLineEdit::Password);
        edit.setText(QStringLiteral("604918"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&edit);
        QVERIFY(iface->state().passwordEdit);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->text(QAccessible::Value).isEmpty());
        QAccessibleTextInterface *t = iface->textInterface();
        QCOMPARE(t->characterCount(), 0);
        QVERIFY(t->text(0, 6).isEmpty());
        int start = 0;
        int end = 0;
        QVERIFY(t->textAtOffset(2, QAccessible::WordBoundary, &start, &end).isEmpty());
        QVERIFY(t->textAtOffset(2, QAccessible::CharBoundary, &start, &end).isEmpty());
    }

    // Edits through the interface reach the widget only while it is writable. Inserting at offset
    // 3 appends; once the field is read-only, deleting all four characters leaves the text
    // unchanged.
    void plainFieldReadsAndEdits()
    {
        QLineEdit edit;
        edit.setText(QStringLiteral("abc"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&edit);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("abc"));
        QVERIFY(!iface->state().passwordEdit);
        QVERIFY(iface->state().editable);
        iface->editableTextInterface()->insertText(3, QStringLiteral("d"));
        QCOMPARE(edit.text(), QStringLiteral("abcd"));
        edit.setReadOnly(true);
        iface->editableTextInterface()->deleteText(0, 4);
        QCOMPARE(edit.text(), QStringLiteral("abcd"));
        QVERIFY(iface->state().readOnly);
    }
};

QTEST_MAIN(TestLineEditAccessible)
#include "tst_lineeditaccessible.moc"
