// The receiver's side of the keypad protocol, for the keypad simulator
// program and the tests: it serves one program at a time, either on a local
// socket (the program finds it by the receiver's port number) or on a
// pseudo-terminal whose slave side the program opens as a serial port. It
// answers START with READY and sends the keys pressed while the program is
// receiving.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QSocketNotifier;

namespace Keypads {

class KeypadSimulator : public QObject {
    Q_OBJECT
public:
    explicit KeypadSimulator(QObject *parent = nullptr);
    ~KeypadSimulator() override;

    // Listens on a local socket at a full path, open to this user only; a
    // socket left there by an earlier run is replaced.
    bool listenLocal(const QString &socketPath, QString &error);
    // Opens a pseudo-terminal pair; slavePath is the device the program opens.
    bool openPseudoTerminal(QString &slavePath, QString &error);
    // Ends the port as if the receiver were unplugged.
    void closePort();

    // A key on a keypad; false (nothing sent) unless the program is receiving.
    bool press(int keypad, const QString &key);
    // Bytes sent as they are, whatever the state.
    void sendRaw(const QByteArray &bytes);

    bool receiving() const { return mReceiving; }
    int keypads() const { return mKeypads; }
    int facilitator() const { return mFacilitator; }

signals:
    void startedReceiving(int keypads, int facilitator);
    void stoppedReceiving();
    void programConnected();
    void programDisconnected();
    void lineIgnored(const QString &line);

private:
    void feed(const QByteArray &bytes);
    void send(const QByteArray &bytes);
    void readMaster();
    void acceptClient();

    QLocalServer *mServer = nullptr;
    QLocalSocket *mClient = nullptr;
    int mMaster = -1;
    int mSlaveHold = -1;
    QSocketNotifier *mNotifier = nullptr;
    QByteArray mPending;
    bool mReceiving = false;
    int mKeypads = 0;
    int mFacilitator = 0;
};

} // namespace Keypads
