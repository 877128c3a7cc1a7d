#pragma once

#include <QString>

#include <memory>

class IProcessUserMessage;
class TXmlDocument;

// The document in which anonymous details travel to and from the record
// server: root "anonymousdetails" with "version" and "patients", which holds
// one "patient" element (TAnonymousPatientDetailsReadOnly::AddNodes).

// A new document: "version" 3 and an empty "patients".
std::unique_ptr<TXmlDocument> NewAnonymousDetailsXml();

// Whether a received document cannot be read by this version: a "version"
// above 3 sends (caption, "These patient details are for a newer version of
// Tarvo ...", url); a missing or unreadable one sends (caption, "Invalid XML
// Format for anonymous patient details.", url). Versions up to 3 answer false.
bool AnonymousDetailsXmlInvalid(
    const TXmlDocument& document, const QString& caption, const QString& url, IProcessUserMessage* sink);
