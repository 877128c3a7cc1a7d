/*
 * Times a save followed by an open as one pass, once per message format. A single fixture, built
 * on first use and shared by both benchmarks, holds the record, the scripted fake server and the
 * program settings. Each pass sends two requests through the fixture's call helper, then compares
 * the item count of the opened record with that of the saved one. A failed call or a differing
 * count turns the benchmark into an error.
 */
#include "BenchWidgets.h"

#include "foundation/core/ProgramInformation.h"
#include "server/AnonymisedDocuments.h"
#include "server/CallEngine.h"
#include "server/InternetPersonalDetails.h"
#include "server/RecordRequests.h"
#include "server/ServerTransport.h"
#include "server/ServiceLocator.h"
#include "session/ProgramOptions.h"
#include "tests/support/FakeRecordServer.h"
#include "windows/server/AsyncWait.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// A six-month record (about 2,200 items) saved to the record server and opened
// again, through the call engine with its wait window, over the loopback fake
// server: within 200 ms a round trip.

namespace {

struct TRoundTrip
{
    TRoundTrip()
    {
        RegisterServerWaitWindow();
        qputenv("XDG_DATA_HOME", Folder.path().toLocal8Bit());
        ProgramOptions().SetInternetPersonalDetailsFilename(Folder.filePath(QStringLiteral("patients.kpd")));
        Transport.setInternetWebServiceUrl(Server.BaseUrl() + QStringLiteral("/bin"));
        TDemographic& header = Record->Editable().Demographic();
        header.SetFirstName(QStringLiteral("Ann"));
        header.SetFamilyName(QStringLiteral("Smithers"));
        header.SetWorkplace(QStringLiteral("Bakery"));
        // The ids returned here, 498 and 318, are the ones Details carries below, so the open
        // request names the record that the save reply announces.
        Server.Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"),
            FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
                {FakeValue::Bool(true), Says(), FakeValue::Int(498), FakeValue::Int(318)}));
        // The document is built from Record once, here: what opening returns does not depend on
        // what a save sent.
        Server.Script(QStringLiteral("getspirometryrecord"),
            FakeReply::Values({"Result", "kxf", "messageforuser"},
                {FakeValue::Bool(true), FakeValue::Bin(AnonymisedRecordDocument(*Record)), Says()}));
        Details.InternetRecordId = 498;
        Details.InternetPatientId = 318;
        Details.SetPatientHashCheck(true);
        Details.SetPatientNodeAvailable(true);
    }

    static FakeValue Says()
    {
        return FakeValue::Struct(QStringLiteral("ttarvosays"),
            {QStringLiteral("text"), QStringLiteral("url")}, {FakeValue::Ansi({}), FakeValue::Ansi({})});
    }

    // The one format string picks both the message format and the channel, so the two always
    // match. The result is read only after callMessage has returned.
    bool Run(const QString& format, std::shared_ptr<ITarvoServerProcessMessage> request)
    {
        TTarvoServerAsyncCall call(nullptr, TTarvoServerServiceLocator::factoryCreateMessageFormat(format),
            TTarvoServerServiceLocator::factoryCreateMessageChannel(format), std::move(request),
            std::make_shared<TServiceTarvoProxy>());
        call.callMessage(nullptr);
        return call.WasCallSuccessfull();
    }

    // Order matters: Settings takes its path from Folder, and members are destroyed in reverse, so
    // the folder outlives everything that may use it.
    QTemporaryDir Folder;
    TScopedProgramInformation Settings{Folder.filePath(QStringLiteral("settings.ini"))};
    TScopedProgramOptions Options;
    FakeRecordServer Server;
    TServerTransport Transport;
    std::unique_ptr<TSpirometryRecordContainer> Record = SixMonthPefRecord();
    TInternetPersonalDetailsForTesting Details;
};

// Made on first use; it goes while the application still stands, as the
// fake server's thread needs it.
TRoundTrip& RoundTrip()
{
    // Qt runs post routines from the application's destructor; the reset there leaves nothing for
    // static destruction after main.
    static std::unique_ptr<TRoundTrip> roundTrip;
    if (!roundTrip) {
        roundTrip = std::make_unique<TRoundTrip>();
        qAddPostRoutine([] { roundTrip.reset(); });
    }
    return *roundTrip;
}

void SaveAndOpen(benchmark::State& state, const QString& format)
{
    // Fetched before Timed, so building the fixture stays out of the measured passes.
    TRoundTrip& trip = RoundTrip();
    Timed(state, 200, [&](benchmark::State& timed) {
        // Set again on each pass, so every save starts from the same flag whatever the previous
        // one did to it.
        trip.Record->Editable().SetModified(true);
        const bool saved = trip.Run(format, std::make_shared<TCallSaveSpirometryRecord>(*trip.Record));
        TSpirometryRecordContainer opened;
        const bool open = trip.Run(format, std::make_shared<TCallOpenSpirometryRecord>(trip.Details, opened));
        if (!saved || !open || opened.Locked().Timeline().Count() != trip.Record->Locked().Timeline().Count())
            timed.SkipWithError("the round trip failed");
    });
}

void BM_ServerRoundTripSoap(benchmark::State& state)
{
    SaveAndOpen(state, QStringLiteral("SOAP"));
}
BENCHMARK(BM_ServerRoundTripSoap)->Unit(benchmark::kMillisecond);

void BM_ServerRoundTripBinary(benchmark::State& state)
{
    SaveAndOpen(state, QStringLiteral("BIN"));
}
BENCHMARK(BM_ServerRoundTripBinary)->Unit(benchmark::kMillisecond);

} // namespace
