#include "Pictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function and must not be used inside a namespace.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace Pictures {

void load()
{
    static const bool once = (initPictures(), true);
    Q_UNUSED(once);
}

} // namespace Pictures
