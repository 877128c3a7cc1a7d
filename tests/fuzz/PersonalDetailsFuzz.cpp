// The personal-details file: every reader takes whatever it is given, and
// every text read writes back and reads again as the same text.

#include "foundation/core/Exceptions.h"
#include "foundation/core/ProgramInformation.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsXml.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>

namespace {

void CheckTexts(const pugi::xml_node& node)
{
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString text = KpdText(child);
        if (DecodeKpdText(EncodeKpdText(text).constData()) != text)
            FuzzPropertyBroken("a text read does not read back the same once written");
        CheckTexts(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The built-in hash constants; nothing is written to this file.
    static const TScopedProgramInformation settings(
        QDir::temp().filePath(QStringLiteral("tarvo-fuzz-kpd.ini")));
    TPersonalDetailsXml document;
    try {
        document.LoadFromBytes(FuzzInput(data, size));
    } catch (const Exception&) {
        return 0;
    }
    CheckTexts(document.Root());
    TInternetPersonalDetailsList list;
    for (const auto read : {&TInternetPersonalDetailsList::readRecordsFromXMLRoot,
             &TInternetPersonalDetailsList::readPatientsFromXMLRoot}) {
        try {
            (list.*read)(document.Root());
        } catch (const Exception&) { }
    }
    try {
        list.readFirstPerPatientFromXml(document.Root());
    } catch (const Exception&) { }
    return 0;
}
