#!/usr/bin/env python3
"""Writes the personal-details fixtures of the server tests.

The hashes are worked out here, independently of the program: an element's
hash is the MD5 digest of the ASCII text "TXmlNode" + id + element constant,
written as upper-case hexadecimal pairs joined by "-". The file hash is not
checked by readers; it is written as a plausible value.

Texts are Windows-1252 bytes under a UTF-8 declaration, as stored files hold them.
"""
import hashlib
import pathlib

ELEMENT_CONSTANT = 1234567890123
FILE_CONSTANT = 987654321


def dashed_md5(text: str) -> str:
    digest = hashlib.md5(text.encode("ascii")).hexdigest().upper()
    return "-".join(digest[i:i + 2] for i in range(0, 32, 2))


def element_hash(element_id: int) -> str:
    return dashed_md5(f"TXmlNode{element_id}{ELEMENT_CONSTANT}")


def record(record_id, patient_id, workplace, start, end, height, hash_text=None):
    hash_text = hash_text if hash_text is not None else element_hash(record_id)
    return (f'    <record internetrecordid="{record_id}">\n'
            f'      <internetpatientid>{patient_id}</internetpatientid>\n'
            f'      <workplace>{workplace}</workplace>\n'
            f'      <savedatetime>2019-03-04T10:20:30.400Z</savedatetime>\n'
            f'      <height>{height}</height>\n'
            f'      <startdate>{start}</startdate>\n'
            f'      <enddate>{end}</enddate>\n'
            f'      <hash>{hash_text}</hash>\n'
            f'    </record>\n')


def patient(attribute_id, first, family, hash_text):
    return (f'    <patient internetpatientid="{attribute_id}">\n'
            f'      <patientid>H{attribute_id}</patientid>\n'
            f'      <firstname>{first}</firstname>\n'
            f'      <familyname>{family}</familyname>\n'
            f'      <dob>1960-02-29</dob>\n'
            f'      <race>Caucasian</race>\n'
            f'      <sex>Female</sex>\n'
            f'      <readonlypatient>true</readonlypatient>\n'
            f'      <hash>{hash_text}</hash>\n'
            f'    </patient>\n')


def tampered(hash_text: str) -> str:
    # One hexadecimal digit changed.
    return hash_text[:-1] + ("0" if hash_text[-1] != "0" else "1")


records = (
    # Patient 57: both hashes pass. "Bäcker & Söhne" with a named reference.
    record(101, 57, "B\xe4cker &amp; S\xf6hne", "2019-01-07", "2019-02-03", "1,75")
    # Patient 60's element carries the hash of 61: its attribute was changed.
    + record(102, 60, "Mill", "2019-01-07", "2019-02-03", "0")
    # Patient 62's hash text was changed.
    + record(103, 62, "Mill", "2019-01-07", "2019-02-03", "0")
    # This record's own hash was changed, though its patient (57) is sound.
    + record(104, 57, "Mill", "2019-01-07", "2019-02-03", "0", tampered(element_hash(104)))
    # No patient 99 in the file.
    + record(105, 99, "Mill", "2019-01-07", "2019-02-03", "0"))
patients = (
    # The names are not the ones the program wrote: edited by hand, which the
    # hash does not cover. 0xEB is "e" with diaeresis in Windows-1252.
    patient(57, "Zo\xeb", "O&apos;Neill &#x141;ucja", element_hash(57))
    + patient(60, "Ann", "Moved", element_hash(61))
    + patient(62, "Bea", "Changed", tampered(element_hash(62))))

document = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<personaldetails>\n'
            '  <version>2</version>\n'
            '  <records>\n' + records + '  </records>\n'
            '  <patients>\n' + patients + '  </patients>\n'
            f'  <hash>{dashed_md5(str(FILE_CONSTANT))}</hash>\n'
            '</personaldetails>\n')

here = pathlib.Path(__file__).resolve().parent
(here / "patients.kpd").write_bytes(document.encode("cp1252"))
