/*
 * Installs Qt's Simplified Chinese catalogue for Qt's own texts. When the catalogue cannot be
 * loaded, it logs the folder it searched and returns false.
 */
#include "QtChinese.h"

#include "data/StationLog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool QtChinese::install()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The application object owns the translator, so it lasts as long as the translations stay in
    // use.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Every text the station takes from Qt is in qtbase.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        qCWarning(lcStation, "Qt's Simplified Chinese translations are missing in %s: standard buttons read in English",
                  qPrintable(folder));
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
