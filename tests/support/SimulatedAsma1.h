#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QSocketNotifier;

// A reply of the meter: STX "VC" + letters and payload + ETX + the exclusive
// OR of all the bytes before it (worked out here, not by the program's code).
QByteArray MeterReply(const QByteArray& lettersAndPayload);

// A memory record (VM reply) with its fields as the meter writes them:
// stamp is yymmddhhnnss of the meter's UTC clock.
QByteArray MeterRecord(const QByteArray& serial, const QByteArray& fev1, const QByteArray& pef,
    const QByteArray& stamp, char pefFlag = '0', char fev1Flag = '0', const QByteArray& blows = "01");

// The end of the memory: positions 16-57 all "*".
QByteArray MeterEndMark();

// A copy of the reply whose last byte no longer matches the others.
QByteArray WithBadBlockCheck(QByteArray reply);

// An Asma-1 meter in remote mode on a pseudo-terminal pair opened for the
// test: the program opens PortName(); the meter answers on the other side
// from the event loop, and keeps what it was sent in Received ("DI", "VM",
// "ACK", "SI", "XR", "CM", "UT", "ST", "RO", "GT").
class TSimulatedAsma1
{
public:
    TSimulatedAsma1();
    ~TSimulatedAsma1();
    TSimulatedAsma1(const TSimulatedAsma1&) = delete;
    TSimulatedAsma1& operator=(const TSimulatedAsma1&) = delete;

    QString PortName() const { return FPortName; }

    // The memory: the replies to VM and to each ACK, in order; the end mark follows.
    QList<QByteArray> Records;
    // After sending this many records the meter falls silent (-1: never).
    int SilentAfter = -1;
    // Answers DI.
    bool AnswersProbe = true;
    // Acknowledges UT, CM and ST.
    bool Acknowledges = true;
    // The replies to RO and GT.
    QByteArray ClockReset = MeterReply("RO0000000");
    QByteArray Clock = MeterReply("GT240715120000");

    QStringList Received;
    // The parameters of the last ST command.
    QByteArray SetTime;

private:
    void Read();
    void Command(const QByteArray& frame);
    void Send(const QByteArray& bytes);
    void SendNextRecord();

    int FMaster = -1;
    int FSlave = -1;
    QString FPortName;
    std::unique_ptr<QSocketNotifier> FNotifier;
    QByteArray FBuffer;
    int FSent = -1;
};
