#include "foundation/core/SettingsFileFormat.h"

#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QStringList>

#include <optional>
#include <utility>

namespace {

const QString DwordPrefix = QStringLiteral("dword:");

QString Escape(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            result += u'\\' + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

// Reads an escaped text up to 'end' (or the end of the line when 'end' is
// null) starting at 'pos'; leaves 'pos' after the closing character.
std::optional<QString> Unescape(QStringView line, qsizetype& pos, QChar end)
{
    QString result;
    while (pos < line.size()) {
        const QChar c = line[pos++];
        if (!end.isNull() && c == end)
            return result;
        if (c != u'\\') {
            result += c;
            continue;
        }
        if (pos >= line.size())
            return std::nullopt;
        const QChar escaped = line[pos++];
        if (escaped == u'\\' || escaped == u'"') {
            result += escaped;
        } else if (escaped == u'x' && pos + 2 <= line.size()) {
            bool ok = false;
            const ushort code = line.mid(pos, 2).toUShort(&ok, 16);
            if (!ok)
                return std::nullopt;
            result += QChar(code);
            pos += 2;
        } else {
            return std::nullopt;
        }
    }
    if (!end.isNull())
        return std::nullopt;
    return result;
}

// One value line: "name"=dword:XXXXXXXX or "name"="text".
std::optional<std::pair<QString, QVariant>> ReadValueLine(QStringView line)
{
    qsizetype pos = 1;
    const std::optional<QString> name = Unescape(line, pos, u'"');
    if (!name || pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    ++pos;
    const QStringView rest = line.mid(pos);
    if (rest.startsWith(DwordPrefix)) {
        const QStringView digits = rest.mid(DwordPrefix.size());
        bool ok = false;
        const uint value = digits.toUInt(&ok, 16);
        if (!ok || digits.size() != 8)
            return std::nullopt;
        return std::pair{*name, QVariant(static_cast<int>(value))};
    }
    if (!rest.startsWith(u'"'))
        return std::nullopt;
    ++pos;
    const std::optional<QString> text = Unescape(line, pos, u'"');
    if (!text || pos != line.size())
        return std::nullopt;
    return std::pair{*name, QVariant(*text)};
}

// Names that differ only in case are one name, spelt as first met in the file.
class TFirstSpelling
{
public:
    QString operator()(const QString& key)
    {
        QString lowered;
        QString spelt;
        for (const QString& part : key.split(u'/')) {
            lowered += u'/' + part.toLower();
            const auto it = FSpellings.constFind(lowered);
            spelt = it != FSpellings.cend()
                ? *it
                : FSpellings.insert(lowered, (spelt.isEmpty() ? QString() : spelt + u'/') + part).value();
        }
        return spelt;
    }

private:
    QHash<QString, QString> FSpellings;
};

bool IsDword(const QVariant& value)
{
    return value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt;
}

} // namespace

// QSettings drops every value of a file whose reader reports an error, and the
// next save would then write the file back empty: so a damaged line is
// skipped with a warning (its number only; values may be private) and the
// rest is kept.
bool ReadSettingsFile(QIODevice& device, QSettings::SettingsMap& map)
{
    const QString text = QString::fromUtf8(device.readAll());
    std::optional<QString> section = QString();
    TFirstSpelling spelling;
    int number = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        bool readable = false;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            qsizetype pos = 0;
            section = Unescape(line.mid(1, line.size() - 2), pos, QChar());
            readable = section.has_value();
        } else if (const auto value = line.startsWith(u'"') ? ReadValueLine(line) : std::nullopt;
                   value && section) {
            map.insert(
                spelling(section->isEmpty() ? value->first : *section + u'/' + value->first), value->second);
            readable = true;
        }
        if (!readable)
            qWarning("Settings file: line %d cannot be read and is skipped", number);
    }
    return true;
}

bool WriteSettingsFile(QIODevice& device, const QSettings::SettingsMap& map)
{
    QMap<QString, QStringList> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(u'/');
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString name = it.key().mid(slash + 1);
        const QVariant& value = it.value();
        const QString data = IsDword(value)
            ? DwordPrefix + QStringLiteral("%1").arg(value.toUInt(), 8, 16, QLatin1Char('0'))
            : u'"' + Escape(value.toString()) + u'"';
        sections[section].append(u'"' + Escape(name) + QStringLiteral("\"=") + data);
    }
    QString text = QStringLiteral("; Tarvo settings\n");
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        text += u'[' + Escape(it.key()) + QStringLiteral("]\n");
        for (const QString& line : it.value())
            text += line + u'\n';
    }
    const QByteArray bytes = text.toUtf8();
    return device.write(bytes) == bytes.size();
}

QSettings::Format SettingsFileFormat()
{
    // QSettings matches keys with their case whatever is asked here; the
    // settings store matches names without regard to case itself.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("settings"), ReadSettingsFile, WriteSettingsFile);
    return format;
}
