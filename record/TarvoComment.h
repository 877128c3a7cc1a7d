#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/VaskListFamily.h"
#include "foundation/core/VaskReadOnlyObjectList.h"

#include <QString>

class IProcessUserMessage;
class TextFile;
class TXmlNode;

// A dated note on a period of the record, which may exclude the readings of
// that period from the analysis (an exclusion range). Comments are never
// removed: an edit adds the edited copy and marks the old one deleted.
class TTarvoCommentBase : public TVaskBaseListObject
{
public:
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
    QString FUserName;
    // Lines joined by CR LF.
    QString FComment;
    bool FDeleted = false;
    bool FExcludeReadings = false;
};

class TTarvoCommentReadOnly : public TVaskItemReadOnly<TTarvoCommentBase>
{
public:
    TDateTime StartDate() const { return Fields().FStartDate; }
    TDateTime EndDate() const { return Fields().FEndDate; }
    QString UserName() const { return Fields().FUserName; }
    QString Comment() const { return Fields().FComment; }
    bool Deleted() const { return Fields().FDeleted; }
    bool ExcludeReadings() const { return Fields().FExcludeReadings; }

    // All six values equal: dates exactly, texts case-sensitively, both flags.
    bool EqualTo(const TTarvoCommentReadOnly& other) const;
    // The comment excludes readings and its period holds dt (both ends included).
    bool ExcludesAt(TDateTime dt) const;

    // Appends a "comment" element; zero dates and empty texts are left out.
    void AddNodes(TXmlNode parent) const;
    // Writes the COMMENTREC block of the DIF companion file, the user name
    // and the text trimmed at both ends.
    void SaveToDIF(TextFile& file) const;
};

// A setter given the value already held does nothing.
class TTarvoComment : public TVaskItem<TTarvoCommentReadOnly>
{
public:
    void SetStartDate(TDateTime v) { Set(&TTarvoCommentBase::FStartDate, v); }
    void SetEndDate(TDateTime v) { Set(&TTarvoCommentBase::FEndDate, v); }
    void SetUserName(const QString& v) { Set(&TTarvoCommentBase::FUserName, v); }
    void SetComment(const QString& v) { Set(&TTarvoCommentBase::FComment, v); }
    void SetDeleted(bool v) { Set(&TTarvoCommentBase::FDeleted, v); }
    void SetExcludeReadings(bool v) { Set(&TTarvoCommentBase::FExcludeReadings, v); }

    // Reads the children of a "comment" element through the setters; each is
    // optional. A date-time or flag that does not convert raises.
    void ReadFromXML(TXmlNode node);
    // Reads a COMMENTREC block from just after its "COMMENTREC:" line up to
    // and including "ENDCOMMENTREC:" (or the end of the file), storing the
    // values without an edit. A flag other than Yes or No raises
    // EVaskFileException.
    void ReadFromDIF(TextFile& file);

private:
    template <class T> void Set(T TTarvoCommentBase::*field, const T& v)
    {
        if (!(Fields().*field == v))
            SetField(field, v);
    }
};

class TTarvoCommentContainer : public TVaskItemContainer<TTarvoComment>
{
public:
    using TVaskItemContainer::TVaskItemContainer;
    TTarvoCommentContainer(const QString& userName, TDateTime startDate, TDateTime endDate,
        const QString& comment, bool deleted, bool excludeReadings);
};

class TTarvoCommentListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TTarvoCommentContainer>
{
public:
    bool Equal(const TTarvoCommentReadOnly& a, const TTarvoCommentReadOnly& b) const override
    {
        return a.EqualTo(b);
    }
};

class TTarvoCommentListBase : public TVaskFamilyListBase<TTarvoCommentContainer>
{ };

// Read-only view shared by the owning list of every comment and the
// reference list of those not deleted.
class TTarvoCommentListReadOnly
    : public TVaskReferenceReading<TVaskSupportsReadOnlyObjectListReadOnly, TTarvoCommentListBaseReadOnly>
{
public:
    using ListBaseType = TTarvoCommentListBase;

    const TTarvoCommentReadOnly& getCommentReadOnly(int i) const { return ReadOnlyItem(i); }
    // The comment texts in order, joined by CR LF.
    QString Text() const;
    bool AnyExclusions() const;
    // Some comment excludes readings over a period that holds dt (both ends included).
    bool Excluded(TDateTime dt) const;
    // For date-times asked in ascending order over comments in ascending
    // order of start, with cursor starting at 0 and kept between calls: the
    // search starts at the cursor and leaves it on the exclusion that holds
    // or follows dt (at Count when there is none).
    bool Excluded(int& cursor, TDateTime dt) const;

    // Appends a "comments" element with a "comment" element per comment;
    // nothing for an empty list.
    void AddNodes(TXmlNode parent) const;
};

// Owns every comment, deleted ones included; duplicates allowed, not sorted.
class TTarvoCommentList : public TVaskFamilyList<TTarvoCommentListReadOnly>
{
public:
    TTarvoCommentContainer* getComment(int i) const { return Container(i); }
    void setComment(int i, TTarvoCommentContainer* c) { Set(i, c); }

    // Adds a comment for every child of a "comments" element (nothing for a
    // null node). A child of another name is reported to the processor and
    // read as a comment all the same.
    void ReadFromXML(TXmlNode node, IProcessUserMessage* processor);

protected:
    // By start, then end.
    void DoSort() override;
};

class TTarvoCommentListContainer : public TVaskFamilyListContainer<TTarvoCommentList>
{ };

// References to comments owned by a comment list (the record keeps those not deleted).
class TTarvoCommentReadOnlyObjectListReadOnly : public TTarvoCommentListReadOnly
{ };

class TTarvoCommentReadOnlyObjectList : public TVaskReferenceList<TTarvoCommentReadOnlyObjectListReadOnly>
{
public:
    TTarvoCommentContainer* getByIndex(int i) const { return Container(i); }
    void setByIndex(int i, TTarvoCommentContainer* c) { Set(i, c); }

protected:
    // By start, then end.
    void DoSort() override;
};

class TTarvoCommentReadOnlyObjectListContainer
    : public TVaskReferenceListContainer<TTarvoCommentReadOnlyObjectList>
{
public:
    TTarvoCommentContainer* getByIndex(int i) const { return Editable().getByIndex(i); }
};
