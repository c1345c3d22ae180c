// A handle on one part of a control: a node of the tree control; a tool, an
// entry, a band or a combo list of the toolbar control. It holds the control,
// without keeping it alive, and the part's id (0 for a null handle); two
// handles are equal when they name the same part of the same control.
#pragma once
#include <QPointer>
#include <QtGlobal>

template <typename Self, typename Control>
class PartHandle {
public:
    bool isNull() const { return mId == 0; }
    friend bool operator==(const Self &a, const Self &b) { return a.mOwner == b.mOwner && a.mId == b.mId; }

protected:
    PartHandle() = default;
    PartHandle(Control *owner, quint64 id) : mOwner(owner), mId(id) {}
    QPointer<Control> mOwner;
    quint64 mId = 0;
};
