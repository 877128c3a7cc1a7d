#pragma once

class QString;
class TVaskReportPicture;

/// Writes a report page picture as an enhanced metafile recorded at 96 dpi. The file is written through
/// QSaveFile; raises EInOutError (with the file name and the system's reason) when it cannot be written.
void SavePictureAsEmf(const TVaskReportPicture& picture, const QString& fileName);
