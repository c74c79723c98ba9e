#pragma once

#include <QString>

// The station's own pictures, compiled in from resources/pictures.qrc and
// drawn by tools/pictures.
namespace Pictures {

inline const QString kSplash = QStringLiteral(":/pictures/splash.jpg");
inline const QString kBack = QStringLiteral(":/pictures/back.jpg");
inline const QString kBanner = QStringLiteral(":/pictures/banner.jpg");
inline const QString kTabFind = QStringLiteral(":/pictures/tab-find.png");
inline const QString kTabList = QStringLiteral(":/pictures/tab-list.png");
inline const QString kTabDetail = QStringLiteral(":/pictures/tab-detail.png");

// Registers the pictures. They live in a static library, whose resource
// object the linker would drop unless something refers to it.
void load();

} // namespace Pictures
