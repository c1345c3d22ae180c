// The one compiled copy of each record collection (see records.h).
#include "model/records.h"

// Each line pairs with an extern template declaration in records.h, which stops other files from
// instantiating the collection themselves. A record type declared there but left out here fails at
// link time.
template class KeyedCollection<NodeDefs>;
template class KeyedCollection<NodeInfo>;
template class KeyedCollection<Judgment>;
template class KeyedCollection<AltPrty>;
template class KeyedCollection<AltData>;
template class KeyedCollection<AltValue>;
template class KeyedCollection<AltGlobal>;
// AltActive is QString, so this also serves AltGlobal's mcUDColsData.
template class KeyedCollection<AltActive>;
template class KeyedCollection<llCritFormula>;
template class KeyedCollection<Intensity>;
template class KeyedCollection<llCritIntensity>;
template class KeyedCollection<clsGridColumn>;
template class KeyedCollection<clsUDColDefs>;
template class KeyedCollection<clsUDColData>;
template class KeyedCollection<clsModelProperty>;
template class KeyedCollection<cPC>;
template class KeyedCollection<Backup>;
