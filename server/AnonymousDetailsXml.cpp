/*
 * Creates the XML frame for anonymous details and checks the version of a received one. Both use
 * one version constant, so a new document passes the check here. The check reports a refusal to
 * the sink itself; the caller only has to stop when the answer is true.
 */
#include "server/AnonymousDetailsXml.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/TellUser.h"
#include "record/XmlDocument.h"

#include <optional>

namespace {

constexpr int AnonymousDetailsVersion = 3;

// The root's "version"; none when it is missing or not an integer.
std::optional<int32_t> DocumentVersion(const TXmlDocument& document)
{
    const TXmlNode version = document.Root().FindNode("version");
    if (!version)
        return std::nullopt;
    // Text that is not an integer gives the same empty result as a missing element, so the caller
    // has one case to handle.
    try {
        return version.ValueAsInteger();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

} // namespace

std::unique_ptr<TXmlDocument> NewAnonymousDetailsXml()
{
    auto document = std::make_unique<TXmlDocument>();
    TXmlNode root = document->CreateRoot("anonymousdetails");
    root.WriteInteger("version", AnonymousDetailsVersion);
    root.NodeNew("patients");
    return document;
}

bool AnonymousDetailsXmlInvalid(
    const TXmlDocument& document, const QString& caption, const QString& url, IProcessUserMessage* sink)
{
    const std::optional<int32_t> version = DocumentVersion(document);
    if (!version) {
        TellUser(sink, caption, QStringLiteral("Invalid XML Format for anonymous patient details."), url);
        return true;
    }
    // Only a higher number is refused: 4 is reported, while 3 and 2 go on to be read.
    if (*version > AnonymousDetailsVersion) {
        TellUser(sink, caption,
            QStringLiteral(
                "These patient details are for a newer version of Tarvo than the one you are using. "
                "Please upgrade your Tarvo software if you wish to open them."),
            url);
        return true;
    }
    return false;
}
