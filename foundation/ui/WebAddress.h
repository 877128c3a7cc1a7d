#pragma once

#include <QString>

// Whether the address is a web page (http or https), the only kind of address
// the program hands to the desktop: addresses can come from the record
// server, and anything else (a local file or program) is never opened.
bool IsWebAddress(const QString& address);

// Opens a web page in the browser; anything that is not one is ignored.
// True when the page was handed to the desktop.
bool OpenWebAddress(const QString& address);
