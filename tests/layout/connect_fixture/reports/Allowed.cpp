void Watch(QTimer& timer, QObject& owner)
{
    // A headless folder has no handlers of windows; its connects are left alone.
    QObject::connect(&timer, &QTimer::timeout, &owner, [] {});
}
