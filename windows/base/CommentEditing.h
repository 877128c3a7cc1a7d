#pragma once

class TSpirometryRecordContainer;
class TTarvoCommentContainer;
class TTarvoOpinionContainer;

// Editing keeps a paper trail: the edited entry is added as a new one and the
// old one is marked deleted, in one change of the record. Cancel changes
// nothing. The name entered becomes the program's remembered user name.

// Edits a comment of the record in "Tarvo Comment", its period offered as "Existing Dates".
void EditTarvoComment(TSpirometryRecordContainer& record, TTarvoCommentContainer& comment);

// Edits an opinion of the record in "Edit Opinion"; the new entry keeps the old one's date-time.
void EditOpinion(TSpirometryRecordContainer& record, TTarvoOpinionContainer& opinion);
