#include "platform/WindowHints.h"

namespace WindowHints {

void keepOutOfTaskbar(QWindow *)
{
}

} // namespace WindowHints
