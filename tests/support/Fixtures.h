#pragma once

#include <QByteArray>
#include <QString>

// Path of a file under tests/data.
QString FixturePath(const QString& relative);

// The bytes of a file under tests/data.
QByteArray ReadFixture(const QString& relative);
