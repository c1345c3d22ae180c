// What every null host of tests/support is made of: the refusal of a window
// part a model alone does not have, the window's state a command keeps on its
// host, and the selection of the tree that shows the model.
#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <string>

class ModelContext;

namespace QvTest::NullHostParts {

// Throws MissingHostPart naming the part, told on the log too: shown even
// where a command catches the throw.
[[noreturn]] void missing(const char *part);

// The window's state a command keeps on its host, as it set it last.
class HeldState {
public:
    template <class T> T get(const char *name) const {
        const auto it = mValues.find(name);
        return it == mValues.end() ? T() : it->second.template value<T>();
    }
    template <class T> void set(const char *name, const T &value) { mValues[name] = QVariant::fromValue(value); }

private:
    std::map<std::string, QVariant> mValues;
};

// The hierarchy's selection, as the tree that shows the model holds it.
QString shownKey(ModelContext &m);
bool selectShown(ModelContext &m, const QString &key);
void selectFirstShown(ModelContext &m);

} // namespace QvTest::NullHostParts
