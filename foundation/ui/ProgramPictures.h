#pragma once

#include <QIcon>
#include <QString>

// The program's own pictures: drawn here, so that they need no files and
// mean what their names say on any desktop.

// The picture of a freedesktop icon name the program uses for its commands
// ("document-print", "document-print-preview", "help-contents", "edit-cut",
// "edit-copy", "edit-paste"); a null icon for any other name.
QIcon ProgramPicture(const QString& name);

// The desktop theme's icon of that name, else the program's own picture of
// it; a null icon when neither has one.
QIcon ThemeOrProgramIcon(const QString& name);

// The program's icon, which every window carries: a peak-flow trace on a
// blue tile.
QIcon ProgramIcon();
