// The one compiled copy of the collections of plain values (see KeyedCollection.h).
#include "platform/KeyedCollection.h"

template class KeyedCollection<QString>;
template class KeyedCollection<QVariant>;
template class KeyedCollection<qint16>;
template class KeyedCollection<int>;
