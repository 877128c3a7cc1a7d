/*
 * Asks the user a three-way question in a modal box and turns the clicked button into a
 * TPendingBackupChoice.
 */
#include "windows/server/PendingBackupQuestion.h"

#include "foundation/ui/VaskForm.h"

#include <QMessageBox>
#include <QPushButton>

TPendingBackupChoice AskAboutPendingBackupsInBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, WindowToOpenOver());
    // Shows the text literally, so a character such as < in it is not read as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* first = box.addButton(QStringLiteral("Save the backup first"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("Keep it for later"), QMessageBox::RejectRole);
    QPushButton* discard = box.addButton(QStringLiteral("Discard it"), QMessageBox::DestructiveRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() == first)
        return TPendingBackupChoice::SaveBackupFirst;
    if (box.clickedButton() == discard)
        return TPendingBackupChoice::Discard;
    // Reached for the keep button, which Escape also presses, so an unanswered question discards
    // nothing.
    return TPendingBackupChoice::KeepForLater;
}
