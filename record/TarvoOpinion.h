#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/VaskListFamily.h"
#include "foundation/core/VaskReadOnlyObjectList.h"
#include "record/TarvoEnumerations.h"

#include <QString>

class IProcessUserMessage;
class TextFile;
class TXmlNode;

// An expert's written judgement on a record with its score. Opinions are
// never removed: an edit adds the edited copy and marks the old one deleted.
class TTarvoOpinionBase : public TVaskBaseListObject
{
public:
    // Lines joined by CR LF.
    QString FOpinion;
    QString FUserName;
    bool FDeleted = false;
    TDateTime FDT = 0;
    TExpertScore FExpertScore = esNone;
};

class TTarvoOpinionReadOnly : public TVaskItemReadOnly<TTarvoOpinionBase>
{
public:
    QString Opinion() const { return Fields().FOpinion; }
    QString UserName() const { return Fields().FUserName; }
    bool Deleted() const { return Fields().FDeleted; }
    TDateTime DT() const { return Fields().FDT; }
    TExpertScore ExpertScore() const { return Fields().FExpertScore; }
    // The score's current text.
    QString ExpertScoreDescription() const;

    // Equal user names and texts (case counts), scores and date-times;
    // Deleted is not compared.
    bool EqualTo(const TTarvoOpinionReadOnly& other) const;

    // Appends an "opinion" element; a zero date, empty texts and esNone are left out.
    void AddNodes(TXmlNode parent) const;
    // Writes the OPINIONREC block of the DIF companion file, the user name
    // trimmed at both ends, the text as it is.
    void SaveToDIF(TextFile& file) const;
};

// A setter given the value already held does nothing.
class TTarvoOpinion : public TVaskItem<TTarvoOpinionReadOnly>
{
public:
    void SetOpinion(const QString& v) { Set(&TTarvoOpinionBase::FOpinion, v); }
    void SetUserName(const QString& v) { Set(&TTarvoOpinionBase::FUserName, v); }
    void SetDeleted(bool v) { Set(&TTarvoOpinionBase::FDeleted, v); }
    void SetDT(TDateTime v) { Set(&TTarvoOpinionBase::FDT, v); }
    void SetExpertScore(TExpertScore v) { Set(&TTarvoOpinionBase::FExpertScore, v); }

    // Reads the children of an "opinion" element through the setters; each
    // is optional, an unknown score text gives esNone. A date-time or flag
    // that does not convert raises.
    void ReadFromXML(TXmlNode node);
    // Reads an OPINIONREC block from just after its "OPINIONREC:" line up to
    // and including "ENDOPINIONREC:" (or the end of the file). A score code
    // that is missing from the table or unreadable gives esNone; a flag other
    // than Yes or No raises EVaskFileException.
    void ReadFromDIF(TextFile& file);

private:
    template <class T> void Set(T TTarvoOpinionBase::*field, const T& v)
    {
        if (!(Fields().*field == v))
            SetField(field, v);
    }
};

class TTarvoOpinionContainer : public TVaskItemContainer<TTarvoOpinion>
{
public:
    using TVaskItemContainer::TVaskItemContainer;
    TTarvoOpinionContainer(const QString& opinion, TDateTime dt, const QString& userName,
        TExpertScore expertScore, bool deleted);
};

class TTarvoOpinionListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TTarvoOpinionContainer>
{
public:
    bool Equal(const TTarvoOpinionReadOnly& a, const TTarvoOpinionReadOnly& b) const override
    {
        return a.EqualTo(b);
    }
};

class TTarvoOpinionListBase : public TVaskFamilyListBase<TTarvoOpinionContainer>
{ };

// Read-only view shared by the owning list of every opinion and the
// reference list of those not deleted.
class TTarvoOpinionListReadOnly
    : public TVaskReferenceReading<TVaskSupportsReadOnlyObjectListReadOnly, TTarvoOpinionListBaseReadOnly>
{
public:
    using ListBaseType = TTarvoOpinionListBase;

    const TTarvoOpinionReadOnly& getOpinionReadOnly(int i) const { return ReadOnlyItem(i); }
    // The opinion texts in order, joined by CR LF.
    QString Text() const;
    // The score of highest rank, the earliest of equal ranks; esNone for an empty list.
    TExpertScore MostPositive() const;

    // Appends an "opinions" element with an "opinion" element per opinion;
    // nothing for an empty list.
    void AddNodes(TXmlNode parent) const;
};

// Owns every opinion, deleted ones included; duplicates allowed, not sorted.
class TTarvoOpinionList : public TVaskFamilyList<TTarvoOpinionListReadOnly>
{
public:
    TTarvoOpinionContainer* getOpinion(int i) const { return Container(i); }
    void setOpinion(int i, TTarvoOpinionContainer* c) { Set(i, c); }

    // Adds an opinion for every child of an "opinions" element (nothing for a
    // null node). A child of another name is reported to the processor and
    // read as an opinion all the same.
    void ReadFromXML(TXmlNode node, IProcessUserMessage* processor);

protected:
    // By date-time, earliest first.
    void DoSort() override;
};

class TTarvoOpinionListContainer : public TVaskFamilyListContainer<TTarvoOpinionList>
{ };

// References to opinions owned by an opinion list (the record keeps those not deleted).
class TTarvoOpinionReadOnlyObjectListReadOnly : public TTarvoOpinionListReadOnly
{ };

class TTarvoOpinionReadOnlyObjectList : public TVaskReferenceList<TTarvoOpinionReadOnlyObjectListReadOnly>
{
public:
    TTarvoOpinionContainer* getByIndex(int i) const { return Container(i); }
    void setByIndex(int i, TTarvoOpinionContainer* c) { Set(i, c); }

protected:
    // By date-time, earliest first.
    void DoSort() override;
};

class TTarvoOpinionReadOnlyObjectListContainer
    : public TVaskReferenceListContainer<TTarvoOpinionReadOnlyObjectList>
{
public:
    TTarvoOpinionContainer* getByIndex(int i) const { return Editable().getByIndex(i); }
};
