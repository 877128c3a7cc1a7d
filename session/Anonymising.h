#pragma once

class TOpenRecordList;

// Replaces the identifying details of every record of the list: the first
// name becomes "Anom" and a number of three digits, the same for records of
// one patient name (ignoring case), counted from 1 on every call; middle and
// family names emptied; ID and workplace "Anom".
void Anonymise(const TOpenRecordList& list);
