#include "FunctionKeys.h"

namespace FunctionKeys {

namespace {

bool isWindowsKey(int key)
{
    // Qt reports the Windows keys as Super on X11 and as Meta on Windows.
    return key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_Meta;
}

} // namespace

Plan plan(int key, Qt::KeyboardModifiers modifiers, Screen screen)
{
    Plan result;
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);

    if (key == Qt::Key_F4 && alt) {
        result.discard = true;
        result.actions = {Action::WarnClose};
        return result;
    }
    // The desktop's own switching and closing combinations; a discarded key
    // matches none of the later steps, so there is nothing more to do.
    if ((key == Qt::Key_Escape && (alt || ctrl)) || ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && alt)
        || isWindowsKey(key)) {
        result.discard = true;
        return result;
    }

    auto onSearch = [&](int wanted, Action action) {
        if (key == wanted && screen == Screen::Search)
            result.actions.append(action);
    };
    onSearch(Qt::Key_F6, Action::TogglePinYin);
    onSearch(Qt::Key_F7, Action::ToggleSeq);
    onSearch(Qt::Key_F9, Action::ClearAll);
    onSearch(Qt::Key_F8, Action::ChooseIme);
    onSearch(Qt::Key_F5, Action::FindBegin);
    onSearch(Qt::Key_F2, Action::ShowCriteria);
    onSearch(Qt::Key_F3, Action::ShowList);
    onSearch(Qt::Key_F4, Action::ShowDetail);
    if (screen == Screen::Start && key == Qt::Key_F1) {
        result.actions.append(Action::Start);
        screen = Screen::Search;
    }
    if (screen == Screen::Start && key == Qt::Key_F12)
        result.actions.append(Action::ExitBoxFromStart);
    else
        onSearch(Qt::Key_F12, Action::ExitButton);
    onSearch(Qt::Key_F1, Action::ToggleKeyboard);
    return result;
}

int nextGridColumn(int column, int columnCount)
{
    return column >= columnCount - 1 ? 0 : column + 1;
}

} // namespace FunctionKeys
