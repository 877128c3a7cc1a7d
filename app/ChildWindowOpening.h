#pragma once

#include "app/MainWindow.h"
#include "windows/base/VaskMDIChild.h"
#include "windows/base/VaskMDIFrame.h"

#include <functional>

// Whether "Full Screen" is checked.
bool FullScreenChecked(const IMainWindow& form);

// The window-opening rule of the main window's View commands: the first child
// window of exactly class T (in the frame's order) is brought to the front;
// else Make creates one, which is added to the frame and, when "Full Screen"
// is checked, maximised with MaximiseUsableArea(true). Answers the window.
// Commands that need an open record call CheckNoTotal before.
void BringChildToFront(IMainWindow& form, TVaskMDIChild& child);
void ShowNewChild(IMainWindow& form, TVaskMDIChild& child);

template <class T> T* FirstChildOfClass(const IMainWindow& form)
{
    for (TVaskMDIChild* child : form.Frame().ChildWindows())
        if (child->metaObject() == &T::staticMetaObject)
            return static_cast<T*>(child);
    return nullptr;
}

template <class T> T* OpenChildWindow(IMainWindow& form, const std::function<T*()>& Make)
{
    if (T* existing = FirstChildOfClass<T>(form)) {
        BringChildToFront(form, *existing);
        return existing;
    }
    T* window = Make();
    ShowNewChild(form, *window);
    return window;
}
