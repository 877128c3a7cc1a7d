// The anonymous details document a server reply carries: whatever reads is
// written as a new document, and that document reads back to equal details.

#include "foundation/core/Exceptions.h"
#include "record/XmlDocument.h"
#include "server/AnonymousDetailsXml.h"
#include "server/AnonymousPatientDetails.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Reads the document's patient into details, as the open request does;
// answers false when the document is refused.
bool ReadDetails(const QByteArray& bytes, TAnonymousPatientDetails& details)
{
    TIgnoredMessages messages;
    TXmlDocument document;
    try {
        document.LoadFromBytes(bytes);
    } catch (const Exception&) {
        return false;
    }
    if (AnonymousDetailsXmlInvalid(document, QString(), QString(), &messages))
        return false;
    details.setDefaults();
    details.ReadFromXML(document.Root().FindNode("patients").FindNode("patient"));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TAnonymousPatientDetailsContainer read;
    try {
        if (!ReadDetails(FuzzInput(data, size), read.Editable()))
            return 0;
    } catch (const Exception&) {
        return 0; // refused with its message
    }
    QByteArray written;
    try {
        const std::unique_ptr<TXmlDocument> document = NewAnonymousDetailsXml();
        read.Locked().AddNodes(document->Root().FindNode("patients").NodeNew("patient"));
        written = document->SaveToBytes();
    } catch (const Exception&) {
        FuzzPropertyBroken("anonymous details that read do not write");
    }
    TAnonymousPatientDetailsContainer back;
    try {
        if (!ReadDetails(written, back.Editable()))
            FuzzPropertyBroken("written anonymous details are refused");
    } catch (const Exception&) {
        FuzzPropertyBroken("written anonymous details do not read");
    }
    if (!back.Locked().EqualTo(read.Locked()))
        FuzzPropertyBroken("written anonymous details read back different");
    return 0;
}
