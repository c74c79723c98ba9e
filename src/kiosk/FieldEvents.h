#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <utility>

class QKeyEvent;
class QLineEdit;
class QWidget;

// The window's filter on its fields: a field left runs its exit handler, a
// field reached by Tab or a shortcut keeps its caret, and the media-type box
// may refuse a key. Focus-out events are sent while the focus moves, so an
// exit handler has run before the call that moved the focus returns.
class FieldEvents : public QObject
{
    Q_OBJECT

public:
    explicit FieldEvents(QObject *parent = nullptr);

    // Key presses in the box go to the handler first; it returns true to
    // swallow the key.
    void watchKeys(QWidget *box, std::function<bool(QKeyEvent *)> handler);
    void watchField(QLineEdit *field, std::function<void()> onExit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_keyBox = nullptr;
    std::function<bool(QKeyEvent *)> m_keyHandler;
    QList<std::pair<QLineEdit *, std::function<void()>>> m_fields;
};
