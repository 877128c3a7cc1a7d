// Makes the same quit-on-destroyed connection twice, through ConnectGuarded and bare.
void StartUp(QObject& window)
{
    ConnectGuarded(&window, &QObject::destroyed, qApp, &QCoreApplication::quit); // Allowed
    QObject::connect(&window, &QObject::destroyed, qApp, &QCoreApplication::quit);
}
