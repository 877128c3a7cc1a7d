// The bytes the Asma-1 meter sends: the receiver cuts them into replies and
// acknowledgements in chunks the input chooses; each reply is classified,
// clock replies are read, and memory records are read strictly (a damaged
// field raises EConvertError) and leniently (nothing raises). Each download
// adds exactly the readings it counts.

#include "entry/Asma1Download.h"
#include "entry/Asma1Frames.h"
#include "tests/fuzz/ReadingImportsFuzz.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

void ReadClockReplies(const QByteArray& frame)
{
    const QByteArray letters = Asma1ReplyLetters(frame);
    try {
        if (letters == "RO" && Asma1ReplyValid(frame, TAsma1ClockReset::LastPosition))
            ReadAsma1ClockReset(frame);
        if (letters == "GT" && Asma1ReplyValid(frame, Asma1ClockLastPosition))
            ReadAsma1Clock(frame);
    } catch (const EConvertError&) {
        // A field that is not a number, or a date-time that does not exist.
    }
}

// Each record is one attempt of both imports: the links count none.
void ReadRecord(const QByteArray& frame, TFuzzImport& strictImport, TAsma1Download& strict,
    TFuzzImport& lenientImport, TAsma1Download& lenient)
{
    if (TAsma1Download::Classify(frame) != TAsma1Download::TReply::Record)
        return;
    strictImport.Import.CountAttempt();
    lenientImport.Import.CountAttempt();
    try {
        strict.Read(frame);
    } catch (const EConvertError&) {
        // The strict way refuses a damaged record; the download stops there.
    }
    try {
        lenient.Read(frame);
    } catch (const Exception&) {
        FuzzPropertyBroken("the lenient reading of a memory record raised");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    TFuzzImport strictImport;
    TFuzzImport lenientImport;
    TAsma1Download strict(strictImport.Import, TAsma1Download::TFields::Strict);
    TAsma1Download lenient(lenientImport.Import, TAsma1Download::TFields::Lenient);
    strict.Start();
    lenient.Start();
    TAsma1Receiver receiver;
    while (input.remaining_bytes() > 0) {
        receiver.SetAckArmed(input.ConsumeBool());
        const std::string chunk = input.ConsumeRandomLengthString(96);
        receiver.Append(QByteArray(chunk.data(), qsizetype(chunk.size())));
        QByteArray frame;
        for (;;) {
            const TAsma1Receiver::TPiece piece = receiver.Next(frame);
            if (piece == TAsma1Receiver::TPiece::None)
                break;
            if (piece == TAsma1Receiver::TPiece::Ack) {
                if (!receiver.AckArmed())
                    FuzzPropertyBroken("an acknowledgement came while not armed");
                continue;
            }
            if (frame.size() < 5 || !frame.startsWith("\x02VC") || frame.at(frame.size() - 2) != Asma1ETX)
                FuzzPropertyBroken("a reply frame is not STX \"VC\" ... ETX and its block check");
            ReadClockReplies(frame);
            ReadRecord(frame, strictImport, strict, lenientImport, lenient);
        }
    }
    return 0;
}
