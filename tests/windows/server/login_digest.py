#!/usr/bin/env python3
# Works out the password proofs the log-on tests expect: the MD5 digest of the
# password's UTF-16 little-endian bytes as upper-case pairs joined by "-".
import hashlib

for password in ["pässwörd😀", ""]:
    digest = hashlib.md5(password.encode("utf-16-le")).digest()
    print(repr(password), "-".join("%02X" % b for b in digest))
# 'pässwörd😀' 42-79-F5-97-7C-D1-D4-28-12-07-78-6F-52-99-1F-BE
# '' D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E
