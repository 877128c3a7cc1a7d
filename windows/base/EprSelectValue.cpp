/*
 * Lets the user pick one value from a sorted list or type a new one, the list coming from a
 * replaceable source function shared by the program. ChooseEPRValue gives the form its value
 * function and title, then calls Prepare, which runs the function and fills the controls, and then
 * shows it. The control signals lead to UpdateControls, and the enabled state of bOk decides
 * whether actnDoneExecute may take the value.
 */
#include "windows/base/EprSelectValue.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "session/ProgramOptions.h"
#include "windows/base/DialogButtonRow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QStringList NoValues(const QString&, const QString&, bool)
{
    return {};
}

TEPRValueSource& Source()
{
    // Made on first use, so the source can be replaced at any point of start-up.
    static TEPRValueSource source = NoValues;
    return source;
}

} // namespace

bool EPRLinkInUse()
{
    return EPRUserInterfaceSwitch() && ProgramOptions().UsingEPR();
}

TEPRValueSource SetEPRValueSource(TEPRValueSource source)
{
    // An empty function would throw std::bad_function_call when called, so it is swapped for the
    // source without values.
    if (!source)
        source = NoValues;
    return std::exchange(Source(), std::move(source));
}

QStringList EPRTableValues(const QString& table, const QString& field, bool refresh)
{
    // A copy keeps the function alive even if the source is replaced while it runs.
    const TEPRValueSource source = Source();
    return source(table, field, refresh);
}

Tfeprselectvalue::Tfeprselectvalue(QWidget* parent)
    : TVaskForm(parent)
    , rbexisting(new QRadioButton(this))
    , clbExisting(new QListWidget(this))
    , rbnew(new QRadioButton(this))
    , edtNew(new QLineEdit(this))
    , bOk(new QPushButton(QStringLiteral("&Ok"), this))
    , bCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbexisting);
    layout->addWidget(clbExisting, 1);
    layout->addWidget(rbnew);
    layout->addWidget(edtNew);
    layout->addLayout(DialogButtonRow(nullptr, bOk, bCancel));
    resize(320, 360);

    ConnectGuarded(rbexisting, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    ConnectGuarded(rbnew, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    ConnectGuarded(clbExisting, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
    ConnectGuarded(edtNew, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    ConnectGuarded(bOk, &QPushButton::clicked, this, [this] { actnDoneExecute(); });
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfeprselectvalue::initialise()
{
    FValues = nullptr;
    FValueTitle.clear();
    FValue.clear();
    clbExisting->clear();
    edtNew->clear();
}

void Tfeprselectvalue::Prepare()
{
    edtNew->clear();
    rbexisting->setChecked(true);
    QStringList values = FValues ? FValues() : QStringList();
    // QStringList sorts by letter case by default, so "Zinc" comes before "acid".
    values.sort();
    clbExisting->clear();
    clbExisting->addItems(values);
    setWindowTitle(QStringLiteral("Choose ") + FValueTitle);
    rbexisting->setText(QStringLiteral("Choose a ") + FValueTitle);
    rbnew->setText(QStringLiteral("Or enter a new ") + FValueTitle);
    UpdateControls();
}

void Tfeprselectvalue::UpdateControls()
{
    clbExisting->setEnabled(rbexisting->isChecked());
    edtNew->setEnabled(rbnew->isChecked());
    bOk->setEnabled((rbnew->isChecked() && !edtNew->text().isEmpty())
        || (rbexisting->isChecked() && clbExisting->currentItem() != nullptr));
}

void Tfeprselectvalue::actnDoneExecute()
{
    // A disabled button means there may be no current item, which the next statement would
    // dereference.
    if (!bOk->isEnabled())
        return;
    FValue = rbnew->isChecked() ? edtNew->text() : clbExisting->currentItem()->text();
    done(mrOk);
}

bool ChooseEPRValue(
    const QString& table, const QString& field, const QString& title, bool refresh, QString& value)
{
    TFormLease<Tfeprselectvalue> form;
    // The table, field and flag are captured by value; Prepare runs the function, so values and
    // title must be set before it.
    form->SetValues([=] { return EPRTableValues(table, field, refresh); });
    form->SetValueTitle(title);
    form->Prepare();
    if (form->ShowModal() != mrOk)
        return false;
    // Reached on acceptance alone; after a cancel the caller's value is as it was.
    value = form->Value();
    return true;
}
