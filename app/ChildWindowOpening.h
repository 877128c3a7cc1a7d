#pragma once

#include "app/MainForm.h"
#include "windows/base/VaskMDIChild.h"

#include <functional>

// The window-opening rule of the main window's View commands: the first child
// window of exactly class T (in the frame's order) is brought to the front;
// else Make creates one, which is added to the frame and, when "Full Screen"
// is checked, maximised with MaximiseUsableArea(true). Answers the window.
// Commands that need an open record call CheckNoTotal before.
void BringChildToFront(TMainForm& form, TVaskMDIChild& child);
void ShowNewChild(TMainForm& form, TVaskMDIChild& child);

template <class T> T* FirstChildOfClass(const TMainForm& form)
{
    for (TVaskMDIChild* child : form.ChildWindows())
        if (child->metaObject() == &T::staticMetaObject)
            return static_cast<T*>(child);
    return nullptr;
}

template <class T> T* OpenChildWindow(TMainForm& form, const std::function<T*()>& Make)
{
    if (T* existing = FirstChildOfClass<T>(form)) {
        BringChildToFront(form, *existing);
        return existing;
    }
    T* window = Make();
    ShowNewChild(form, *window);
    return window;
}
