/*
 * Saves rendered images for a person to look at, and finds where dark runs start along one row or
 * column of pixels.
 */
#include "tests/support/PngProbes.h"

#include <QDir>

QString SaveForReview(const QImage& image, const QString& name)
{
    QString folder = qEnvironmentVariable("TARVO_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("tarvo-test-output"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    image.save(path, "PNG");
    return path;
}

namespace {

template <class Pixel> std::vector<int> DarkRuns(int length, Pixel pixel)
{
    std::vector<int> starts;
    bool inRun = false;
    for (int i = 0; i < length; ++i) {
        // A start is kept only on the step from light to dark: greys 200, 90, 100, 200, 50 give 1
        // and 4. Exactly 128 counts as light.
        const bool dark = qGray(pixel(i)) < 128;
        if (dark && !inRun)
            starts.push_back(i);
        inRun = dark;
    }
    return starts;
}

} // namespace

std::vector<int> DarkRunsDown(const QImage& image, int x)
{
    return DarkRuns(image.height(), [&](int y) { return image.pixel(x, y); });
}

std::vector<int> DarkRunsAcross(const QImage& image, int y)
{
    return DarkRuns(image.width(), [&](int x) { return image.pixel(x, y); });
}
