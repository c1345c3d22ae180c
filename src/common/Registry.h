// The settings store: text values by section and name below the base key, per
// user (read and written) or machine-wide (read, and written only with write
// access). Names ignore case. The store never reports a failure: a read falls
// back to the caller's default, a failed write is lost.
#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Registry {

enum Root { HKEY_CURRENT_USER = 1, HKEY_LOCAL_MACHINE = 2 };
enum ValueType { REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4 };

// An open key: which root and which path below it.
struct RegKey {
    Root root = HKEY_CURRENT_USER;
    QString path;        // with "\" between the parts
    bool writable = false;
};

QString fcnGetSetting(const QString &section, const QString &key, const QString &defaultValue);
void subSaveSetting(const QString &section, const QString &key, const QVariant &value);

// Lower level.
void subRegCreateKey(const QString &subKey, Root root);
QVariant fcnRegQueryValue(const QString &keyPath, const QString &valueName);
int fcnRegQueryValueEx(const RegKey &key, const QString &valueName, QVariant &value);
void subRegSetValue(const QString &keyPath, const QString &valueName, const QVariant &value, int type);
int fcnRegSetValueEx(const RegKey &key, const QString &valueName, int type, const QVariant &value);

// The text a value is stored as: Booleans "True"/"False", numbers in decimal digits.
QString fcnSettingText(const QVariant &value);

// Dates in the settings are ISO 8601 text ("2026-12-16T20:40:44"). Reading
// also accepts the user's regional form of older values; a text that is no
// date gives an invalid QDateTime, and the caller takes its default.
QString fcnDateToSetting(const QDateTime &when);
QDateTime fcnSettingToDate(const QString &text);

// The machine-wide bracket around store calls: sets gRegMachineWide (and, when
// given, replaces gRegBaseKey) for the guard's life and restores both at its
// end, also when the call in between throws.
//   { Registry::MachineWide m("Software\\Quorvane"); path = fcnGetSetting("QV version 8", "SamplesPath", ""); }
class MachineWide {
public:
    explicit MachineWide(const QString &baseKey = QString());
    ~MachineWide();
    MachineWide(const MachineWide &) = delete;
    MachineWide &operator=(const MachineWide &) = delete;
private:
    QString mSavedBaseKey;
};

// Where the per-user and the machine-wide values are kept (INI files).
QString fcnUserStorePath();
QString fcnMachineStorePath();

} // namespace Registry
