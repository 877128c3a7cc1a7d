#pragma once

// Lets GoogleTest print Qt text in failure messages (QString, and so
// QStringList and other containers of it) instead of raw bytes.

#include <QString>
#include <QStringList>

#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Lines of text as one string, so that a failed comparison of two lists
// shows both readably: EXPECT_EQ(Lines(log), Lines({"first", "second"})).
inline std::string Lines(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}
