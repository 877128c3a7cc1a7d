#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Picture checks by a few pixels: render (RenderPictureToImage), probe the
// pixels at positions worked out by hand, and keep the image for a person to
// look at. Whole images are never compared.

// Writes the image as <name>.png into the test output folder
// ($TARVO_TEST_OUTPUT, else tarvo-test-output in the temporary folder) and
// answers the file's path.
QString SaveForReview(const QImage& image, const QString& name);

// The rows (columns) at which column x (row y) has a pixel darker than
// mid-grey, each run of dark pixels counted once by its first row (column).
std::vector<int> DarkRunsDown(const QImage& image, int x);
std::vector<int> DarkRunsAcross(const QImage& image, int y);
