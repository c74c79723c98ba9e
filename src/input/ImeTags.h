#pragma once

#include <QObject>
#include <QString>

// A component's "tag" property asks for an input-method mode: 99 the default
// input method on, 98 input methods off. Other tags are left alone.
namespace ImeTags {
inline constexpr int kOpen = 99;
inline constexpr int kClosed = 98;
inline constexpr char kProperty[] = "tag";
} // namespace ImeTags

// Sets an ImeLineEdit's mode and name from its tag (tag 99 gets `defaultIme`,
// the default input method's name); anything else is not touched.
void ApplyImeByTag(QObject *component, const QString &defaultIme);
