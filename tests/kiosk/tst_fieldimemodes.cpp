// The input-method modes of the kiosk window's fields without a window: the
// tags, the Chinese-text fields by what the reader is doing, a new default
// input method, and the tip that names it.

#include "input/ImeLineEdit.h"
#include "input/ImeTags.h"
#include "kiosk/FieldImeModes.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(ChineseFieldsIme)
Q_DECLARE_METATYPE(ImeLineEdit::Mode)

namespace {

// A window's fields: two Chinese-text fields (tag 99), a call-number field
// (tag 98), a field without a tag and a plain line edit with tag 99.
struct Fields
{
    QWidget window;
    ImeLineEdit *title = field(ImeTags::kOpen);
    ImeLineEdit *author = field(ImeTags::kOpen);
    ImeLineEdit *callNumber = field(ImeTags::kClosed);
    ImeLineEdit *untagged = field(0);
    QLineEdit *plain = new QLineEdit(&window);

    Fields() { plain->setProperty(ImeTags::kProperty, ImeTags::kOpen); }

    ImeLineEdit *field(int tag)
    {
        auto *edit = new ImeLineEdit(&window);
        if (tag)
            edit->setProperty(ImeTags::kProperty, tag);
        return edit;
    }
    FieldImeModes modes(const QString &name) { return FieldImeModes(&window, {title, author}, name); }
};

} // namespace

class TestFieldImeModes : public QObject
{
    Q_OBJECT

private slots:
    void chineseType_data()
    {
        QTest::addColumn<ChineseFieldsIme>("situation");
        QTest::addColumn<QString>("defaultName");
        QTest::addColumn<ImeLineEdit::Mode>("mode");
        QTest::addColumn<QString>("name");
        using M = ImeLineEdit::Mode;
        QTest::newRow("open with the default")
            << ChineseFieldsIme::Open << u"中文 - 拼音"_qs << M::Open << u"中文 - 拼音"_qs;
        QTest::newRow("open for English input") << ChineseFieldsIme::Open << QString() << M::Open << QString();
        QTest::newRow("closed keeps no name") << ChineseFieldsIme::Closed << u"中文 - 拼音"_qs << M::Closed << QString();
    }

    // Only the Chinese-text fields follow the situation; the others keep
    // what their tags gave them.
    void chineseType()
    {
        QFETCH(ChineseFieldsIme, situation);
        QFETCH(QString, defaultName);
        QFETCH(ImeLineEdit::Mode, mode);
        QFETCH(QString, name);
        Fields f;
        const FieldImeModes modes = f.modes(defaultName);
        modes.applyTags();
        modes.setChineseType(situation);
        for (ImeLineEdit *field : {f.title, f.author}) {
            QCOMPARE(field->imeMode(), mode);
            QCOMPARE(field->imeName(), name);
        }
        QCOMPARE(f.callNumber->imeMode(), ImeLineEdit::Mode::Closed);
        QCOMPARE(f.untagged->imeMode(), ImeLineEdit::Mode::Unset);
    }

    // Every tagged field by its tag; a new default reaches the Chinese-text
    // fields even where the situation had closed them.
    void tagsAndANewDefault()
    {
        Fields f;
        FieldImeModes modes = f.modes(u"旧"_qs);
        modes.applyTags();
        QCOMPARE(f.title->imeMode(), ImeLineEdit::Mode::Open);
        QCOMPARE(f.title->imeName(), u"旧"_qs);
        QCOMPARE(f.callNumber->imeMode(), ImeLineEdit::Mode::Closed);
        QCOMPARE(f.callNumber->imeName(), QString());
        QCOMPARE(f.untagged->imeMode(), ImeLineEdit::Mode::Unset);

        modes.setChineseType(ChineseFieldsIme::Closed);
        modes.setDefaultName(u"新"_qs);
        QCOMPARE(modes.defaultName(), u"新"_qs);
        for (ImeLineEdit *field : {f.title, f.author}) {
            QCOMPARE(field->imeMode(), ImeLineEdit::Mode::Open);
            QCOMPARE(field->imeName(), u"新"_qs);
        }
        QCOMPARE(f.callNumber->imeMode(), ImeLineEdit::Mode::Closed);
    }

    void tip_data()
    {
        QTest::addColumn<QString>("defaultName");
        QTest::addColumn<QString>("tip");
        QTest::newRow("English input") << QString() << u"默认输入法：英文字符输入"_qs;
        QTest::newRow("an input method") << u"中文 - 拼音"_qs << u"默认输入法：中文 - 拼音"_qs;
    }

    void tip()
    {
        QFETCH(QString, defaultName);
        QFETCH(QString, tip);
        Fields f;
        QCOMPARE(f.modes(defaultName).tip(), tip);
    }
};

QTEST_MAIN(TestFieldImeModes)
#include "tst_fieldimemodes.moc"
