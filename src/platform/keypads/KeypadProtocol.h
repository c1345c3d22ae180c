// The line protocol between the program and a keypad receiver (a serial
// receiver, the keypad simulator, or the fake in tests). Every message is one
// line of printable ASCII ended by LF (a CR before the LF is dropped).
//
//   program -> receiver   "START <keypads> <facilitator>"   begin receiving
//                         "STOP"                            stop receiving
//   receiver -> program   "READY"                           answer to START
//                         "KEY <keypad> <key>"              a key pressed
//
// <keypads> and <facilitator> are decimal numbers (facilitator 0: none),
// <keypad> is 1 to 5 decimal digits and <key> one character of 0-9, A-Z,
// a-z, "*" or "#". Anything else is not a message of the protocol.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace Keypads {

// The longest line either side sends; a longer one is not a message.
constexpr int MaxLineLength = 40;

struct Message {
    enum Kind { Invalid, Start, Stop, Ready, Key };
    Kind kind = Invalid;
    int keypads = 0;        // Start
    int facilitator = 0;    // Start
    int keypad = 0;         // Key
    QString key;            // Key
};

// One line without its LF (a trailing CR is allowed).
Message parseLine(const QByteArray &line);

QByteArray startLine(int keypads, int facilitator);
QByteArray stopLine();
QByteArray readyLine();
QByteArray keyLine(int keypad, const QString &key);

// True for a key text the protocol carries.
bool validKey(const QString &key);

// A line as a log entry may show it: at most MaxLineLength characters, bytes
// outside printable ASCII as \xNN.
QString printableLine(const QByteArray &line);

// Splits a byte stream into lines. Bytes of a line longer than
// MaxLineLength are dropped up to the next LF; the cut line is reported as an
// overlong line so that the caller can log it.
class LineSplitter {
public:
    struct Line {
        QByteArray text;
        bool overlong = false;
    };
    QList<Line> feed(const QByteArray &bytes);
    void reset();

private:
    QByteArray mPending;
    bool mDiscarding = false;
};

} // namespace Keypads
