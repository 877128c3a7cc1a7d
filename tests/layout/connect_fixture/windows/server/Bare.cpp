#include "windows/server/Bare.h"

TBare::TBare()
{
    connect(bok, &QPushButton::clicked, this, [this] { Go(); });
    QObject::connect(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(bAllowed, &QPushButton::clicked, this, [this] { Go(); });
    disconnect(bAllowed, nullptr, this, nullptr);
    // Allowed: a comment may say connect(a, b, c, d).
}
