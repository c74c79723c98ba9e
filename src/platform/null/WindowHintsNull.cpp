#include "platform/WindowHints.h"

namespace {

// No window manager hint to give.
class WindowHintsNull : public WindowHints
{
public:
    void keepOutOfTaskbar(QWindow *) override {}
};

} // namespace

std::unique_ptr<WindowHints> makePlatformWindowHints()
{
    return std::make_unique<WindowHintsNull>();
}
