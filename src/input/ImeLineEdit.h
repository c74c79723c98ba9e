#pragma once

#include <QLineEdit>

class InputMethods;

// A single-line field that decides whether the system input method may work
// in it. Closed: the field answers the framework's ImEnabled query with false,
// so no input method attaches to it (fcitx5 and IBus still commit into a
// plain QLineEdit with WA_InputMethodEnabled cleared). Commits sent to the
// field directly, as the on-screen pinyin strip sends its characters, still
// land. Open: it takes input-method text, and its named input method is
// brought in while it has the focus. Until a mode is set, and until the
// window hands it the system's input methods, the field behaves as a plain
// QLineEdit and asks nothing of the platform.
class ImeLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum class Mode { Unset, Open, Closed };

    // The nine fields of the station (seven criteria, operator code and
    // password) are these. No search value or login runs to more than a few
    // hundred characters, and a pasted megabyte costs the server minutes.
    static constexpr int kMaxLength = 256;

    explicit ImeLineEdit(QWidget *parent = nullptr);

    // The system's input methods the field asks (null: none), owned by
    // whoever made the window.
    void setInputMethods(InputMethods *layer) { m_inputMethods = layer; }

    Mode imeMode() const { return m_mode; }
    QString imeName() const { return m_name; }
    // Takes effect now for what the field answers; the platform's input
    // method follows the next time the field gains the focus.
    void setIme(Mode mode, const QString &name);

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    InputMethods *m_inputMethods = nullptr;
    Mode m_mode = Mode::Unset;
    QString m_name;
};
