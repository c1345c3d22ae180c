// The one exception type of the component: a layer that fails throws it, and
// each procedure catches at its own boundary and goes on with its neutral result.
#pragma once
#include <QString>
#include <stdexcept>

class QvError : public std::runtime_error {
public:
    // Error numbers that callers test for.
    enum : int {
        NoError = 0,
        KeyAlreadyExists = 457,   // a key is already associated with an element of a collection
        InvalidProcedureCall = 5,
        SubscriptOutOfRange = 9,
        TypeMismatch = 13,
        FileNotFound = 53,
        PathNotFound = 76,
        Generic = 1000
    };

    QvError(int number, const QString &message)
        : std::runtime_error(message.toStdString()), mNumber(number), mMessage(message) {}
    explicit QvError(const QString &message) : QvError(Generic, message) {}

    int number() const { return mNumber; }
    const QString &message() const { return mMessage; }

private:
    int mNumber;
    QString mMessage;
};
