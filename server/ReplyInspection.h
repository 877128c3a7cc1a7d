#pragma once

#include <QByteArray>

// The check every reply passes before it is decoded: a firewall or proxy that
// answers in place of the server sends an HTML page. A reply that starts with
// the binary signature "RO10" is the server's own and is not inspected (a
// record inside it may well hold "</html>"); any other reply is read as
// Windows-1252 text in lower case, and when it holds "</html>" raises
// ETarvoServerCallReturnsHTML with the text from the first "<html>" (from
// the start when there is none) through the first "</html>".
void TarvoServerPreProcessMessage(const QByteArray& reply);
