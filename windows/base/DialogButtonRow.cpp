/*
 * Lays out a dialog's buttons; the returned row has no parent until the caller adds it to a
 * layout.
 */
#include "windows/base/DialogButtonRow.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* DialogButtonRow(QPushButton* help, QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    if (help)
        row->addWidget(help);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    ok->setDefault(true);
    return row;
}
