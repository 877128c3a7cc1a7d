#include "foundation/ui/ConnectGuarded.h"
#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"

#include "tests/foundation/ui/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

class TSignalSource : public QObject
{
    Q_OBJECT
signals:
    void Fired(int number, const QString& text);
};

class TReceiver : public QObject
{
public:
    QStringList heard;
    void Hear(int number) { heard << QString::number(number); }
};

// The boxes shown while the object lives, as "text|flags".
struct TShownBoxes
{
    QStringList shown;
    TScopedMessageBoxHandler answer{[this](const QString&, const QString& text, uint32_t flags) {
        shown << text + u'|' + QString::number(flags);
        return IDOK;
    }};
};

TEST(ConnectGuarded, HandlersTakeAsManyLeadingArgumentsAsTheyWant)
{
    TSignalSource source;
    TReceiver receiver;
    ConnectGuarded(&source, &TSignalSource::Fired, &receiver, [&] { receiver.heard << "none"; });
    ConnectGuarded(&source, &TSignalSource::Fired, &receiver,
        [&](int number) { receiver.heard << "one " + QString::number(number); });
    ConnectGuarded(&source, &TSignalSource::Fired, &receiver,
        [&](int number, const QString& text) { receiver.heard << text + QString::number(number); });
    ConnectGuarded(&source, &TSignalSource::Fired, &receiver, &TReceiver::Hear);
    emit source.Fired(7, "both ");
    EXPECT_EQ(receiver.heard, QStringList({"none", "one 7", "both 7", "7"}));
}

// An error escaping a handler is shown the way RunGuarded shows it, and the signal goes on to
// the handlers connected after it.
TEST(ConnectGuarded, AnEscapingErrorIsShownAndStopsThere)
{
    const int errorBox = MB_OK | MB_ICONERROR;
    const struct
    {
        std::function<void()> fail;
        QString shown;
    } cases[] = {
        {[] { throw EConvertError("'x' is not a valid integer value"); },
            "Unexpected Error: 'x' is not a valid integer value|" + QString::number(errorBox)},
        {[] { throw std::runtime_error("disk full"); },
            "Unexpected Error: disk full|" + QString::number(errorBox)},
    };
    for (const auto& c : cases) {
        TShownBoxes boxes;
        TSignalSource source;
        int later = 0;
        ConnectGuarded(&source, &TSignalSource::Fired, &source, c.fail);
        ConnectGuarded(&source, &TSignalSource::Fired, &source, [&] { ++later; });
        emit source.Fired(1, QString());
        EXPECT_EQ(boxes.shown, QStringList{c.shown});
        EXPECT_EQ(later, 1);
    }
}

TEST(ConnectGuarded, TheConnectionEndsWithTheContext)
{
    TSignalSource source;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    ConnectGuarded(&source, &TSignalSource::Fired, context.get(), [&] { ++calls; });
    emit source.Fired(1, QString());
    context.reset();
    emit source.Fired(2, QString());
    EXPECT_EQ(calls, 1);
}

} // namespace

#include "ConnectGuardedTest.moc"
