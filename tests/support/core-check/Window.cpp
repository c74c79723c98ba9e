// A core file gone wrong, for the test of the check itself: a widget header of
// its own and a Gui one through a project header.
#include "Painted.h"

#include <QObject>
#include <QWidget>
