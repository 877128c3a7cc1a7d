#pragma once

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "windows/server/PerformMultipleAsyncMessages.h"

#include <QDialog>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

// Runs every batch window shown modally to its end, step by step (BeforeStep
// runs before each step with the step's index), and keeps its results tree,
// indented two blanks a level, and the texts of the message boxes.
class BatchRun
{
public:
    std::function<void(int step)> BeforeStep = [](int) {};
    // Runs on the finished window before it closes.
    std::function<void(Tfperformmultipleasyncmessages& batch)> AtEnd = [](Tfperformmultipleasyncmessages&) {};
    QStringList Tree;
    QStringList Boxes;
    bool Shown = false;

private:
    void Walk(const QTreeWidgetItem* item, int depth)
    {
        Tree << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            Walk(item->child(i), depth + 1);
    }

    TScopedMessageBoxHandler FBoxes{[this](const QString&, const QString& text, uint32_t) {
        Boxes << text;
        return IDOK;
    }};
    TScopedShowModalHandler FRun{[this](TVaskForm& form) {
        Shown = true;
        auto& batch = dynamic_cast<Tfperformmultipleasyncmessages&>(form);
        batch.show();
        batch.tstart.stop();
        batch.tnext.stop();
        batch.tstartTimer();
        for (int step = 0; step < 50 && !batch.Finished(); ++step) {
            BeforeStep(step);
            batch.tnextTimer();
        }
        AtEnd(batch);
        Tree.clear();
        for (int i = 0; i < batch.tvresults->topLevelItemCount(); ++i)
            Walk(batch.tvresults->topLevelItem(i), 0);
        batch.accept();
        return int(QDialog::Accepted);
    }};
};
