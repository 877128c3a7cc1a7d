#pragma once

#include "windows/base/CurrentRecordMDI.h"

#include <memory>

class TInterpretation;
class TInterpretationContainer;

// A record window with its own copy of the analysis settings, so that the
// user can look at the record in this window under settings other than the
// record's saved ones. Binding a record copies the record's settings in;
// after each recalculation the copy follows what the analysis could apply.
//
// The main window's interpretation command edits this copy through
// copyInterpretation and setInterpretation when AllowUserChangeOfInterpretation
// answers true, and the record's own settings otherwise.
class TfCurrentSerialSpirometryRecordKeepsInterpretationMDI : public TfCurrentSerialSpirometryRecordMDI
{
    Q_OBJECT
public:
    explicit TfCurrentSerialSpirometryRecordKeepsInterpretationMDI(QWidget* parent = nullptr);
    ~TfCurrentSerialSpirometryRecordKeepsInterpretationMDI() override;

    // The window's own settings.
    const TInterpretationReadOnly& Interpretation() const { return GetInterpretation(); }

    // Then copies the record's own settings into the window's.
    void RecordAssigned() override;
    // Then, when the analysis could not apply the window's settings, takes the
    // settings it did apply.
    void Recalculate() override;
    // The window's own settings.
    const TInterpretationReadOnly& GetInterpretation() const override;

    // Called after the window's settings changed. Nothing in this class.
    virtual void InterpretationChanged(TInterpretation& Interpretation);
    // Copies the window's settings into the given ones, unless closing.
    virtual void copyInterpretation(TInterpretation& Interpretation) const;
    // Unless closing: takes the given settings, calls InterpretationChanged,
    // then recalculates this window (ProcessRecordChange) when it has a record.
    virtual void setInterpretation(const TInterpretationReadOnly& Interpretation);
    // True: the window keeps settings of its own.
    virtual bool KeepsInterpretation() const;
    // True: the user may change them; descendants may forbid it.
    virtual bool AllowUserChangeOfInterpretation() const;

protected:
    // The window's own settings to change in place, without the handling
    // of setInterpretation (for a descendant's RecordAssigned).
    TInterpretation& KeptInterpretation() const;

private:
    std::unique_ptr<TInterpretationContainer> FInterpretation;
};
