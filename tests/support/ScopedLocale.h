#pragma once

#include <QLocale>

#include <clocale>
#include <optional>
#include <string>

// The C library's locale with a comma as decimal separator, as under a German or French user.
inline constexpr const char* CommaDecimalLocale = "de_DE.UTF-8";

// Puts locales in place for its lifetime and the previous ones back at its end, also when the
// test leaves by an exception:
//
//   const ScopedLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom)); // Qt's default
//   const ScopedLocale comma(CommaDecimalLocale); // the C library's, for every category
//   const ScopedLocale german(CommaDecimalLocale, QLocale(QLocale::German)); // both: a German session
//
// A C library locale the machine lacks leaves the C library as it was and Active() false; tests
// that need it then skip.
class ScopedLocale
{
public:
    explicit ScopedLocale(const QLocale& qtDefault)
        : FQtPrevious(QLocale())
    {
        QLocale::setDefault(qtDefault);
    }
    explicit ScopedLocale(const char* cLocale, const std::optional<QLocale>& qtDefault = std::nullopt)
        : FCPrevious(std::setlocale(LC_ALL, nullptr))
        , FActive(std::setlocale(LC_ALL, cLocale) != nullptr)
    {
        if (qtDefault) {
            FQtPrevious = QLocale();
            QLocale::setDefault(*qtDefault);
        }
    }
    ~ScopedLocale()
    {
        if (FCPrevious)
            std::setlocale(LC_ALL, FCPrevious->c_str());
        if (FQtPrevious)
            QLocale::setDefault(*FQtPrevious);
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // Whether the C library's locale could be set (always true when only Qt's default was asked).
    bool Active() const { return FActive; }

private:
    std::optional<std::string> FCPrevious;
    std::optional<QLocale> FQtPrevious;
    bool FActive = true;
};
