#include "common/Registry.h"

#include "common/Conversions.h"
#include "common/ProcessState.h"

#include <QSettings>
#include <QStringList>
#include <memory>

namespace Registry {

namespace {

constexpr int ERROR_SUCCESS = 0;
constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_ACCESS_DENIED = 5;

std::unique_ptr<QSettings> open(Root root) {
    auto scope = root == HKEY_LOCAL_MACHINE ? QSettings::SystemScope : QSettings::UserScope;
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, scope, QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    // No fallbacks: a per-user read must not see machine-wide or organisation-wide
    // files, and a machine-wide read must not see the organisation-wide one.
    s->setFallbacksEnabled(false);
    return s;
}

Root currentRoot() { return gProcess().gRegMachineWide ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

QStringList splitPath(const QString &path) {
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// Descends into the groups of path, matching each part without regard to case.
// With create, a missing part is entered under its own spelling; without, the
// walk fails. On success the settings object is left inside the group.
bool enterGroups(QSettings &s, const QString &path, bool create) {
    for (const QString &part : splitPath(path)) {
        QString found;
        for (const QString &g : s.childGroups())
            if (g.compare(part, Qt::CaseInsensitive) == 0) { found = g; break; }
        if (found.isEmpty()) {
            if (!create) return false;
            found = part;
        }
        s.beginGroup(found);
    }
    return true;
}

QString matchKey(QSettings &s, const QString &name) {
    for (const QString &k : s.childKeys())
        if (k.compare(name, Qt::CaseInsensitive) == 0) return k;
    return QString();
}

QString joinPath(const QString &base, const QString &section) {
    return section.isEmpty() ? base : base + QLatin1Char('\\') + section;
}

} // namespace

QString fcnSettingText(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: return Conv::CStr(value.toDouble());
    case QMetaType::Float: return Conv::CStr(value.toFloat());
    case QMetaType::QDateTime:
    case QMetaType::QDate: return fcnDateToSetting(value.toDateTime());
    default: return value.toString();
    }
}

int fcnRegQueryValueEx(const RegKey &key, const QString &valueName, QVariant &value) {
    if (valueName.isEmpty()) return ERROR_FILE_NOT_FOUND;
    auto s = open(key.root);
    if (!enterGroups(*s, key.path, false)) return ERROR_FILE_NOT_FOUND;
    QString name = matchKey(*s, valueName);
    if (name.isEmpty()) return ERROR_FILE_NOT_FOUND;
    QVariant v = s->value(name);
    switch (v.typeId()) {
    case QMetaType::QString: value = v.toString(); return ERROR_SUCCESS;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: value = v.toInt(); return ERROR_SUCCESS;
    default: return -1;   // another type: reads as missing
    }
}

QVariant fcnRegQueryValue(const QString &keyPath, const QString &valueName) {
    QVariant v;
    RegKey k{currentRoot(), keyPath, gProcess().gRegWriteAccess};
    if (fcnRegQueryValueEx(k, valueName, v) != ERROR_SUCCESS) return QVariant();
    return v;
}

void subRegCreateKey(const QString &subKey, Root root) {
    if (root == HKEY_LOCAL_MACHINE && !gProcess().gRegWriteAccess) return;
    // INI files have no empty groups; a key exists once it holds a value, so
    // creating one only makes sure its file can be written.
    auto s = open(root);
    enterGroups(*s, subKey, true);
}

int fcnRegSetValueEx(const RegKey &key, const QString &valueName, int type, const QVariant &value) {
    if (!key.writable) return ERROR_ACCESS_DENIED;
    if (type != REG_SZ && type != REG_DWORD) return ERROR_SUCCESS;
    if (valueName.isEmpty()) return ERROR_FILE_NOT_FOUND;
    auto s = open(key.root);
    if (!s->isWritable()) return ERROR_ACCESS_DENIED;
    enterGroups(*s, key.path, true);
    QString name = matchKey(*s, valueName);
    if (name.isEmpty()) name = valueName;
    if (type == REG_SZ)
        s->setValue(name, fcnSettingText(value));
    else
        s->setValue(name, value.toInt());
    s->sync();
    return s->status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

void subRegSetValue(const QString &keyPath, const QString &valueName, const QVariant &value, int type) {
    Root root = currentRoot();
    bool writable = root == HKEY_CURRENT_USER || gProcess().gRegWriteAccess;
    fcnRegSetValueEx(RegKey{root, keyPath, writable}, valueName, type, value);
}

QString fcnGetSetting(const QString &section, const QString &key, const QString &defaultValue) {
    QVariant v = fcnRegQueryValue(joinPath(gProcess().gRegBaseKey, section), key);
    QString text = v.isValid() ? v.toString() : QString();
    return text.isEmpty() ? defaultValue : text;
}

void subSaveSetting(const QString &section, const QString &key, const QVariant &value) {
    const QString path = joinPath(gProcess().gRegBaseKey, section);
    subRegCreateKey(path, currentRoot());
    subRegSetValue(path, key, value, REG_SZ);
}

QString fcnDateToSetting(const QDateTime &when) {
    return when.isValid() ? when.toString(Qt::ISODate) : QString();
}

QDateTime fcnSettingToDate(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QDateTime();
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (d.isValid()) return d;
    // A value stored in the user's regional form by an older release.
    const QLocale loc;
    for (auto fmt : {QLocale::ShortFormat, QLocale::LongFormat}) {
        d = loc.toDateTime(t, fmt);
        if (d.isValid()) return d;
    }
    const QDate day = loc.toDate(t, QLocale::ShortFormat);
    return day.isValid() ? day.startOfDay() : QDateTime();
}

MachineWide::MachineWide(const QString &baseKey) : mSavedBaseKey(gProcess().gRegBaseKey) {
    if (!baseKey.isEmpty()) gProcess().gRegBaseKey = baseKey;
    gProcess().gRegMachineWide = true;
}

MachineWide::~MachineWide() {
    gProcess().gRegMachineWide = false;
    gProcess().gRegBaseKey = mSavedBaseKey;
}

QString fcnUserStorePath() { return open(HKEY_CURRENT_USER)->fileName(); }
QString fcnMachineStorePath() { return open(HKEY_LOCAL_MACHINE)->fileName(); }

} // namespace Registry
