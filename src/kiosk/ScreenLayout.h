#pragma once

#include <QSize>

struct CriteriaPageUi;
struct ExitBoxUi;
struct SearchScreenUi;
struct StartScreenUi;

// The kiosk window's controls where KioskLayout puts them for a client area of
// `client`, on both screens, whichever is showing.
namespace ScreenLayout {

void apply(QSize client, StartScreenUi &start, SearchScreenUi &search, CriteriaPageUi &criteria, ExitBoxUi &exitBox);

} // namespace ScreenLayout
