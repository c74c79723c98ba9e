#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The system's input methods, as far as the station uses them: the list of
// the installed ones by display name, and what a field asks of them when it
// gains or loses the focus. The list is read once per process, so an input
// method installed later shows after a restart. Start-up makes the layer
// (makePlatformInputMethods) and hands it to the windows, with the other
// platform services (PlatformServices.h).
class InputMethods
{
public:
    virtual ~InputMethods() = default;

    // Display names, sorted ignoring case; equal names both stay.
    QStringList list();
    // The name of the input method active when the list was read, if that was
    // an input method; empty otherwise.
    QString defaultName();

    // A field with an input-method name other than the default one brings its
    // input method in while it has the focus (or the default one back when
    // the name is no longer installed), and then switches input methods on or
    // off as the field asks. An empty name changes no input method. An open
    // field that ends up with no input method (English input chosen, or a
    // name not installed while a keyboard layout is the default) switches
    // input methods off: the frameworks' "on" would bring in an input method
    // of their own choice, and the reader chose letters.
    // A name is looked up, ignoring case, by display name, then native name,
    // then unique name, so a choice stored under one locale of the framework
    // still resolves under another (fcitx5's "Pinyin" is "拼音" in Chinese,
    // natively "拼音", and "pinyin" by unique name).
    void fieldFocused(bool open, const QString &name);
    void fieldLeft(const QString &name);

    // True while the layer is still bringing the framework to the focused
    // field's state after a focus change (fcitx5 needs a moment for that);
    // keys typed meanwhile may be lost to a switch.
    virtual bool isSettling() const { return false; }

protected:
    struct Entry
    {
        QString id; // what the platform activates by (its unique name)
        QString name; // what the reader sees
        QString nativeName = {}; // the name in the input method's own language, if any
    };
    // The installed input methods, in any order.
    virtual QList<Entry> readInstalled() = 0;
    // The id of the active input method or keyboard layout.
    virtual QString currentId() = 0;
    virtual void activateId(const QString &id) = 0;
    virtual void setOpen(bool open) = 0;
    // Switches input on with the field's input method `id`. Where "on" does
    // not bring a given input method by itself (fcitx5 brings the one it last
    // used, IBus has no "on"), the layer takes the id here.
    virtual void openWith(const QString &id)
    {
        Q_UNUSED(id);
        setOpen(true);
    }

private:
    void ensureRead();
    bool differsFromDefault(const QString &name);
    const Entry *find(const QString &name) const;

    bool m_read = false;
    QList<Entry> m_entries;
    QString m_defaultId;
    QString m_defaultName;
};

// The layer the build chose for this platform; it may still decide on the
// null layer at run time (offscreen, no input-method daemon).
std::unique_ptr<InputMethods> makePlatformInputMethods();
